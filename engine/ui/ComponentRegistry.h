#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/LayoutValues.h"

namespace engine::ui {

// A handler a layout may call: a method of a component, with no argument or with the argument
// of the event it is wired to.
struct HandlerInfo {
    std::string name;
    const std::type_info* argType = nullptr;  // null: takes no argument
    std::function<void(Component&, const void* arg)> call;
};

// A field a layout may set: applies the document's value to a component.
struct FieldInfo {
    // References name objects of the document; handler lists name "Path:TypeName.Handler" calls.
    enum class Kind { Value, Reference, Handlers };
    std::string name;
    Kind kind = Kind::Value;
    // Returns the error text, or empty when the value was applied.
    std::function<std::string(Component&, const LayoutValue&, const LayoutScope&)> apply;
};

// A component type that layouts may name: how to add it, and its bind step's fields and handlers.
class ComponentType {
  public:
    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    Component& AddTo(GameObject& object) const { return add_(object); }
    // The first component on the object that is of this type (or derives from it), or null.
    Component* FindOn(const GameObject& object) const { return find_(object); }
    bool Accepts(const Component& component) const { return accepts_(component); }

    const FieldInfo* FindField(std::string_view field) const;
    const HandlerInfo* FindHandler(std::string_view handler) const;
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<HandlerInfo>& handlers() const { return handlers_; }

  private:
    template <class T>
    friend class Binder;
    friend class ComponentRegistry;
    ComponentType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    std::string name_;
    std::type_index type_;
    std::function<Component&(GameObject&)> add_;
    std::function<Component*(const GameObject&)> find_;
    std::function<bool(const Component&)> accepts_;
    std::vector<FieldInfo> fields_;
    std::vector<HandlerInfo> handlers_;
};

// The bind step of a component type: declares, in one place, the fields (values and references to
// objects or components of the same layout), the events (wired to handlers by name) and the
// handlers that a layout may use.
//
//   ComponentRegistry::Register<PopupViewManager>("PopupViewManager", [](auto& b) {
//       b.Field("closeButton", &PopupViewManager::closeButton);   // Ref<Button>
//       b.Handler("OnCloseClick", &PopupViewManager::OnCloseClick);
//   });
template <class T>
class Binder {
  public:
    // A value or a reference. Supported member types: bool, integers, floating point, enums (by
    // number; see Enum for names), std::string, Color, Vec2, Rect, SpritePtr (a sprite name),
    // std::vector of strings or numbers, Ref<GameObject>, Ref<C> of a component type C, and
    // std::vector of those Refs.
    template <class M, class C>
    void Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        Add(std::move(name),
            IsReference<M>::value ? FieldInfo::Kind::Reference : FieldInfo::Kind::Value,
            [member](T& self, const LayoutValue& value, const LayoutScope& scope) {
                return ReadValue(value, scope, self.*member);
            });
    }

    // A value or a reference of a part object that the component holds: `member` of its `part`.
    template <class M, class P, class C>
    void Field(std::string name, P C::*part, M P::*member) {
        static_assert(std::is_base_of_v<C, T>);
        Add(std::move(name),
            IsReference<M>::value ? FieldInfo::Kind::Reference : FieldInfo::Kind::Value,
            [part, member](T& self, const LayoutValue& value, const LayoutScope& scope) {
                return ReadValue(value, scope, (self.*part).*member);
            });
    }

    // An enumeration read by name (a number is accepted too).
    template <class E, class C>
    void Enum(std::string name, E C::*member, std::vector<std::pair<std::string, E>> names) {
        static_assert(std::is_base_of_v<C, T>);
        Add(std::move(name), FieldInfo::Kind::Value,
            [member, names = std::move(names)](T& self, const LayoutValue& value,
                                               const LayoutScope&) {
                return ReadEnum(value, names, self.*member);
            });
    }

    // An event that a layout wires to handlers: ["Path/To/Object:TypeName.Handler", ...].
    template <class C, class... A>
    void Event(std::string name, engine::Event<A...> C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        Add(std::move(name), FieldInfo::Kind::Handlers,
            [member](T& self, const LayoutValue& value, const LayoutScope& scope) {
                return WireEvent(value, scope, self.*member);
            });
    }

    // A field read by the component's own code.
    void Custom(std::string name,
                std::function<std::string(T&, const LayoutValue&, const LayoutScope&)> apply) {
        Add(std::move(name), FieldInfo::Kind::Value, std::move(apply));
    }

    // A method that layouts may call: void() or void(A) with the argument of the wired event.
    template <class R, class C>
    void Handler(std::string name, R (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        type_.handlers_.push_back(
            HandlerInfo{std::move(name), nullptr,
                        [method](Component& c, const void*) { (dynamic_cast<T&>(c).*method)(); }});
    }
    template <class R, class C, class A>
    void Handler(std::string name, R (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Arg = std::remove_cvref_t<A>;
        type_.handlers_.push_back(
            HandlerInfo{std::move(name), &typeid(Arg), [method](Component& c, const void* arg) {
                            (dynamic_cast<T&>(c).*method)(*static_cast<const Arg*>(arg));
                        }});
    }

    // Takes over the fields and handlers of a registered base type (call it first).
    template <class Base>
    void Inherit();

  private:
    friend class ComponentRegistry;
    explicit Binder(ComponentType& type) : type_(type) {}

    void Add(std::string name, FieldInfo::Kind kind,
             std::function<std::string(T&, const LayoutValue&, const LayoutScope&)> apply) {
        type_.fields_.push_back(
            FieldInfo{std::move(name), kind,
                      [apply = std::move(apply)](Component& c, const LayoutValue& value,
                                                 const LayoutScope& scope) {
                          return apply(dynamic_cast<T&>(c), value, scope);
                      }});
    }

    ComponentType& type_;
};

// The component types that layouts may name. The engine's widgets are always registered
// ("RectTransform", "Canvas", "CanvasGroup", "Image", "SpriteRenderer", "Text", "Button",
// "Toggle", "Slider", "ScrollRect", "RectMask", "InputField", "Dropdown", "LayoutGroup").
// Register from a function that start-up and tests call (a static initialiser in a static
// library may never run).
class ComponentRegistry {
  public:
    // Registers T under a name with its bind step. Registering the same type under the same
    // name again replaces it; a name taken by another type is refused with a log line.
    template <class T>
    static void Register(std::string name, std::function<void(Binder<T>&)> bind = {}) {
        static_assert(std::is_base_of_v<Component, T>);
        auto type = std::unique_ptr<ComponentType>(new ComponentType(std::move(name), typeid(T)));
        type->add_ = [](GameObject& o) -> Component& { return o.AddComponent<T>(); };
        type->find_ = [](const GameObject& o) -> Component* { return o.GetComponent<T>(); };
        type->accepts_ = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        if (bind) {
            Binder<T> binder(*type);
            bind(binder);
        }
        Add(std::move(type));
    }

    static const ComponentType* Find(std::string_view name);
    template <class T>
    static const ComponentType* FindType() {
        return FindByType(typeid(T));
    }
    static const ComponentType* FindByType(std::type_index type);
    static std::vector<std::string> Names();

  private:
    static void Add(std::unique_ptr<ComponentType> type);
};

template <class T>
template <class Base>
void Binder<T>::Inherit() {
    static_assert(std::is_base_of_v<Base, T>);
    const ComponentType* base = ComponentRegistry::FindType<Base>();
    if (!base) {
        LogUnregisteredBase(type_.name(), Demangle(typeid(Base)));
        return;
    }
    type_.fields_.insert(type_.fields_.end(), base->fields().begin(), base->fields().end());
    type_.handlers_.insert(type_.handlers_.end(), base->handlers().begin(), base->handlers().end());
}

}  // namespace engine::ui
