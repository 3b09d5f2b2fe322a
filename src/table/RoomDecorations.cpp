/*
 * Dresses the table with a background and the older header. The background is chosen once, after
 * the start; the header is filled once from the own player's record, and its chips then follow the
 * balance event while the component is enabled. The drop-down keeps no flag of its own: whether it
 * is open is read from the pictures that opening and closing switch. The registration at the end
 * ties these members to the names used in a layout.
 */
#include "table/RoomDecorations.h"

#include "core/EventManager.h"
#include "core/Helper.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "ui/DataLoadManager.h"

namespace {

// Null without a holder or a user record. The result points into the holder's record, so it is for
// immediate use and not for keeping.
const UserInfo* Own(const TableContext& context) {
    const PlayerHolder* holder = context.Holder();
    return holder && holder->userInfo() ? &*holder->userInfo() : nullptr;
}

}  // namespace

// ---- background ---------------------------------------------------------------------------------

engine::GameObject* ChangeRoomBackground::Choose() const {
    // The VIP question comes first, so at a VIP table the game type plays no part.
    if (context().RoomKind() == CurrentRoom::Vip)
        return context().IsAllInRoom() ? allInBg.Get() : vipBg.Get();
    const RoomInfo* info = context().Room();
    // Without room data this is false and the tournament background is chosen.
    const bool poker = info && info->gameType == "QZ_POKER";
    return poker ? currentBg.Get() : sitnGoBg.Get();
}

void ChangeRoomBackground::Start() {
    StartCoroutine(ShowWhenRoomIsKnown(), "ShowWhenRoomIsKnown");
}

engine::Task ChangeRoomBackground::ShowWhenRoomIsKnown() {
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    // Only switches one on; that a single background shows rests on all four being hidden in the
    // layout.
    if (engine::GameObject* background = Choose()) background->SetActive(true);
}

// ---- header -------------------------------------------------------------------------------------

void RoomUI::OnEnable() {
    if (EventManager* bus = context().Bus()) {
        bus->OnUpdateBalance.Add(this, &RoomUI::ShowChips);
        subscribed_ = true;
    }
}

// Removes only what OnEnable added. The flag is cleared even if the bus has gone, so the next
// enabling starts afresh.
void RoomUI::OnDisable() {
    if (!subscribed_) return;
    if (EventManager* bus = context().Bus()) bus->OnUpdateBalance.Remove(this, &RoomUI::ShowChips);
    subscribed_ = false;
}

void RoomUI::Start() {
    const UserInfo* own = Own(context());
    // Without an own record the header keeps its layout texts, and the chips wait for the first
    // balance event.
    if (!own) return;
    // The event reports later changes only, so the first amount has to be set here.
    ShowChips(own->balance);
    if (playerName) playerName->SetText(own->userName);
    if (playerLevel) playerLevel->SetText(std::to_string(own->level));
    if (DataLoadManager* loader = context().Loader(); loader && playerPhoto)
        StartCoroutine(loader->LoadPhoto(own->photo, playerPhoto), "LoadPhoto");
}

void RoomUI::ShowChips(const Decimal& amount) {
    const Helper* helper = context().Formatter();
    if (!playerChips || !helper) return;
    playerChips->SetText(helper->ConvertMoney(amount, 0, false));
}

// Reads the picture on lobbyButton itself, not those of its children. That object therefore needs
// a graphic; with none the menu reads as closed at every tap.
bool RoomUI::DropMenuOpen() const {
    const engine::ui::Graphic* own =
        lobbyButton ? lobbyButton->GetComponent<engine::ui::Graphic>() : nullptr;
    return own && own->enabled();
}

void RoomUI::dropmenuButton_OnClick() {
    if (DropMenuOpen()) {
        CloseDropMenu();
        return;
    }
    // The entries are created first, because showing enables the pictures of all children present
    // at that moment, the new entries included.
    CreateDropMenu();
    ShowDropMenu();
}

void RoomUI::CreateDropMenu() {
    if (!buttonPrefab || !lobbyButton) return;
    for (int i = 0; i < testbuttons; ++i) {
        engine::GameObject* entry = engine::ui::Clone(*buttonPrefab, lobbyButton.Get());
        if (!entry) return;
        entry->SetActive(true);
        const auto texts = entry->GetComponentsInChildren<engine::ui::Text>(true);
        if (!texts.empty()) texts.front()->SetText("New button");
        // Each entry one row (42 units) below the one before, from where the template sits.
        if (auto* rect = engine::ui::RectOf(*entry)) {
            // For a template at y = -10 the entries land at -10, -52 and -94; x is set to 0
            // whatever the template has.
            const engine::ui::Vec2 at = rect->LocalPosition();
            rect->SetLocalPosition({0, at.y - 42.0f * static_cast<float>(i)});
        }
        // Remembered so that closing can destroy exactly these entries and leave the other
        // children alone.
        dropMenuButtons.emplace_back(entry);
    }
}

// Switches the graphics and not the objects, inactive children included, so the objects keep their
// own active flags.
void RoomUI::SetPictures(bool shown) {
    if (!lobbyButton) return;
    for (engine::ui::Graphic* picture :
         lobbyButton->GetComponentsInChildren<engine::ui::Graphic>(true))
        picture->SetEnabled(shown);
}

void RoomUI::ShowDropMenu() {
    SetPictures(true);
}

void RoomUI::CloseDropMenu() {
    for (engine::Ref<engine::GameObject>& entry : dropMenuButtons)
        if (engine::GameObject* object = entry.Get()) world().Destroy(*object);
    // Emptied with the entries, so a second close finds nothing to destroy and the next opening
    // starts from an empty list.
    dropMenuButtons.clear();
    SetPictures(false);
}

// The strings are the names a layout uses for the components, fields and handler. Renaming a
// member leaves them valid; changing a string needs the same change in the layouts.
void RegisterRoomDecorations() {
    using engine::ui::ComponentRegistry;
    ComponentRegistry::Register<ChangeRoomBackground>("ChangeRoomBackground", [](auto& b) {
        b.Field("currentBg", &ChangeRoomBackground::currentBg);
        b.Field("vipBg", &ChangeRoomBackground::vipBg);
        b.Field("allInBg", &ChangeRoomBackground::allInBg);
        b.Field("sitnGoBg", &ChangeRoomBackground::sitnGoBg);
    });
    ComponentRegistry::Register<RoomUI>("RoomUI", [](auto& b) {
        b.Field("playerChips", &RoomUI::playerChips);
        b.Field("playerName", &RoomUI::playerName);
        b.Field("playerLevel", &RoomUI::playerLevel);
        b.Field("playerPhoto", &RoomUI::playerPhoto);
        b.Field("dropmenuButton", &RoomUI::dropmenuButton);
        b.Field("lobbyButton", &RoomUI::lobbyButton);
        b.Field("buttonPrefab", &RoomUI::buttonPrefab);
        b.Field("testbuttons", &RoomUI::testbuttons);
        b.Handler("dropmenuButton_OnClick", &RoomUI::dropmenuButton_OnClick);
    });
    ComponentRegistry::Register<BlockUserGift>(
        "BlockUserGift", [](auto& b) { b.Field("toggle", &BlockUserGift::toggle); });
}
