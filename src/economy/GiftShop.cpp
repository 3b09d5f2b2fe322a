/*
 * Runs the gift shop popup from the catalogue request to the sending of a gift. Start asks the
 * connection for the catalogue, and GetGifts caps the answer and derives the categories. From
 * there each choice of category takes one path: the tab controller's InitPage marks the tab and
 * calls SetGifts, which filters the catalogue and has ChangePage fill the frames. Frames and tabs
 * hold no pointer to their shop or controller but search their ancestors for it, so they work only
 * beneath it in the object tree. A tap on a frame ends in Send, which closes the popup.
 */
#include "economy/GiftShop.h"

#include <algorithm>

#include "core/Helper.h"
#include "core/Services.h"
#include "data/json/JsonReader.h"
#include "economy/GiftPages.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "net/ConnectionManager.h"
#include "ui/DataLoadManager.h"
#include "ui/GiftPictures.h"
#include "ui/PopupViewManager.h"

using engine::Log;

namespace {

// One name for the load of every frame, so that Show can stop a frame's earlier download before it
// starts the next.
constexpr const char* kLoadTask = "LoadGift";

// A name from the server, shown as written.
void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetWrittenText(value);
}

void CloseRequestLoader() {
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->OpenRequestLoader(false);
}

// Ties a click handler to the button on the component's own object, or unties it; without a button
// it does nothing. Callers add in OnEnable and remove in OnDisable, so a component that is enabled
// again does not handle one tap twice.
template <class T>
void Follow(engine::Component& component, T* owner, void (T::*handler)(), bool follow) {
    auto* item = component.GetComponent<engine::ui::Button>();
    if (!item) return;
    if (follow)
        item->onClick.Add(owner, handler);
    else
        item->onClick.Remove(owner, handler);
}

}  // namespace

// GiftShopFrame ---------------------------------------------------------------------------------

void GiftShopFrame::Click() {
    // The id is empty until Show has put a gift into this frame, so a tap before that sends
    // nothing.
    if (id.empty()) return;
    for (engine::GameObject* at = gameObject().parent(); at; at = at->parent())
        if (auto* shop = at->GetComponent<GiftShop>()) return shop->Send(id);
    Log::Warning("a gift frame outside a gift shop: nothing sent");
}

void GiftShopFrame::SetDefault() {
    if (photo) photo->SetSprite(defaultSprite);
}

// TandrelGiftShopButton -------------------------------------------------------------------------

void TandrelGiftShopButton::InitButton(const std::string& newCategory) {
    category = newCategory;
    SetText(categoryName, category);
}

void TandrelGiftShopButton::Choose(bool chosen) {
    if (selected) selected->SetActive(chosen);
}

void TandrelGiftShopButton::OnEnable() {
    Follow(*this, this, &TandrelGiftShopButton::Click, true);
}

void TandrelGiftShopButton::OnDisable() {
    Follow(*this, this, &TandrelGiftShopButton::Click, false);
}

void TandrelGiftShopButton::Click() {
    // Starts at the parent and takes the nearest controller above. The tabs are cloned under
    // tabsContent, which therefore has to lie beneath the controller; otherwise a tap does
    // nothing.
    for (engine::GameObject* at = gameObject().parent(); at; at = at->parent())
        if (auto* tabs = at->GetComponent<TandrelGiftShopController>())
            return tabs->InitPage(category);
}

// TandrelGiftShopController ---------------------------------------------------------------------

void TandrelGiftShopController::InitButtons(const std::vector<std::string>& categories) {
    TandrelGiftShopButton* model = targetButton.Get();
    engine::GameObject* parent = tabsContent.Get();
    if (!model || !parent || categories.empty()) return;
    for (const std::string& category : categories) {
        engine::GameObject* made = engine::ui::Clone(model->gameObject(), parent);
        auto* tab = made ? made->GetComponent<TandrelGiftShopButton>() : nullptr;
        if (!tab) continue;
        // A clone may start out hidden like its template, so it is switched on explicitly.
        made->SetActive(true);
        tab->InitButton(category);
        buttons.emplace_back(tab);
    }
    // Hidden only after the loop: the template serves as the model for the copies and is no
    // category itself.
    model->gameObject().SetActive(false);
    // Comes after the tabs are stored, because InitPage goes through buttons to mark the chosen
    // one.
    InitPage(categories.front());
}

void TandrelGiftShopController::InitPage(const std::string& category) {
    for (const auto& ref : buttons)
        if (TandrelGiftShopButton* tab = ref.Get()) tab->Choose(tab->category == category);
    // Unlike the tab's search, this one begins at the controller's own object, so the shop may sit
    // on the same object or above it.
    for (engine::GameObject* at = &gameObject(); at; at = at->parent())
        if (auto* shop = at->GetComponent<GiftShop>()) return shop->SetGifts(category);
}

// GiftShop --------------------------------------------------------------------------------------

void GiftShop::InitMessage(WindowState, const std::vector<std::string>& msg) {
    // An empty list leaves playerId as it is; with no receiver the shop still shows its gifts, but
    // Send refuses.
    if (!msg.empty()) playerId = msg[0];
}

void GiftShop::Start() {
    urlPath = gifts::ConfiguredAddress().value_or("");
    for (const auto& ref : giftFrames)
        if (GiftShopFrame* frame = ref.Get()) frame->gameObject().SetActive(false);
    ConnectionManager* connection = services::Connection();
    if (!connection) {
        Log::Error("no connection manager: the gift catalogue is not asked for");
        return;
    }
    // Opened only once a connection is found, because it is the answer that closes the loader
    // again.
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->OpenRequestLoader(true);
    // The answer may come after the popup is gone, so the callback holds a Ref and tests it
    // instead of capturing this. The loader is closed on both paths, or it would stay over the
    // screen.
    connection->GetAvailableGifts([self = engine::Ref<GiftShop>(this)](const std::string& answer) {
        if (GiftShop* shop = self.Get()) {
            shop->GetGifts(answer);
        } else {
            CloseRequestLoader();
        }
    });
}

void GiftShop::GetGifts(const std::string& answer) {
    loaded = true;
    // Done before the answer is read, so the early returns below leave no loader open.
    CloseRequestLoader();
    auto read = core::json::Read<GiftsHolder>(answer);
    if (!read) {
        Log::Warning("the gift catalogue does not read: no gifts shown");
        return;
    }
    if (read->gifts.empty()) {
        Log::Info("the gift catalogue has no gifts");
        return;
    }
    holder = gifts::TakenGifts(read->gifts);
    // Taken from the capped list, not from the whole answer, so each category has at least one
    // gift to show. As the list is not empty here, categories.front() exists.
    categories = gifts::Categories(holder);
    if (TandrelGiftShopController* controller = tabs.Get())
        controller->InitButtons(categories);
    else
        SetGifts(categories.front());
}

void GiftShop::SetGifts(const std::string& shown) {
    category = shown;
    // Filtered anew from holder, which stays complete, so changing tabs needs no further request.
    currenCategoryGifts = gifts::OfCategory(holder, category);
    ChangePage(0);
}

void GiftShop::ChangePage(int newPage) {
    page = std::max(newPage, 0);
    // All frames are hidden first and Show switches on those in use; otherwise a short page would
    // keep gifts of the previous one. With 23 gifts and 10 frames, page 2 fills frames 0 to 2 and
    // the rest stay hidden.
    for (const auto& ref : giftFrames)
        if (GiftShopFrame* frame = ref.Get()) frame->gameObject().SetActive(false);
    // The page size is the number of frames in the layout, not kShopPerPage; RightButtonClick has
    // to use the same number, or paging would stop at the wrong page.
    const gifts::PageSpan span = gifts::PageOf(currenCategoryGifts.size(),
                                               static_cast<std::size_t>(page), giftFrames.size());
    for (std::size_t i = 0; i < span.count; ++i)
        if (GiftShopFrame* frame = giftFrames[i].Get())
            Show(*frame, currenCategoryGifts[span.first + i]);
}

void GiftShop::RightButtonClick() {
    if (!gifts::HasPageAfter(currenCategoryGifts.size(), static_cast<std::size_t>(page),
                             giftFrames.size()))
        return;
    ChangePage(page + 1);
}

void GiftShop::LeftButtonClick() {
    if (page > 0) ChangePage(page - 1);
}

void GiftShop::Show(GiftShopFrame& frame, const GiftsHolder::Gift& gift) {
    frame.gameObject().SetActive(true);
    frame.id = gift.id;
    SetText(frame.my_name, gift.name);
    SetText(frame.price, gifts::PriceText(gift, services::FormatterOrPlain()));
    frame.SetDefault();
    // A download still running for the frame's previous gift could end late and put its picture on
    // this one, so it is stopped even when no new load follows.
    frame.StopCoroutine(kLoadTask);
    const std::optional<std::string> url = gifts::PictureUrl(urlPath, gift.pic);
    DataLoadManager* pictures = DataLoadManager::Instance();
    // Without an address or a loader the frame keeps the default picture set above.
    if (!url || !pictures || !frame.photo) return;
    frame.StartCoroutine(pictures->LoadPhoto(*url,
                                             engine::Ref<engine::GameObject>(&frame.photo->gameObject()),
                                             {}, frame.defaultSprite),
                         kLoadTask);
}

void GiftShop::Send(const std::string& giftId) {
    if (playerId.empty()) {
        Log::Warning("the gift shop has no receiver: nothing sent");
    } else if (ConnectionManager* connection = services::Connection()) {
        connection->SendGift(playerId, giftId, "0");
    } else {
        Log::Error("no connection manager: the gift is not sent");
    }
    // Closes the shop even when nothing was sent. It comes last because giftId may refer to the id
    // inside the tapped frame, which belongs to this popup.
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->ClosePopup();
}

// OpenGiftShopButton ----------------------------------------------------------------------------

void OpenGiftShopButton::OnEnable() {
    Follow(*this, this, &OpenGiftShopButton::OnClick, true);
}

void OpenGiftShopButton::OnDisable() {
    Follow(*this, this, &OpenGiftShopButton::OnClick, false);
}

void OpenGiftShopButton::OnClick() {
    if (playerId.empty()) {
        Log::Warning("no receiver for the gift shop");
        return;
    }
    // The shop is opened before the profile is taken off the stack, so playerId is read while this
    // button's popup is still there.
    gifts::OpenShop(playerId);
    if (PopupViewManager* popups = PopupViewManager::Instance())
        popups->RemovePopupFromStackFromType(WindowType::ProfileRoot);
}

namespace gifts {

void OpenShop(const std::string& playerId) {
    // The id travels as the only item of the popup's message, which GiftShop::InitMessage reads
    // back as msg[0].
    if (PopupViewManager* popups = PopupViewManager::Instance())
        popups->OpenPopup(WindowType::GiftsShop, WindowState::Null, {playerId});
}

}  // namespace gifts

// GiftShopFrame's Click is registered as a handler, while the tab and the opener attach theirs
// through Follow. The opener registers no field, so its playerId has to be set by code before a
// tap.
void RegisterGiftComponents() {
    using engine::ui::ComponentRegistry;
    ComponentRegistry::Register<GiftShopFrame>("GiftShopFrame", [](auto& b) {
        b.Field("photo", &GiftShopFrame::photo);
        b.Field("my_name", &GiftShopFrame::my_name);
        b.Field("price", &GiftShopFrame::price);
        b.Field("defaultSprite", &GiftShopFrame::defaultSprite);
        b.Handler("Click", &GiftShopFrame::Click);
    });
    ComponentRegistry::Register<TandrelGiftShopButton>("TandrelGiftShopButton", [](auto& b) {
        b.Field("categoryName", &TandrelGiftShopButton::categoryName);
        b.Field("selected", &TandrelGiftShopButton::selected);
    });
    ComponentRegistry::Register<TandrelGiftShopController>("TandrelGiftShopController",
                                                           [](auto& b) {
        b.Field("targetButton", &TandrelGiftShopController::targetButton);
        b.Field("tabsContent", &TandrelGiftShopController::tabsContent);
    });
    ComponentRegistry::Register<GiftShop>("GiftShop", [](auto& b) {
        b.Field("giftFrames", &GiftShop::giftFrames);
        b.Field("tabs", &GiftShop::tabs);
        b.Handler("LeftButtonClick", &GiftShop::LeftButtonClick);
        b.Handler("RightButtonClick", &GiftShop::RightButtonClick);
    });
    ComponentRegistry::Register<OpenGiftShopButton>("OpenGiftShopButton");
}
