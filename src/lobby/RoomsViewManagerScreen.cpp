// RoomsViewManager on the lobby root: the list requests, the load result, and the rows in the
// scroll view.
#include <algorithm>
#include <cmath>

#include "core/Services.h"
#include "core/TextCase.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "lobby/LobbyApplication.h"
#include "lobby/RoomDataController.h"
#include "lobby/RoomsViewManager.h"

#include "lobby/SortHeaders.h"
#include "net/ConnectionManager.h"
#include "ui/PopupViewManager.h"
#include "ui/widgets/TextSizeCorrector.h"

namespace lobby {
namespace {

using engine::Log;
using engine::ui::RectTransform;

// Falls back to one shared empty reply when there is no directory or it holds no rooms, so callers
// get a usable reference instead of a null to test.
const CurrentRooms& LastReply() {
    static const CurrentRooms kNone;
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    return directory && directory->rooms ? *directory->rooms : kNone;
}

// Places a row at `index` from the top of the content, across its whole width.
void PlaceRow(RectTransform& row, std::size_t index, float height) {
    // The anchors span the parent's top edge, so a sizeDelta.x of 0 means full width. With the
    // pivot also at the top, y runs downwards as negative numbers: index 3 at height 60 lands at
    // -180.
    row.anchorMin = {0, 1};
    row.anchorMax = {1, 1};
    row.pivot = {0.5f, 1};
    row.sizeDelta = {0, height};
    row.anchoredPosition = {0, -static_cast<float>(index) * height};
}

// The typed constant picks the one-argument overload of GetRoomRequest. Add and Remove both use
// it, so a removal names exactly the handler that was added.
constexpr void (RoomsViewManager::*kRoomsResult)(RequestStatus) = &RoomsViewManager::GetRoomRequest;

// The game and the player as the list reads them at this moment.
RoomListContext CurrentContext() {
    // A source that is absent leaves its default: the public room, not all-in, no level, no table.
    // The level table is a borrowed pointer into the configuration, so the context is built anew
    // for each use rather than stored.
    RoomListContext context;
    if (const LobbyApplication* application = FindLobbyApplication("CurrentContext")) {
        context.currentRoom = application->GetCurrentRoom();
        context.isAllInRoom = application->IsAllInRoom();
    }
    if (const PlayerHolder* player = PlayerHolder::Instance(); player && player->userInfo())
        context.level = player->userInfo()->level;
    if (const ConfigurationData* config = ConfigurationData::Instance();
        config && config->pokerConfiguration)
        context.levels = config->pokerConfiguration->levels.get();
    return context;
}

// The headers and the shown visibility toggles of the lobby root.
class ScreenControls : public RoomListControls {
  public:
    explicit ScreenControls(RoomsViewManager& list) : list_(&list) {}

    void ResetHeadersExcept(std::optional<SortHeader> kept) override {
        const RoomsViewManager* list = list_.Get();
        if (!list) return;
        const std::pair<SortHeader, const engine::Ref<TriplyButton>*> headers[] = {
            {SortHeader::Name, &list->nameFilterButton},
            {SortHeader::Bets, &list->betFilterButton},
            {SortHeader::Player, &list->playerFilterButton},
            {SortHeader::BuyInMin, &list->buyInMinFilterButton},
            {SortHeader::BuyInMax, &list->buyInMaxFilterButton},
        };
        // An empty `kept` differs from each header, so passing nullopt resets all five.
        for (const auto& [header, button] : headers)
            if (header != kept && *button) (*button)->ToDefault();
    }
    void ResetShownToggles() override {
        const RoomsViewManager* list = list_.Get();
        if (!list) return;
        // ToDefault sets the toggle and its switch but rebuilds nothing; the rebuild is left to
        // the caller once all the switches are back.
        for (CheckEmptyRoom* toggle : list->world().FindObjectsOfType<CheckEmptyRoom>())
            toggle->ToDefault();
    }

  private:
    engine::Ref<RoomsViewManager> list_;
};

}  // namespace

// `method` only names the caller in the warning. The result is null without a current world or a
// LobbyApplication in it, so callers test it before use.
LobbyApplication* FindLobbyApplication(const char* method) {
    engine::World* world = engine::World::TryCurrent();
    LobbyApplication* application = world ? world->FindObjectOfType<LobbyApplication>() : nullptr;
    if (!application) {
        Log::Warning(std::string("no application controller: the lobby's ") + method +
                     " does nothing");
    }
    return application;
}

void RoomsViewManager::Awake() {
    Singleton<RoomsViewManager>::Awake();
    // Request() sends nothing until this is set, which keeps a list that was never awakened off
    // the network.
    onRoot_ = true;
}

void RoomsViewManager::Start() {
    if (ConnectionManager* connection = services::Connection())
        connection->JoinRoomRefused.Add(this, &RoomsViewManager::JoinRefused);
    speed = Speed::Fast;
    // SetControls keeps only a weak pointer, so this member has to own the object; a temporary
    // would be gone before the first reset.
    screenControls_ = std::make_shared<ScreenControls>(*this);
    SetControls(screenControls_);
    // ShowRows, LayOutRows and the no-argument SetFilter all return early while this is false, so
    // a lobby without a template shows no rows but keeps running.
    hasTemplate_ = static_cast<bool>(roomController);
    if (!hasTemplate_) {
        Log::Error("roomController is not assigned!");
        return;
    }
    roomController->gameObject().SetActive(false);
    if (manualScrollableArea)
        manualScrollableArea->onValueChanged.Add(this, &RoomsViewManager::OnScroll);
}

void RoomsViewManager::OnDestroy() {
    if (ConnectionManager* connection = services::Connection()) {
        // Each request sent added one subscription, and each result takes one off. Those still
        // counted in waiting_ are removed here one by one, so that a late reply does not call a
        // destroyed object.
        for (; waiting_ > 0; --waiting_) connection->GetRoomsDataEvent.Remove(this, kRoomsResult);
        connection->JoinRoomRefused.Remove(this, &RoomsViewManager::JoinRefused);
    }
    if (manualScrollableArea)
        manualScrollableArea->onValueChanged.Remove(this, &RoomsViewManager::OnScroll);
}

void RoomsViewManager::JoinRefused() {
    Log::Warning("the room was not joined");
    if (LobbyApplication* application = FindLobbyApplication("JoinRefused"))
        application->SendSimpleLoader(false, "");
    if (PopupViewManager* popups = PopupViewManager::Instance())
        popups->OpenPopup(WindowType::ViewMessage, WindowState::Null, {kRoomNotJoinedMessage});
}

void RoomsViewManager::Request(RoomListRequest request) {
    if (!onRoot_) return;
    // The tab title is refreshed before the early returns below, so it changes even for a state
    // that loads no list. The size correction comes after SetText because it has to work on the
    // new text.
    if (mainTabText) {
        const PlayerHolder* player = PlayerHolder::Instance();
        mainTabText->SetText(UpperAscii(player ? player->pokerType() : std::string()));
        if (textCorrector) textCorrector->Correct();
    }
    if (request == RoomListRequest::None) return;
    ConnectionManager* connection = services::Connection();
    if (!connection) {
        Log::Warning("no connection manager: no room list");
        return;
    }
    // Subscribing comes before sending, so a result raised during the call itself is still
    // received. Two requests with no result yet leave waiting_ at 2.
    connection->GetRoomsDataEvent.Add(this, kRoomsResult);
    ++waiting_;
    switch (request) {
        case RoomListRequest::Public:
            connection->GetPublicRoomsData();
            break;
        case RoomListRequest::Private:
            connection->GetPrivateRoomsData();
            break;
        case RoomListRequest::Vip:
            connection->GetVipRoomsData();
            break;
        case RoomListRequest::Sitngo:
            connection->GetSitNGoRoomsData();
            break;
        case RoomListRequest::SpinNGo:
            connection->GetSpinNGoRoomsData();
            break;
        // Already returned above; the case is listed so that the switch names each enumerator.
        case RoomListRequest::None:
            break;
    }
}

// The handler of a list result: it takes off its own subscription, lets the three-argument
// overload build the rows, then shows them.
void RoomsViewManager::GetRoomRequest(RequestStatus status) {
    if (ConnectionManager* connection = services::Connection()) {
        connection->GetRoomsDataEvent.Remove(this, kRoomsResult);
        // The test keeps the count from going below zero when this is called with no request
        // outstanding.
        if (waiting_ > 0) --waiting_;
    }
    if (!GetRoomRequest(status, LastReply(), CurrentContext())) {
        // No list comes: the rows stay as they are, and the loader's cover goes so that the
        // player can try again or leave the lobby.
        Log::Warning("no room list: the rows shown stay");
        if (LobbyApplication* application = FindLobbyApplication("GetRoomRequest"))
            application->SendSimpleLoader(false, "");
        return;
    }
    // The rows have just been rebuilt, while order_ still points at the previous ones. ShowRows
    // has to renew it before a scroll can read it.
    ShowRows();
    if (LobbyApplication* application = FindLobbyApplication("GetRoomRequest"))
        application->SendAllDataInitEvent();
    // Comes after ShowRows, which sets the content's height, so that the top is that of the new
    // list.
    ScrollToDefault();
}

void RoomsViewManager::SetFilter() {
    if (!hasTemplate_) return;
    // The rebuild replaces the rows that order_ points into, so ShowRows must follow it directly.
    SetFilter(LastReply(), CurrentContext());
    ShowRows();
}

void RoomsViewManager::SetDefaultFilter() {
    // Passing no header resets them all, the one that was clicked included.
    SetStateToDefault(std::nullopt);
    SetFilter();
}

void RoomsViewManager::SortBuyNameUp() {
    // The reset runs before the direction is set, so that the choice made here is the one
    // SetFilter sorts by. The name header itself is left out of the reset; the other sort methods
    // follow the same pattern.
    SetStateToDefault(SortHeader::Name);
    nameFilter = NameFilter::Up;
    SetFilter();
}

void RoomsViewManager::SortBuyNameDown() {
    SetStateToDefault(SortHeader::Name);
    nameFilter = NameFilter::Down;
    SetFilter();
}

void RoomsViewManager::SortBuyBetsUp() {
    SetStateToDefault(SortHeader::Bets);
    betsFilter = BetsFilter::Up;
    SetFilter();
}

void RoomsViewManager::SortBuyBetsDown() {
    SetStateToDefault(SortHeader::Bets);
    betsFilter = BetsFilter::Down;
    SetFilter();
}

void RoomsViewManager::SortByPlayerUp() {
    SetStateToDefault(SortHeader::Player);
    playerFilter = PlayerFilter::Up;
    SetFilter();
}

void RoomsViewManager::SortByPlayerDown() {
    SetStateToDefault(SortHeader::Player);
    playerFilter = PlayerFilter::Down;
    SetFilter();
}

void RoomsViewManager::SortBuyinUp(InitBuyIn value) {
    SetStateToDefault(value == InitBuyIn::Min ? SortHeader::BuyInMin : SortHeader::BuyInMax);
    // Both buy-in columns share this one field, so sorting by the minimum and by the maximum
    // exclude each other. InitBuyIn::Max keeps the BuyInMax header and gives MaxUp.
    buyInFilter = value == InitBuyIn::Min ? BuyInFilter::MinUp : BuyInFilter::MaxUp;
    SetFilter();
}

void RoomsViewManager::SortBuyInDown(InitBuyIn value) {
    SetStateToDefault(value == InitBuyIn::Min ? SortHeader::BuyInMin : SortHeader::BuyInMax);
    buyInFilter = value == InitBuyIn::Min ? BuyInFilter::MinDown : BuyInFilter::MaxDown;
    SetFilter();
}

void RoomsViewManager::ScrollToDefault() {
    if (manualScrollableArea) manualScrollableArea->SetVerticalNormalizedPosition(1);
}

// Read from the template, and at least 1 because LayOutRows divides by it.
float RoomsViewManager::RowHeight() const {
    const RectTransform* row =
        roomController ? roomController->GetComponent<RectTransform>() : nullptr;
    return row ? std::max(1.0f, row->sizeDelta.y) : 1.0f;
}

// The content is as tall as all the rows; the row objects are laid over the part in view.
void RoomsViewManager::ShowRows() {
    if (!hasTemplate_) return;
    order_ = DisplayOrder();
    // Forces a refill: after a new sort the first visible index is often the same as before, and
    // LayOutRows would otherwise take the old contents as current.
    boundFirst_.reset();
    RectTransform* content = manualScrollableArea ? manualScrollableArea->content.Get() : nullptr;
    if (content) {
        // Only the height changes: 40 rows of 60 make 2400, the full scroll range although few row
        // objects exist.
        content->sizeDelta.y = static_cast<float>(order_.size()) * RowHeight();
        // A shorter list keeps the view inside it.
        manualScrollableArea->SetNormalizedPosition(manualScrollableArea->normalizedPosition());
    }
    // If the position call above has already raised OnScroll, the rows are bound and this returns
    // at once; otherwise this call fills them.
    LayOutRows();
}

// The position passed in is ignored; LayOutRows measures the offset from the rectangles.
void RoomsViewManager::OnScroll(engine::ui::Vec2) {
    LayOutRows();
}

void RoomsViewManager::LayOutRows() {
    if (!hasTemplate_ || !roomController) return;
    const float height = RowHeight();
    float offset = 0;  // how far the content's top lies above the view's top
    float viewHeight = 0;
    // Without a scroll area the copies go beside the template, and the view height of 0 leaves
    // room for a single row.
    engine::GameObject* parent = roomController->gameObject().parent();
    if (manualScrollableArea && manualScrollableArea->content) {
        RectTransform* content = manualScrollableArea->content.Get();
        const RectTransform* view = manualScrollableArea->viewport
                                        ? manualScrollableArea->viewport.Get()
                                        : manualScrollableArea->GetComponent<RectTransform>();
        parent = &content->gameObject();
        if (view) {
            // Clamped at 0 for when the content is pulled below the view's top; a negative offset
            // must not reach the unsigned cast.
            offset = std::max(0.0f, content->WorldRect().max().y - view->WorldRect().max().y);
            viewHeight = view->WorldRect().height;
        }
    }
    // Rounds down to the row cut by the view's top: an offset of 130 with rows of 60 gives row 2,
    // which begins at 120.
    const std::size_t first = static_cast<std::size_t>(offset / height);
    // While the first row stays the same, the objects move along with the content and need no new
    // data. An empty boundFirst_ equals no index, so a reset always passes.
    if (boundFirst_ == first) return;
    boundFirst_ = first;
    firstShown_ = first;
    // The extra row covers a view that cuts a row at both ends: a height of 300 with rows of 60
    // gives 5 + 1, so from offset 130 rows 2 to 7 span 120 to 480.
    const std::size_t inView = static_cast<std::size_t>(std::ceil(viewHeight / height)) + 1;
    // The inner min keeps the unsigned subtraction from wrapping: with 10 rows, first 7 leaves 3
    // to show and first 12 leaves 0.
    const std::size_t wanted = std::min(inView, order_.size() - std::min(first, order_.size()));
    // Copies are added when the view needs more and are kept for reuse; the surplus is hidden
    // below, not destroyed.
    while (shownRows_.size() < wanted) {
        engine::GameObject* copy = engine::ui::Clone(roomController->gameObject(), parent);
        RoomDataController* row = copy ? copy->GetComponent<RoomDataController>() : nullptr;
        if (!row) {
            Log::Error("the row template cannot be copied");
            // Turns row display off for good, since only Start sets the flag, so a broken template
            // is not cloned again on each scroll.
            hasTemplate_ = false;
            return;
        }
        shownRows_.emplace_back(row);
    }
    for (std::size_t slot = 0; slot < shownRows_.size(); ++slot) {
        RoomDataController* row = shownRows_[slot].Get();
        if (!row) continue;
        const bool used = slot < wanted;
        if (used) {
            // In range because slot is below `wanted`, which was capped by the rows left after
            // `first`.
            const RoomRow& data = *order_[first + slot];
            row->Show(data, currentState);
            if (auto* place = row->GetComponent<RectTransform>())
                PlaceRow(*place, first + slot, height);
        }
        // A copy may start inactive like its template, so this is what makes it visible. SetActive
        // is called only on a change, which spares rows that stay in view.
        if (row->gameObject().activeSelf() != used) row->gameObject().SetActive(used);
    }
}

}  // namespace lobby
