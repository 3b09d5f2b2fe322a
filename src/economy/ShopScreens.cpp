/*
 * Fills the shop popups from the store's product list and passes taps on to the store or to the
 * free transfer. A page reads the list when it starts; if the packs are not there yet it asks for
 * them and tries again when ProductListArrived fires, with its init flag marking a finished fill.
 * Filling writes the product ids and the receiver into each frame's BuyProduct, which later buys
 * from those values alone. The helpers accept unset references and a missing store, so a layout
 * may leave parts out.
 */
#include "economy/ShopScreens.h"

#include "core/Helper.h"
#include "core/Provider.h"
#include "core/Services.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/PlayerHolder.h"
#include "data/Decimal.h"
#include "economy/ChipTransfers.h"
#include "economy/GiftPopups.h"
#include "economy/GiftShop.h"
#include "economy/ShopPages.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonListening.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "ui/DataLoadManager.h"
#include "ui/PopupViewManager.h"

using engine::Log;

namespace {

// Looked up at each use instead of being kept, so callers have to check for null every time.
InAppManager* Store() {
    Provider* locator = Provider::Instance();
    return locator ? locator->InAppManager() : nullptr;
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The pack's data in a frame: the name, the store's price and the buy control.
void FillPack(BuyChipsFrame& frame, const InappSettings::Store& pack,
              const InAppManager::Target& target) {
    // A frame may be inactive in the layout; it is switched on here once there is a pack for it.
    frame.gameObject().SetActive(true);
    if (BuyProduct* buy = frame.buttonBuy.Get()) {
        // The empty model id marks a chip pack, which lets the tap pass the VIP rank check.
        buy->InitKey(pack.code, pack.id, "");
        buy->target = target;
    }
    SetText(frame.chipsName, pack.name);
    InAppManager* store = Store();
    // Without a store the price is blanked, so no placeholder price from the layout remains.
    SetText(frame.cost, store ? store->PriceText(pack.code) : std::string());
}

void ShowSticker(BuyChipsFrame& frame, const economy::StickerChange& change) {
    // Leaves the stickers and both chip images as the layout has them.
    if (!change.change) return;
    if (!change.sticker) {
        SetActive(frame.topPick, false);
        SetActive(frame.bestValue, false);
        SetActive(frame.hotDeal, false);
        SetActive(frame.smallChip, false);
        SetActive(frame.bigChip, true);
        return;
    }
    switch (*change.sticker) {
        case economy::StikerType::TopPick:
            SetActive(frame.topPick, true);
            break;
        case economy::StikerType::BestValue:
            SetActive(frame.bestValue, true);
            break;
        case economy::StikerType::HotDeal:
            SetActive(frame.hotDeal, true);
            break;
    }
    // A pack with a sticker shows the small chip image and one without shows the big one, so the
    // two are switched together.
    SetActive(frame.smallChip, true);
    SetActive(frame.bigChip, false);
}

// The pointer belongs to the configuration and must not be kept or freed. It may be null, which
// BonusText accepts.
const config::VIP* ConfiguredTiers() {
    const ConfigurationData* configuration = ConfigurationData::Instance();
    if (!configuration || !configuration->pokerConfiguration) return nullptr;
    return configuration->pokerConfiguration->vip.get();
}

}  // namespace

// BuyProduct ------------------------------------------------------------------------------------

void BuyProduct::InitKey(std::string newKey, std::string newId, std::string modelId) {
    key = std::move(newKey);
    id = std::move(newId);
    model_id = std::move(modelId);
}

// Listening follows the enabled state: OnDisable has to pass the same object and method to undo
// what is added here.
void BuyProduct::OnEnable() {
    engine::ui::ListenToClicks(GetComponent<engine::ui::Button>(), this, &BuyProduct::Click, true);
}

void BuyProduct::OnDisable() {
    engine::ui::ListenToClicks(GetComponent<engine::ui::Button>(), this, &BuyProduct::Click, false);
}

void BuyProduct::Click() {
    // A control that no page has filled has an empty key; the tap does nothing and the popup stays
    // open.
    if (key.empty()) return;
    const PlayerHolder* holder = PlayerHolder::Instance();
    // An unknown player counts as level 0, which refuses no tier.
    const int vip = holder && holder->userInfo() ? holder->userInfo()->vip : 0;
    if (!economy::CanBuyVip(model_id, vip)) {
        if (PopupViewManager* popups = PopupViewManager::Instance())
            popups->OpenPopup(WindowType::ViewMessage, WindowState::Null,
                              {economy::kLowerVipMessage});
        // Returns without closing or buying, so the shop is still there behind the message.
        return;
    }
    // The purchase is handed over before the popup closes, because key, id and target live in a
    // control of that popup.
    if (InAppManager* store = Store()) store->buy(key, id, target);
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->ClosePopup();
}

// BuyChipsButton --------------------------------------------------------------------------------

void BuyChipsButton::OnEnable() {
    engine::ui::ListenToClicks(GetComponent<engine::ui::Button>(), this, &BuyChipsButton::Click,
                               true);
}

void BuyChipsButton::OnDisable() {
    engine::ui::ListenToClicks(GetComponent<engine::ui::Button>(), this, &BuyChipsButton::Click,
                               false);
}

void BuyChipsButton::Click() {
    // Either page may be unset in the layout; the other is still switched.
    SetActive(hide, false);
    SetActive(show, true);
}

// BuyChipsController ----------------------------------------------------------------------------

void BuyChipsController::Start() {
    // Subscribed before the pages are filled, since filling may request the list and its arrival
    // must not be missed.
    if (InAppManager* store = Store())
        listToken_ = store->ProductListArrived.Add([this] { OnProductList(); });
    Log::Info("Start chips init");
    InitChipsPage();
    Log::Info("Start vip init");
    InitVipPage();
}

void BuyChipsController::OnDestroy() {
    // The handler holds a bare `this`; left in the event, it would be called on a destroyed popup.
    if (InAppManager* store = Store()) store->ProductListArrived.Remove(listToken_);
}

void BuyChipsController::OnProductList() {
    // The two pages are tracked apart, so one that is already filled is not filled again when a
    // list arrives for the other.
    if (!chipsIsInit) InitChipsPage();
    if (!vipIsInit) InitVipPage();
}

void BuyChipsController::InitChipsPage() {
    InAppManager* store = Store();
    // Nothing is requested without settings; the flag stays false, so a later product list gets
    // another try.
    if (!store || !store->inApSettings) return;
    if (!store->inApSettings->store) {
        chipsIsInit = false;
        store->GetPayments();
        return;
    }
    const auto packs = economy::SortedPacks(*store->inApSettings->store);
    Log::Info("Buy collection length: " + std::to_string(packs.size()));
    // An empty list does not count as filled, so the next arrival tries again.
    if (packs.empty()) return;
    // Bounded by both the layout and kChipsFrames. With ten packs and eight frames the eight
    // smallest are shown; with five packs the last three frames are only logged and keep their
    // layout state.
    for (std::size_t i = 0; i < chipsFrames.size() && i < economy::kChipsFrames; ++i) {
        BuyChipsFrame* frame = chipsFrames[i].Get();
        if (!frame || i >= packs.size()) {
            Log::Warning("Chips Init Error");
            continue;
        }
        const auto& pack = packs[i];
        ShowSticker(*frame, economy::StickerOf(pack.icon));
        FillPack(*frame, pack, {});
        // No result leaves the layout's text alone, whereas the two blanks of a pack without a
        // bonus overwrite it.
        if (auto bonus = economy::BonusText(pack, ConfiguredTiers()))
            SetText(frame->viewData, *bonus);
    }
    chipsIsInit = true;
}

void BuyChipsController::InitVipPage() {
    InAppManager* store = Store();
    if (!store || !store->inApSettings) return;
    // The chip packs stand for the whole product list here: their absence triggers the request,
    // while missing tiers alone just end the fill below.
    if (!store->inApSettings->store) {
        vipIsInit = false;
        store->GetPayments();
        return;
    }
    if (!store->inApSettings->vip) return;
    std::size_t placed = 0;
    for (const auto& tier : *store->inApSettings->vip) {
        if (placed >= vipFrames.size()) break;
        auto place = economy::VipFrameOf(tier.model_id);
        // The frame is chosen by the tier, not by its place in the list: "3" goes to vipFrames[1]
        // even if it comes first. The layout therefore has to list silver, gold and platinum in
        // that order. Unknown tiers, and tiers whose frame the layout lacks, are skipped.
        if (!place || place->frame >= vipFrames.size()) continue;
        BuyVipFrame* frame = vipFrames[place->frame].Get();
        if (!frame) continue;
        frame->gameObject().SetActive(true);
        SetText(frame->buyText, place->label + store->PriceText(tier.code));
        SetText(frame->descriptionText, tier.description);
        if (BuyProduct* buy = frame->buttonBuy.Get()) {
            // Here the model id is passed on, so the tap is checked against the player's VIP
            // level.
            buy->InitKey(tier.code, tier.id, tier.model_id);
            buy->target = {};
        }
        ++placed;
    }
    vipIsInit = true;
}

// ChipsShop -------------------------------------------------------------------------------------

void ChipsShop::InitMessage(WindowState, const std::vector<std::string>& msg) {
    if (msg.empty()) return;
    // Has to be set before the packs are filled, because InitChipsPage builds the purchase target
    // from it.
    playerId = msg[0];
    SetText(playerName, msg.size() > 1 ? economy::FirstWord(msg[1]) : std::string());
    // The photo is optional: OpenChipsShop adds a third item only for an address that is not
    // empty.
    if (msg.size() > 2 && photo) {
        if (DataLoadManager* loader = DataLoadManager::Instance())
            loader->StartCoroutine(
                loader->LoadPhoto(msg[2], engine::Ref<engine::GameObject>(&photo->gameObject())),
                "LoadPhoto");
    }
}

void ChipsShop::Start() {
    if (InAppManager* store = Store())
        listToken_ = store->ProductListArrived.Add([this] {
            if (!chipsIsInit) InitChipsPage();
        });
    InitChipsPage();
}

void ChipsShop::OnDestroy() {
    if (InAppManager* store = Store()) store->ProductListArrived.Remove(listToken_);
}

void ChipsShop::InitChipsPage() {
    InAppManager* store = Store();
    if (!store || !store->inApSettings) return;
    if (!store->inApSettings->store) {
        chipsIsInit = false;
        store->GetPayments();
        return;
    }
    // One target serves all frames of this page, making each purchase a gift to the receiver; the
    // main shop passes an empty target instead.
    const InAppManager::Target target{InAppManager::Purchase::Gift, playerId};
    auto placed = economy::GiftPacksOf(*store->inApSettings->store, chipsFrames.size());
    if (placed.special && spetialChips) FillPack(*spetialChips, *placed.special, target);
    // GiftPacksOf was given the number of frames as its limit, so i stays within chipsFrames.
    for (std::size_t i = 0; i < placed.regular.size(); ++i)
        if (BuyChipsFrame* frame = chipsFrames[i].Get())
            FillPack(*frame, placed.regular[i], target);
    chipsIsInit = true;
}

// SendChipsPopUp --------------------------------------------------------------------------------

void SendChipsPopUp::InitMessage(WindowState, const std::vector<std::string>& msg) {
    // Checked up front because items up to msg[4] are read below. On a short message user_id is
    // not touched, so if it was still empty a tap sends nothing and just closes the popup.
    if (msg.size() < 5) {
        Log::Warning("free transfer popup without its five items");
        return;
    }
    user_id = msg[0];
    // An amount that does not parse is shown as 0 instead of failing.
    std::string amount = services::FormatterOrPlain().ConvertMoney(
        Decimal::TryParse(msg[2]).value_or(Decimal(0)), 0, false);
    // The short form leaves a blank where a larger amount has its suffix.
    while (!amount.empty() && amount.back() == ' ') amount.pop_back();
    SetText(topText, amount + " Chips");
    SetText(middleText, "Send " + amount + " poker chips to " + msg[1]);
    if (limitsText) {
        std::string limits = limitsText->text;
        // Only the first occurrence of each placeholder is filled, and a text without one is left
        // as it is. If the amount reads "500", the limits are "3" and "1" and the layout has "
        // ({limit1}/{limit2})", the result is "500 (3/1)".
        for (auto [key, value] : {std::pair{"{limit1}", msg[3]}, {"{limit2}", msg[4]}})
            if (auto at = limits.find(key); at != std::string::npos)
                limits.replace(at, std::string_view(key).size(), value);
        limitsText->text = amount + limits;
    }
}

void SendChipsPopUp::Click() {
    if (!user_id.empty()) economy::SendFreeChips(user_id);
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->ClosePopup();
}

// Openers ---------------------------------------------------------------------------------------

namespace economy {

void OpenChipsShop(engine::World& world, const std::string& playerId, const std::string& playerName,
                   const std::string& photo) {
    // Searched for in the world as the IInAppStore interface, not through the provider that Store
    // uses.
    IInAppStore* store = world.FindObjectOfType<IInAppStore>();
    if (!store) {
        Log::Error("no app store to open the buy-for-a-player page");
        return;
    }
    std::vector<std::string> msg = {playerId, playerName};
    if (!photo.empty()) msg.push_back(photo);
    // The message is moved into the callback, since it may run after this function has returned
    // and the caller's strings are gone. The popup manager is likewise looked up when it runs.
    store->OpenWhenReady([msg = std::move(msg)] {
        if (PopupViewManager* popups = PopupViewManager::Instance())
            popups->OpenPopup(WindowType::ChipsShop, WindowState::Null, msg);
    });
}

}  // namespace economy

// Registers the gift components along with the shop's own, so one call covers both. The strings
// are the names layouts refer to, so they have to keep their exact spelling, "spetialChips"
// included.
void RegisterEconomyComponents() {
    using engine::ui::ComponentRegistry;
    RegisterGiftComponents();
    RegisterGiftPopupComponents();
    // No handler is registered for this tap or for BuyChipsButton's: both subscribe to their own
    // button in OnEnable. SendChipsPopUp has no such subscription and therefore registers "Click"
    // below.
    ComponentRegistry::Register<BuyProduct>("BuyProduct");
    ComponentRegistry::Register<BuyChipsButton>("BuyChipsButton", [](auto& b) {
        b.Field("show", &BuyChipsButton::show);
        b.Field("hide", &BuyChipsButton::hide);
    });
    ComponentRegistry::Register<BuyChipsFrame>("BuyChipsFrame", [](auto& b) {
        b.Field("buttonBuy", &BuyChipsFrame::buttonBuy);
        b.Field("chipsName", &BuyChipsFrame::chipsName);
        b.Field("cost", &BuyChipsFrame::cost);
        b.Field("viewData", &BuyChipsFrame::viewData);
        b.Field("topPick", &BuyChipsFrame::topPick);
        b.Field("bestValue", &BuyChipsFrame::bestValue);
        b.Field("hotDeal", &BuyChipsFrame::hotDeal);
        b.Field("smallChip", &BuyChipsFrame::smallChip);
        b.Field("bigChip", &BuyChipsFrame::bigChip);
    });
    ComponentRegistry::Register<BuyVipFrame>("BuyVipFrame", [](auto& b) {
        b.Field("buttonBuy", &BuyVipFrame::buttonBuy);
        b.Field("buyText", &BuyVipFrame::buyText);
        b.Field("descriptionText", &BuyVipFrame::descriptionText);
    });
    ComponentRegistry::Register<BuyChipsController>("BuyChipsController", [](auto& b) {
        b.Field("chipsFrames", &BuyChipsController::chipsFrames);
        b.Field("vipFrames", &BuyChipsController::vipFrames);
    });
    ComponentRegistry::Register<ChipsShop>("ChipsShop", [](auto& b) {
        b.Field("chipsFrames", &ChipsShop::chipsFrames);
        b.Field("spetialChips", &ChipsShop::spetialChips);
        b.Field("playerName", &ChipsShop::playerName);
        b.Field("photo", &ChipsShop::photo);
    });
    ComponentRegistry::Register<SendChipsPopUp>("SendChipsPopUp", [](auto& b) {
        b.Field("topText", &SendChipsPopUp::topText);
        b.Field("middleText", &SendChipsPopUp::middleText);
        b.Field("limitsText", &SendChipsPopUp::limitsText);
        b.Handler("Click", &SendChipsPopUp::Click);
    });
}
