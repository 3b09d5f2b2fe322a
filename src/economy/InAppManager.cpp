/*
 * Turns a tap on a shop item into a store purchase and carries the charged purchase through to
 * validation by the account server. The product list comes first: its reply fills inApSettings and
 * starts the delayed initialisation, because the store is given the codes from that list. Buying
 * packs the target and the product into a tag that comes back with the purchase, so reporting does
 * not depend on remembering the tap. The store's callbacks lift the spam block and the pause hold,
 * then a coroutine transfers a gift, has the purchase validated and consumes it last.
 */
#include "economy/InAppManager.h"

#include <chrono>
#include <cstdio>
#include <utility>

#include "core/Services.h"
#include "data/json/JsonReader.h"
#include "data/records/LogData.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "ui/ApplicationFlags.h"
#include "ui/PopupViewManager.h"
#include "ui/screens/StartScreenUserData.h"

using engine::Log;

namespace {

// The tag a purchase carries through the store: whom it is for and the account server's
// product, "self|<product>" or "gift|<product>|<player>".
std::string Tag(const std::string& productId, const InAppManager::Target& target) {
    // Product "12" for player "77" gives "gift|12|77"; ReadTag relies on this order of the parts.
    if (target.mode == InAppManager::Purchase::Gift)
        return "gift|" + productId + "|" + target.playerId;
    return "self|" + productId;
}

// What ReadTag recovers from a tag. Left at its defaults it means a purchase for the player
// himself with an empty product id.
struct TagData {
    InAppManager::Target target;
    std::string productId;
};

// Splits a tag at its first two bars. In "gift|12|77" they are at 4 and 7, so the product is the 7
// - 4 - 1 = 2 characters from 5 and the player id starts at 8.
TagData ReadTag(const std::string& tag) {
    TagData data;
    const std::size_t first = tag.find('|');
    if (first == std::string::npos) return data;
    const std::size_t second = tag.find('|', first + 1);
    // Without a second bar, as in "self|12", the product runs to the end of the tag.
    data.productId =
        tag.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    // A gift needs both the exact word before the first bar and a second bar, since the player id
    // stands behind it.
    if (tag.compare(0, first, "gift") == 0 && second != std::string::npos) {
        data.target.mode = InAppManager::Purchase::Gift;
        data.target.playerId = tag.substr(second + 1);
    }
    return data;
}

// The stored setting that keeps the transfer id of a purchase for another player until the
// purchase is validated, so that a report made again does not transfer twice.
std::string TransferKey(const std::string& transactionId) {
    return "purchaseTransfer." + transactionId;
}

// Seconds since 1970-01-01 UTC with their fraction.
std::string Now() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    char text[32];
    // Three decimals give milliseconds: half a second past 1700000000 becomes "1700000000.500".
    std::snprintf(text, sizeof text, "%.3f", std::chrono::duration<double>(since).count());
    return text;
}

// A reply that a report's task waits for; "" for a request that failed or was not sent.
using PendingReply = std::shared_ptr<std::optional<std::string>>;

// The handler shares ownership of the slot, so a reply that arrives after the waiting coroutine
// has ended still has a place to write to.
ConnectionManager::ReplyHandler Into(const PendingReply& reply) {
    return [reply](const std::string& text) { *reply = text; };
}

void ShowMessage(const std::string& text) {
    if (PopupViewManager* popups = PopupViewManager::Instance())
        popups->OpenPopup(WindowType::ViewMessage, WindowState::Null, {text});
}

}  // namespace

InAppManager::InAppManager(std::unique_ptr<engine::platform::InAppStore> store)
    : store_(std::move(store)) {}

InAppManager::~InAppManager() = default;

bool InAppManager::IsInitialized() const {
    return store_ && store_->IsReady();
}

void InAppManager::Init() {
    // A computer without a store says so at once; a store waits a little before it initialises.
    StartCoroutine(WaitAndInit(store_ && store_->Exists() ? kInitDelaySeconds : 0), "WaitAndInit");
}

engine::Task InAppManager::WaitAndInit(double delay) {
    if (delay > 0) co_await engine::WaitSeconds(delay);
    // Checked after the wait because several Init calls can overlap: a product list and a waiting
    // shop opener each start one.
    if (!IsInitialized()) InitializePurchasing();
}

void InAppManager::InitializePurchasing() {
    if (!store_ || IsInitialized()) return;
    if (!store_->Exists()) {
        // There are no codes to offer here, but the listener is still passed so that the answer
        // comes through the same callbacks as for a real store.
        store_->Initialize({}, *this);
        return;
    }
    // The openers in waiting_ stay queued on this path. GetPaymentsResponse calls Init again once
    // a list has arrived.
    if (!inApSettings || !inApSettings->store || inApSettings->store->empty()) {
        Log::Info("no chip packs to sell yet: the store is not initialised");
        return;
    }
    std::vector<std::string> codes;
    // Chip packs and VIP tiers go to the store as one list of codes; the tiers are optional, the
    // packs are not.
    for (const auto& pack : *inApSettings->store) codes.push_back(pack.code);
    if (inApSettings->vip)
        for (const auto& tier : *inApSettings->vip) codes.push_back(tier.code);
    store_->Initialize(std::move(codes), *this);
}

void InAppManager::OpenWhenReady(std::function<void()> open) {
    if (IsInitialized()) {
        open();
        return;
    }
    // Queued before Init, so that the store's answer finds the opener in the list.
    waiting_.push_back(std::move(open));
    Init();
}

void InAppManager::OnStoreInitialized() {
    Log::Info("store initialised after " + std::to_string(world().clock().RealTime()) + " s");
    // The list is emptied before any opener runs, so an opener that queues another one does not
    // change the vector being walked below.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    if (StartScreenUserData* startScreen = StartScreenUserData::Instance();
        startScreen && startScreen->openBeforeInitInApp) {
        // The note is cleared before the popup opens, so one early tap opens the shop once.
        startScreen->openBeforeInitInApp = false;
        if (PopupViewManager* popups = PopupViewManager::Instance())
            popups->OpenPopup(WindowType::BuyChips, WindowState::BuyChips, {});
    }
    for (auto& open : waiting) open();
}

void InAppManager::OnStoreInitializeFailed(const std::string& reason) {
    Log::Error("the store did not initialise: " + reason);
    // Only the reason for having no store at all is shown to the player as it is. Other reasons
    // stay in the log and the player gets the general message.
    DropWaiting(reason == engine::platform::kStoreUnavailable ? reason : kStoreNotReady);
}

void InAppManager::DropWaiting(const std::string& message) {
    // Remembers whether anybody was waiting, because a failed initialisation nobody asked for must
    // not raise a popup.
    bool waited = !waiting_.empty();
    waiting_.clear();
    if (StartScreenUserData* startScreen = StartScreenUserData::Instance();
        startScreen && startScreen->openBeforeInitInApp) {
        startScreen->openBeforeInitInApp = false;
        waited = true;
    }
    if (waited) ShowMessage(message);
}

void InAppManager::GetPayments() {
    if (ConnectionManager* connection = services::Connection()) {
        // The reply may come after this component is gone, so the handler holds a Ref and checks
        // it instead of capturing the bare pointer.
        connection->GetPayments(kPlatform,
                                [self = engine::Ref<InAppManager>(this)](const std::string& reply) {
                                    if (InAppManager* manager = self.Get())
                                        manager->GetPaymentsResponse(reply);
                                });
    }
}

// An empty reply drops the current list, an unreadable one keeps it, and a readable one replaces
// it and leads to store initialisation.
void InAppManager::GetPaymentsResponse(const std::string& reply) {
    if (reply.empty()) {
        inApSettings.reset();
        return;
    }
    auto settings = core::json::Read<InappSettings>(reply);
    if (!settings) {
        Log::Warning("product list not read: " + settings.error().Describe());
        return;
    }
    inApSettings = std::move(*settings);
    ProductListArrived.Raise();
    // Harmless to repeat on a refreshed list: once the store is ready, WaitAndInit finds nothing
    // left to do.
    Init();
}

std::string InAppManager::PriceText(const std::string& code) const {
    if (!store_) return {};
    auto product = store_->Product(code);
    return product ? product->priceText : std::string();
}

bool InAppManager::buy(const std::string& code, const std::string& productId,
                       const Target& target) {
    const bool handed = BuyProductID(code, Tag(productId, target));
    // Set only after the hand-over, since a refused purchase brings no callback to release it. The
    // purchased, failed and deferred callbacks each turn it off.
    if (handed) SetClosePause(true);
    return handed;
}

// Checks the spam block, the store, the product and finally the store's acceptance. Only an
// accepted purchase starts the block, so a tap refused for another reason can be repeated at once.
bool InAppManager::BuyProductID(const std::string& code, const std::string& tag) {
    const double now = world().clock().RealTime();
    if (blockPush) {
        // With a start at 100 s and a tap at 102.5 s, the message names 7 - 2.5 = 4.5 seconds.
        Log::Info("Block from in-app spam filter, wait " +
                  std::to_string(waitTime - (now - startWaitTime)) + " seconds");
        return false;
    }
    if (!IsInitialized()) {
        Log::Error("BuyProductID FAIL. Not initialized.");
        return false;
    }
    auto product = store_->Product(code);
    Log::Info(" buy product: " + code);
    if (!product || !product->available) {
        Log::Error(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not "
            "available for purchase");
        return false;
    }
    Log::Info("Purchasing product asychronously: '" + code + "'");
    if (!store_->Purchase(code, tag)) {
        Log::Error("the store did not start the purchase of " + code);
        return false;
    }
    blockPush = true;
    // Used for the remaining time in the message above; the block itself ends through
    // ActionToDefault or a store callback.
    startWaitTime = now;
    StartCoroutine(ActionToDefault(), "ActionToDefault");
    SendLog(code, "SEND_TO_STORE");
    return true;
}

engine::Task InAppManager::ActionToDefault() {
    // Waits in real time to match startWaitTime, which is read from the real-time clock.
    co_await engine::WaitSecondsRealtime(waitTime);
    blockPush = false;
}

// Takes new purchases as well as those the store hands over again. One already being reported,
// with an unknown code or with an unreadable receipt ends here without being consumed; the others
// become a Report for the coroutine.
void InAppManager::OnStorePurchase(const engine::platform::StorePurchase& purchase) {
    // The receipt is a credential of the player's payment: never in a log line.
    Log::AddSecret(purchase.receipt);
    // Both are released before the early returns below, so that a purchase which cannot be
    // reported does not leave the shop blocked.
    blockPush = false;
    SetClosePause(false);
    auto receipt = core::json::Read<ReceiptData>(purchase.receipt);
    // The payload is sent apart from the receipt around it, so it is registered as a secret of its
    // own.
    if (receipt) Log::AddSecret(receipt->Payload);
    if (reporting_.count(purchase.transactionId)) {
        Log::Info("purchase " + purchase.transactionId + " is being reported already");
        return;
    }
    bool recognised = false;
    // Without a product list nothing is recognised, and the purchase takes the early return below.
    if (inApSettings) {
        auto contains = [&](const std::string& code) {
            return code.find(purchase.code) != std::string::npos;
        };
        if (inApSettings->store)
            for (const auto& pack : *inApSettings->store)
                recognised = recognised || contains(pack.code);
        if (inApSettings->vip)
            for (const auto& tier : *inApSettings->vip)
                recognised = recognised || contains(tier.code);
    }
    // A purchase that cannot be reported stays with the store, unconsumed: the player paid, and
    // the next start hands it over again.
    if (!recognised) {
        Log::Error("ProcessPurchase: FAIL. Unrecognized product: '" + purchase.code + "'");
        SendLog(purchase.code, "PROCESS_PURCHASE", "FAIL. Unrecognized product");
        return;
    }
    if (!receipt) {
        Log::Error("the receipt of purchase " + purchase.transactionId + " does not read");
        SendLog(purchase.code, std::nullopt);
        return;
    }
    // Target and product come from the tag and not from members, so a purchase handed over after a
    // restart still reaches the right player.
    TagData tag = ReadTag(purchase.tag);
    auto product = store_->Product(purchase.code);
    Report report;
    // Currency and price are left empty when the store has no product for the code; the report
    // goes out all the same.
    report.data = {receipt->Payload,
                   purchase.code,
                   purchase.transactionId,
                   kPlatform,
                   product ? product->currency : std::string(),
                   product ? product->price : std::string()};
    report.target = std::move(tag.target);
    report.productId = std::move(tag.productId);
    report.transactionId = purchase.transactionId;
    SendLog(purchase.code,
            report.target.mode == Purchase::Gift ? "SEND_BUY_CHIPS" : "SEND_VERIFICATION");
    // Entered before the coroutine starts and erased on each of its ways out, so that a later
    // hand-over can be reported again.
    reporting_.insert(purchase.transactionId);
    StartCoroutine(ReportPurchase(std::move(report)), "ReportPurchase");
}

// Takes the report by value because it must outlive the caller across the waits. A gift is
// transferred first and its id accompanies the validation; a purchase for the player himself is
// validated with an empty id.
engine::Task InAppManager::ReportPurchase(Report report) {
    std::string requestId;
    if (report.target.mode == Purchase::Gift) {
        // An id saved by an earlier report skips the loop, and with it a second transfer.
        requestId = engine::Prefs::Get().GetString(TransferKey(report.transactionId));
        for (int failures = 0; requestId.empty();) {
            auto reply = std::make_shared<std::optional<std::string>>();
            ConnectionManager* connection = services::Connection();
            // A request that could not be sent gets an empty reply at once; otherwise the wait
            // below would never end.
            if (!connection ||
                !connection->SendBuyChips(report.target.playerId, report.productId, Into(reply)))
                *reply = std::string();
            // The bare pointer stays valid during the wait because this coroutine holds the shared
            // slot in reply.
            const std::optional<std::string>* arrived = reply.get();
            co_await engine::WaitUntil([arrived] { return arrived->has_value(); });
            auto answer = core::json::Read<SendChipsResponse>(**reply);
            // Success without an id counts as a failure, because the validation has to name the
            // transfer.
            if (answer && answer->success && !answer->id.empty()) {
                requestId = answer->id;
                // Saved before validation begins, so that if the program stops in between, the
                // next report continues with this transfer.
                engine::Prefs::Get().SetString(TransferKey(report.transactionId), requestId);
                break;
            }
            Log::Error("SendChipsError");
            // With kMaxReposts at 4, the first post and four more may fail: the fifth failure
            // makes 5 > 4 and gives up, after four waits of 3 seconds.
            if (++failures > kMaxReposts) {
                Log::Error("the transfer of purchase " + report.transactionId +
                           " failed: it stays with the store until the next start");
                reporting_.erase(report.transactionId);
                co_return;
            }
            co_await engine::WaitSeconds(kRepostSeconds);
        }
    }
    // Validation counts its failures from zero, whatever the transfer has used up.
    for (int failures = 0;;) {
        auto reply = std::make_shared<std::optional<std::string>>();
        ConnectionManager* connection = services::Connection();
        if (!connection || !connection->PaymentVerification(report.data, requestId, Into(reply)))
            *reply = std::string();
        const std::optional<std::string>* arrived = reply.get();
        co_await engine::WaitUntil([arrived] { return arrived->has_value(); });
        // Only a reply that says success counts: anything else is a failed validation.
        auto answer = core::json::Read<PaymentVerificationResponse>(**reply);
        if (answer && answer->success) break;
        Log::Error("Patment verification error");
        if (++failures > kMaxReposts) {
            Log::Error("the validation of purchase " + report.transactionId +
                       " failed: it stays with the store until the next start");
            reporting_.erase(report.transactionId);
            co_return;
        }
        co_await engine::WaitSeconds(kRepostSeconds);
    }
    Log::Info("purchase " + report.transactionId + " validated");
    // Deleted only after validation, as any earlier report made again would still need the id.
    engine::Prefs::Get().DeleteKey(TransferKey(report.transactionId));
    reporting_.erase(report.transactionId);
    if (store_) store_->Consume(report.transactionId);
}

void InAppManager::OnStorePurchaseFailed(const std::string& code, const std::string& reason) {
    blockPush = false;
    SetClosePause(false);
    Log::Info("purchase of " + code + " did not happen: " + reason);
}

void InAppManager::OnStorePurchaseDeferred(const std::string& code) {
    blockPush = false;
    SetClosePause(false);
    Log::Info("purchase of " + code + " is pending: it is reported once the store settles it");
}

void InAppManager::RestorePurchases() {
    if (!IsInitialized()) {
        Log::Info("RestorePurchases FAIL. Not initialized.");
        return;
    }
    blockPush = false;
    const std::string status =
        std::string("RestorePurchases FAIL. Not supported on this platform. Current = ") +
        kRunningPlatform;
    Log::Info(status);
    // The key is empty because a restore concerns no single product.
    SendLog("", "RESTORE_PURCHASES", status);
}

// Sends one record without waiting for an answer, and drops it when there is no connection. An
// absent step or status is passed on as absent.
void InAppManager::SendLog(const std::string& key, std::optional<std::string> step,
                           std::optional<std::string> status) const {
    ConnectionManager* connection = services::Connection();
    if (!connection) return;
    LogData record;
    record.time = Now();
    record.key = key;
    record.step = std::move(step);
    record.status = std::move(status);
    connection->ServerLog(record);
}

void InAppManager::SetClosePause(bool on) {
    if (ApplicationFlags* flags = world().FindObjectOfType<ApplicationFlags>())
        flags->closePause = on;
}
