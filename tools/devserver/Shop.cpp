/*
 * Plays a payment store and the server side that credits its purchases, all in memory. Handle
 * takes the client's requests: a store purchase is kept under its transaction id, and a later
 * validation that returns the matching payload credits it once. A purchase can also be made for
 * another player, by first opening a transfer and naming its id in the validation. Handle stores
 * the player and the balance before it calls the methods that use them. Control scripts the
 * outcomes, failures and delays that the next requests meet, and shows the log the other steps
 * write.
 */
#include "tools/devserver/Shop.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>

#include "tools/devserver/Query.h"

namespace devserver {

namespace {

Response Text(int status, std::string body) {
    return TextAnswer(status, std::move(body));
}

Response Json(const nlohmann::json& body, int status = 200) {
    return JsonAnswer(status, body.dump());
}

std::string Value(const Fields& fields, std::string_view name) {
    return FieldValue(fields, name).value_or("");
}

// Lets a fixture write an id or price as a number or a string: 42 and "42" both become the text
// 42. Null and other types give an empty text.
std::string AsText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return value.dump();
    return {};
}

// Reads leading digits only and never fails: "12.5" gives 12, while "abc" or a number too large
// for 64 bits gives 0.
std::int64_t Whole(std::string_view text) {
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Two 64-bit draws of 16 hex digits each make 32 characters, which fit the buffer with their
// terminator. The generator is static, so it is seeded once and continues from call to call.
std::string RandomHex() {
    static std::mt19937_64 random{std::random_device{}()};
    char text[40];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}

// The channel stays the literal "{target}" in the frame. Index and timestamp are constants, so
// they tell nothing about the order of frames.
std::string Notification(std::string_view type, std::string_view playerId,
                         const nlohmann::json& details) {
    nlohmann::json frame = {
        {"target", "{target}"},
        {"eventType", "NotificationEvent"},
        {"index", 0},
        {"timestamp", "2026-12-26T12:00:00Z"},
        {"data", {{"type", type}, {"playerId", playerId}, {"details", details}}}};
    return frame.dump();
}

}  // namespace

Shop::Shop(const DataFolder& data) {
    if (auto file = data.Find("rest/api/v1/payments.json")) {
        // Parsing with exceptions off turns malformed text into a value that is not an object, so
        // the loop below skips both groups and the shop starts without products.
        const auto list =
            nlohmann::json::parse(DataFolder::Read(*file).value_or(""), nullptr, false);
        // Both groups go into one list, store first, and the lookups return the first match: a
        // code present in both finds the store's product.
        for (const char* group : {"store", "vip"}) {
            if (!list.is_object() || !list.contains(group) || !list[group].is_array()) continue;
            for (const auto& item : list[group]) {
                if (!item.is_object()) continue;
                Product product;
                product.id = AsText(item.value("id", nlohmann::json()));
                product.code = AsText(item.value("code", nlohmann::json()));
                product.price = AsText(item.value("price", nlohmann::json()));
                product.amount = Whole(AsText(item.value("amount", nlohmann::json())));
                product.modelId = AsText(item.value("model_id", nlohmann::json()));
                product.days = AsText(item.value("days", nlohmann::json()));
                products_.push_back(std::move(product));
            }
        }
    }
}

const Shop::Product* Shop::ByCode(std::string_view code) const {
    for (const Product& product : products_)
        if (product.code == code) return &product;
    return nullptr;
}

const Shop::Product* Shop::ById(std::string_view id) const {
    for (const Product& product : products_)
        if (product.id == id) return &product;
    return nullptr;
}

// Gives nothing for a path that is not the shop's. The /__store/ paths need no sign-in, the
// account paths do. The balance is kept as a pointer to the caller's variable, set anew on each
// call, so it must not be used after the call that set it.
std::optional<Shop::Answer> Shop::Handle(std::string_view path, const Fields& fields,
                                         const std::string& accountToken,
                                         const std::string& playerId, std::int64_t& balanceCents) {
    playerId_ = playerId;
    balanceCents_ = &balanceCents;
    if (path == "/__store/products") {
        std::string lines;
        for (const Product& product : products_)
            lines += product.code + "\t$" + product.price + "\t" + product.price + "\tUSD\n";
        return Answer{Text(200, std::move(lines)), {}};
    }
    if (path == "/__store/purchase") return Answer{StorePurchase(fields), {}};
    if (path == "/__store/unconsumed") {
        std::string lines;
        // Lists purchases that are paid but not consumed, whether credited or not, each with the
        // receipt needed to validate it.
        for (const auto& [id, purchase] : purchases_)
            if (!purchase.pending && !purchase.consumed)
                lines += purchase.code + "\t" + id + "\t" + purchase.tag + "\t" +
                         Receipt(purchase) + "\n";
        return Answer{Text(200, std::move(lines)), {}};
    }
    if (path == "/__store/consume") {
        auto found = purchases_.find(Value(fields, "transaction"));
        if (found == purchases_.end()) return Answer{Text(404, "no such purchase\n"), {}};
        // The entry stays in the map, so validating a consumed order again still finds it.
        found->second.consumed = true;
        log_.push_back("consumed " + found->first);
        return Answer{Text(200, "consumed\n"), {}};
    }
    const bool account = path == "/api/v1/payments/validate" ||
                         path == "/api/v1/gifts/send_chips" || path == "/api/v1/casino/log";
    if (!account) return std::nullopt;
    // Without an account token the request is refused before any comparison. The 403 stands in the
    // body only; the HTTP status is Json's default 200.
    if (accountToken.empty() || Value(fields, "authToken") != accountToken)
        return Answer{Json({{"success", false}, {"cause", "not signed in"}, {"code", 403}}), {}};
    if (path == "/api/v1/payments/validate") {
        // Returns before Validate runs, so a hanging request neither writes to the log nor uses up
        // a scripted failure.
        if (validationHangs_) {
            Response hang;
            hang.fault = Fault::Hang;
            return Answer{hang, {}};
        }
        return Validate(fields);
    }
    if (path == "/api/v1/gifts/send_chips") return SendChips(fields);
    log_.push_back("log " + Value(fields, "data"));
    return Answer{Json({{"success", true}}), {}};
}

// Takes one scripted outcome per purchase, oldest first, and completes the purchase when none is
// queued. An unknown product is answered before the queue is touched. The HTTP status is 200 in
// each case; the first tab-separated word carries the result.
Response Shop::StorePurchase(const Fields& fields) {
    const std::string code = Value(fields, "code");
    if (!ByCode(code)) return Text(200, "failed\tno such product\n");
    std::string outcome = "complete";
    if (!outcomes_.empty()) {
        outcome = outcomes_.front();
        outcomes_.erase(outcomes_.begin());
    }
    if (outcome == "fail") return Text(200, "failed\tThe payment was declined\n");
    if (outcome == "cancel") return Text(200, "cancelled\tThe buyer cancelled the purchase\n");
    Purchase purchase;
    purchase.code = code;
    purchase.transactionId = "dev-order-" + std::to_string(++counter_);
    purchase.payload = "dev-receipt-" + RandomHex();
    purchase.tag = Value(fields, "tag");
    purchase.pending = outcome == "pending";
    log_.push_back("charged " + purchase.transactionId + " " + code +
                   (purchase.pending ? " pending" : ""));
    // The id is copied because the next line moves `purchase` away; after that only `id` and
    // `kept` may be used.
    const std::string id = purchase.transactionId;
    auto& kept = purchases_[id] = std::move(purchase);
    if (kept.pending) return Text(200, "pending\t" + id + "\n");
    return Text(200, "complete\t" + id + "\t" + Receipt(kept) + "\n");
}

// Validate compares the Payload alone, not this whole text, with the request's "details" field.
std::string Shop::Receipt(const Purchase& purchase) const {
    return nlohmann::json{{"Store", "DevelopmentStore"},
                          {"TransactionID", purchase.transactionId},
                          {"Payload", purchase.payload}}
        .dump();
}

// The amount is in whole chips, negative when chips leave the player, unlike the balance, which is
// in cents.
std::string Shop::BalanceFrame(std::int64_t amount, std::string_view why) const {
    return Notification("balance_update", playerId_,
                        {{"id", "ev-shop-" + std::to_string(counter_)},
                         {"amount", amount},
                         {"why", why},
                         // none: the client adds the amount to the balance it shows
                         {"balance", 0}});
}

// Checks run from the scripted failure through the receipt to the transfer, and nothing is
// credited until they have passed. A refusal therefore leaves the purchase open for another try.
Shop::Answer Shop::Validate(const Fields& fields) {
    const std::string order = Value(fields, "order_id");
    const std::string requestId = Value(fields, "request_id");
    log_.push_back("validate " + order + " request_id=" + requestId);
    // With two failures scripted, two requests are told to try again and the third is looked up
    // normally.
    if (validationFailures_ > 0) {
        --validationFailures_;
        return {Json({{"success", false}, {"type", "try again"}}), {}};
    }
    auto found = purchases_.find(order);
    const Product* product = ByCode(Value(fields, "product"));
    if (found == purchases_.end() || found->second.pending || !product ||
        found->second.code != product->code || found->second.payload != Value(fields, "details"))
        return {Json({{"success", false}, {"type", "invalid receipt"}}), {}};
    Purchase& purchase = found->second;
    // A repeated validation reports success without adding the chips a second time, so a client
    // may resend after losing the answer.
    if (purchase.credited) return {Json({{"success", true}, {"type", "already credited"}}), {}};
    std::string receiver = playerId_;
    // A transfer pays out once and only for the product it was opened with. It is looked up after
    // the "already credited" check, so resending a finished order is not refused for its used
    // transfer.
    if (!requestId.empty()) {
        auto transfer = transfers_.find(requestId);
        if (transfer == transfers_.end() || transfer->second.used ||
            transfer->second.productId != product->id)
            return {Json({{"success", false}, {"type", "unknown transfer"}}), {}};
        transfer->second.used = true;
        receiver = transfer->second.userId;
    }
    purchase.credited = true;
    log_.push_back("credited " + order + " to " + receiver);
    std::vector<std::string> frames;
    // A purchase for somebody else changes no balance here and sends no frames; the log line is
    // its only trace of the receiver.
    if (receiver == playerId_) {
        // A product of 500 chips adds 50000 cents to the balance, while the frame says 500.
        if (product->amount > 0) {
            *balanceCents_ += product->amount * 100;
            frames.push_back(BalanceFrame(product->amount, "purchase"));
        }
        if (!product->modelId.empty() && product->modelId != "0") {
            frames.push_back(
                Notification("vip_update", playerId_,
                             {{"id", "ev-vip-" + std::to_string(counter_)},
                              {"vip", product->modelId},
                              {"vipLeft", product->days.empty() ? "30" : product->days},
                              {"buyer", {{"id", playerId_}, {"name", "You"}, {"photo", ""}}}}));
        }
    }
    return {Json({{"success", true}, {"type", product->modelId.empty() ? "chips" : "vip"}}),
            std::move(frames)};
}

// The "id" field decides between two kinds of transfer. With it, a paid transfer is only
// registered, and its returned id goes into a later validation as request_id. Without it, a fixed
// free amount leaves the player's balance at once.
Shop::Answer Shop::SendChips(const Fields& fields) {
    const std::string userId = Value(fields, "user_id");
    if (auto productId = FieldValue(fields, "id")) {
        const Product* product = ById(*productId);
        if (!product || userId.empty())
            return {Json({{"success", false}, {"cause", "unknown product or player"}}), {}};
        const std::string id = "tr-" + std::to_string(++counter_);
        transfers_[id] = {userId, product->id, false};
        log_.push_back("transfer " + id + " of " + product->id + " to " + userId);
        return {
            Json({{"success", true},
                  {"reciever",
                   {{"id", userId}, {"name", "Player " + userId}, {"photo", ""}, {"online", true}}},
                  {"amount", product->amount},
                  {"friend", "Player " + userId},
                  {"id", id}}),
            {}};
    }
    // Both refusals come before the counter and the balance change, so a refused attempt doesn't
    // count towards the limit.
    if (freeSent_ >= kFreeLimit)
        return {Json({{"success", false}, {"cause", "Daily limit reached"}}), {}};
    if (*balanceCents_ < kFreeAmount * 100)
        return {Json({{"success", false}, {"cause", "Not enough money"}}), {}};
    ++freeSent_;
    *balanceCents_ -= kFreeAmount * 100;
    log_.push_back("free transfer to " + userId);
    // Braced initializers are evaluated left to right, so the counter is raised before
    // BalanceFrame reads it: the answer's "free-5" goes with the frame's "ev-shop-5".
    return {Json({{"success", true},
                  {"amount", kFreeAmount},
                  {"id", "free-" + std::to_string(++counter_)},
                  {"friend", "Player " + userId}}),
            {BalanceFrame(-kFreeAmount, "transfer")}};
}

Response Shop::Control(std::string_view path, const Request& request, const Fields& query) {
    if (path == "/__control/shop/log") {
        std::string text;
        for (const std::string& line : log_) text += line + "\n";
        return Text(200, std::move(text));
    }
    if (request.method != "POST") return Text(405, "POST only\n");
    if (path == "/__control/shop/purchase") {
        const std::string outcome = Value(query, "outcome");
        if (outcome != "complete" && outcome != "fail" && outcome != "cancel" &&
            outcome != "pending")
            return Text(400, "outcome= complete, fail, cancel or pending\n");
        // A missing or unreadable count becomes 1, and the loop stops at 100, so times=250 queues
        // 100 outcomes behind those already waiting.
        const std::int64_t times = std::max<std::int64_t>(1, Whole(Value(query, "times")));
        for (std::int64_t i = 0; i < times && i < 100; ++i) outcomes_.push_back(outcome);
        return Text(200, "next purchases: " + outcome + "\n");
    }
    if (path == "/__control/shop/validation") {
        // Either field may be left out and keeps its setting; with neither, the answer just
        // reports the current state. Any "hang" value other than 1 ends the hanging.
        if (auto fail = FieldValue(query, "fail"))
            validationFailures_ = static_cast<int>(Whole(*fail));
        if (auto hang = FieldValue(query, "hang")) validationHangs_ = *hang == "1";
        return Text(200, "validation: fail " + std::to_string(validationFailures_) +
                             (validationHangs_ ? ", hangs\n" : "\n"));
    }
    if (path == "/__control/shop/settle") {
        int settled = 0;
        // Settled purchases then appear in /__store/unconsumed, where the client can fetch the
        // receipt it did not get with the "pending" answer, and Validate stops refusing them as
        // pending.
        for (auto& [id, purchase] : purchases_) {
            if (!purchase.pending) continue;
            purchase.pending = false;
            ++settled;
        }
        return Text(200, "settled " + std::to_string(settled) + "\n");
    }
    return Text(404, "not found\n");
}

}  // namespace devserver
