// The development server's store: the products, the purchase screen and the receipts are the
// server's /__store answers, one line per item and tab-separated fields, so that a test or a
// person decides through the server's control hooks how a purchase ends.
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "engine/platform/DevelopmentAnswers.h"
#include "engine/platform/InAppStore.h"

namespace engine::platform {

namespace {

// The longest answer of the store read; a longer one fails the step.
constexpr std::size_t kMaxStoreAnswerBytes = 256 * 1024;

// Runs a store over HTTP: Initialize fetches the products, keeps those the game asked for, tells
// the listener and then asks for purchases still open. Purchase and Consume post to the server,
// and the outcome of a purchase reaches the listener later, not the caller. Get and Post build the
// requests and Start sends them, with callbacks that work on a shared State holding the listener
// and the products. Initialize has to come first, since without products Purchase refuses and
// without a listener answers are dropped.
class DevelopmentStore final : public InAppStore {
  public:
    DevelopmentStore(HttpClient& http, std::string base)
        : http_(http), watch_(http.Watch()), base_(std::move(base)) {}

    void Initialize(std::vector<std::string> codes, StoreListener& listener) override {
        // Only the address is kept, so the listener must outlive the answers still to come. A
        // later Initialize replaces it, also for requests already under way.
        state_->listener = &listener;
        Get("/__store/products",
            [codes = std::move(codes)](State& state, const HttpResponse& answer) {
                if (!answer.ok()) {
                    state.listener->OnStoreInitializeFailed(
                        "the development store did not answer: " + answer.error);
                    return;
                }
                std::map<std::string, StoreProduct, std::less<>> products;
                for (const auto& row : AnswerRows(answer.body)) {
                    if (row.size() < 4) continue;
                    // Only codes the game asked for are taken, and a row needs all four fields. If
                    // the server lists a code twice, the later row wins.
                    for (const std::string& code : codes)
                        if (code == row[0]) products[code] = {row[0], row[1], row[2], row[3], true};
                }
                if (products.empty()) {
                    state.listener->OnStoreInitializeFailed(
                        "the development store sells none of "
                        "the products");
                    return;
                }
                // The products are in place before the listener is told, so it can call Product or
                // Purchase from inside OnStoreInitialized. Open purchases are requested after
                // that, so the listener hears of them only once it knows the store is up.
                state.products = std::move(products);
                state.listener->OnStoreInitialized();
                state.store->DeliverUnconsumed();
            });
    }

    // An empty product list is reported as a failure and never stored, so a filled map means that
    // an initialisation succeeded. A later failed one leaves the earlier products usable.
    bool IsReady() const override { return !state_->products.empty(); }

    std::optional<StoreProduct> Product(std::string_view code) const override {
        auto found = state_->products.find(code);
        if (found == state_->products.end()) return std::nullopt;
        return found->second;
    }

    bool Purchase(std::string_view code, std::string_view tag) override {
        // False means that nothing was started and the listener will hear nothing about this code.
        if (!Product(code)) return false;
        Post("/__store/purchase", {{"code", std::string(code)}, {"tag", std::string(tag)}},
             [code = std::string(code), tag = std::string(tag)](State& state,
                                                                const HttpResponse& answer) {
                 const auto rows = AnswerRows(answer.body);
                 // The conditional yields a temporary, which the reference keeps alive to the end
                 // of the callback; an answer without rows thus reads as an empty row.
                 const auto& row = rows.empty() ? std::vector<std::string>{} : rows.front();
                 if (!answer.ok() || row.empty()) {
                     state.listener->OnStorePurchaseFailed(code, "no answer: " + answer.error);
                 } else if (row[0] == "complete" && row.size() >= 3) {
                     state.listener->OnStorePurchase({code, row[1], row[2], tag});
                 } else if (row[0] == "pending") {
                     state.listener->OnStorePurchaseDeferred(code);
                 } else {
                     // Also takes a "complete" row that lacks its transaction or receipt. The
                     // reason is the second field if there is one, otherwise the first:
                     // "failed\tcard refused" gives "card refused".
                     state.listener->OnStorePurchaseFailed(code, row.size() > 1 ? row[1] : row[0]);
                 }
             });
        return true;
    }

    void Consume(std::string_view transactionId) override {
        Post("/__store/consume", {{"transaction", std::string(transactionId)}},
             [id = std::string(transactionId)](State&, const HttpResponse& answer) {
                 if (!answer.ok()) Log::Error("purchase " + id + " not consumed: " + answer.error);
             });
    }

  private:
    struct State;
    using Then = std::function<void(State&, const HttpResponse&)>;

    // What the answers reach: it outlives the store while a request is in flight, and reads the
    // store as gone once it is.
    struct State {
        DevelopmentStore* store = nullptr;
        StoreListener* listener = nullptr;
        std::map<std::string, StoreProduct, std::less<>> products;
    };

    void DeliverUnconsumed() {
        Get("/__store/unconsumed", [](State& state, const HttpResponse& answer) {
            if (!answer.ok()) {
                Log::Error("the development store's open purchases not read: " + answer.error);
                return;
            }
            // The server's order differs from the struct's: a row holds code, transaction, tag,
            // receipt, while StorePurchase takes the receipt before the tag, hence row[3] ahead of
            // row[2].
            for (const auto& row : AnswerRows(answer.body))
                if (row.size() >= 4)
                    state.listener->OnStorePurchase({row[0], row[1], row[3], row[2]});
        });
    }

    void Get(std::string_view path, Then then) {
        HttpRequest request;
        request.url = base_ + std::string(path);
        Start(std::move(request), std::move(then));
    }

    void Post(std::string_view path, HttpFields form, Then then) {
        HttpRequest request;
        request.method = HttpMethod::Post;
        request.url = base_ + std::string(path);
        request.form = std::move(form);
        Start(std::move(request), std::move(then));
    }

    // The answer reaches `then` only while the store lives.
    void Start(HttpRequest request, Then then) {
        // With the client gone the request is dropped without a word to the listener, as http_ may
        // no longer be used.
        if (watch_.expired()) return;
        request.maxBodyBytes = kMaxStoreAnswerBytes;
        std::weak_ptr<State> state = state_;
        http_.Send(std::move(request), [state, then = std::move(then)](HttpResponse answer) {
            // Callbacks may use state.listener unchecked because of this test. It also means that
            // an answer arriving before any Initialize is ignored, even one to Consume.
            if (auto alive = state.lock(); alive && alive->listener) then(*alive, answer);
        });
    }

    HttpClient& http_;
    std::weak_ptr<void> watch_;
    std::string base_;
    // The State points back to this object, so the store must stay at one address;
    // MakeDevelopmentStore builds it on the heap and hands out only the pointer.
    std::shared_ptr<State> state_ = std::make_shared<State>(State{this, nullptr, {}});
};

}  // namespace

std::unique_ptr<InAppStore> MakeDevelopmentStore(HttpClient& http, std::string base) {
    return std::make_unique<DevelopmentStore>(http, std::move(base));
}

}  // namespace engine::platform
