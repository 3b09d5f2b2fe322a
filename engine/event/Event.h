#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/event/Tracked.h"

namespace engine {

// Returned by Event::Add for a handler that has no (object, member function) identity.
struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// A multicast event. Handlers run in the order they were added; a raise calls the list as it
// was when the raise started (handlers added or removed meanwhile take effect from the next
// raise). Handlers bound to a Tracked object whose life has ended are skipped. An exception from
// a handler ends the raise and goes back to the raiser.
template <class... Args>
class Event {
  public:
    using Function = std::function<void(Args...)>;

    EventToken Add(Function fn) {
        const EventToken token{NextToken()};
        Handler h;
        h.token = token.id;
        h.fn = std::move(fn);
        Append(std::move(h));
        return token;
    }

    // Adds obj->method; removing the same pair later takes away the last added occurrence.
    template <class T, class R>
    void Add(T* obj, R (T::*method)(Args...)) {
        Handler h = Bind(obj, method);
        h.token = NextToken();
        T* target = obj;
        h.fn = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        Append(std::move(h));
    }

    template <class T, class R>
    void Remove(T* obj, R (T::*method)(Args...)) {
        Handler key = Bind(obj, method);
        RemoveLast([&](const Handler& h) { return h.SameMember(key); });
    }

    void Remove(EventToken token) {
        RemoveLast([&](const Handler& h) { return h.object == nullptr && h.token == token.id; });
    }

    void Clear() { handlers_.reset(); }
    bool Empty() const { return !handlers_ || handlers_->empty(); }
    std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }

    void Raise(Args... args) const {
        auto snapshot = handlers_;
        if (!snapshot) return;
        for (const Handler& h : *snapshot) {
            if (h.tracked && h.life.expired()) continue;
            h.fn(args...);
        }
    }

  private:
    struct Handler {
        std::uint64_t token = 0;
        const void* object = nullptr;
        unsigned char method[sizeof(void(Tracked::*)())] = {};
        bool tracked = false;
        std::weak_ptr<void> life;
        Function fn;

        bool SameMember(const Handler& other) const {
            return object != nullptr && object == other.object &&
                   std::memcmp(method, other.method, sizeof(method)) == 0;
        }
    };
    using List = std::vector<Handler>;

    template <class T, class R>
    static Handler Bind(T* obj, R (T::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(Handler::method));
        Handler h;
        h.object = obj;
        std::memcpy(h.method, &method, sizeof(method));
        if constexpr (std::is_base_of_v<Tracked, T>) {
            h.tracked = true;
            h.life = static_cast<const Tracked*>(obj)->Watch();
        }
        return h;
    }

    static std::uint64_t NextToken() {
        static std::uint64_t next = 0;
        return ++next;
    }

    void Append(Handler h) {
        auto list = handlers_ ? std::make_shared<List>(*handlers_) : std::make_shared<List>();
        list->push_back(std::move(h));
        handlers_ = std::move(list);
    }

    template <class Match>
    void RemoveLast(Match match) {
        if (!handlers_) return;
        for (auto it = handlers_->rbegin(); it != handlers_->rend(); ++it) {
            if (!match(*it)) continue;
            auto list = std::make_shared<List>(*handlers_);
            list->erase(list->begin() + (std::distance(it, handlers_->rend()) - 1));
            handlers_ = std::move(list);
            return;
        }
    }

    std::shared_ptr<const List> handlers_;
};

}  // namespace engine
