/*
 * Switches the profile window's tabs and keeps the viewed profile's data current. InitMessage
 * opens the first tab through InitPage, the same path that tab clicks take, so _currentPage tells
 * the next switch what to hide. The event handlers change the profile inside PlayerHolder and draw
 * nothing; Profile_Page draws from that same data. ViewedInfo filters the events by player, and
 * the subscriptions last from OnEnable to OnDisable.
 */
#include "social/ProfileController.h"

#include <charconv>

#include "core/EventManager.h"
#include "core/Services.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "net/ConnectionManager.h"
#include "social/ProfilePage.h"
#include "ui/PopupViewManager.h"

using engine::Log;

namespace {

// The viewed profile's player record, when its id reads as `userId`.
CurrentUserInfo* ViewedInfo(const std::string& userId) {
    PlayerHolder* player = PlayerHolder::Instance();
    if (!player || !player->userProfile || !player->userProfile->info) return nullptr;
    CurrentUserInfo& info = *player->userProfile->info;
    // Ids are compared as text: "42" matches 42, while "042" or a text that is no number matches
    // nothing.
    return std::to_string(info.id) == userId ? &info : nullptr;
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

engine::GameObject* ProfileController::RootOf(ProfilePage page) const {
    switch (page) {
        case ProfilePage::Profile:
            // This tab is held as a component, so its object is the root. The reference is tested
            // first, because gameObject() needs a live component.
            return _profile ? &_profile->gameObject() : nullptr;
        case ProfilePage::Gifts:
            return _gifts.Get();
        case ProfilePage::Achievement:
            return _achements.Get();
        case ProfilePage::Combinations:
            return _combinations.Get();
        case ProfilePage::Buddy:
            return _buddy.Get();
    }
    return nullptr;
}

engine::ui::Toggle* ProfileController::ToggleOf(ProfilePage page) const {
    switch (page) {
        case ProfilePage::Profile:
            return ProfileToggle.Get();
        case ProfilePage::Gifts:
            return GiftToggle.Get();
        case ProfilePage::Achievement:
            return AchievementToggle.Get();
        case ProfilePage::Combinations:
            return CombinationsToggle.Get();
        case ProfilePage::Buddy:
            return BuddiesToggle.Get();
    }
    return nullptr;
}

void ProfileController::InitPage(ProfilePage page) {
    switch (page) {
        case ProfilePage::Profile:
        case ProfilePage::Gifts:
        case ProfilePage::Achievement:
        case ProfilePage::Combinations:
        case ProfilePage::Buddy:
            break;
        // An enum variable can hold a number outside its named values, for instance after a cast.
        // Checking before any tab is hidden keeps the current one on screen.
        default:
            Log::Warning("no profile tab " + std::to_string(static_cast<int>(page)));
            return;
    }
    // Hide first, then show: in the other order, choosing the tab that is already open would leave
    // it hidden.
    SetShown(_currentPage.Get(), false);
    engine::GameObject* root = RootOf(page);
    SetShown(root, true);
    // The tab headers are one group: the tab's own is on, the others go off.
    for (ProfilePage other : {ProfilePage::Profile, ProfilePage::Gifts, ProfilePage::Achievement,
                              ProfilePage::Combinations, ProfilePage::Buddy})
        if (engine::ui::Toggle* toggle = ToggleOf(other); toggle && other != page)
            toggle->SetIsOnWithoutNotify(false);
    if (engine::ui::Toggle* toggle = ToggleOf(page)) toggle->SetIsOn(true);
    // This is null when the layout has no root for the tab; the next switch then has nothing to
    // hide.
    _currentPage = root;
}

void ProfileController::InitMessage(WindowState state, const std::vector<std::string>&) {
    const PopupViewManager* popups = PopupViewManager::Instance();
    // The opener chose the tab before the window appeared; without a popup manager the profile tab
    // is used.
    InitPage(popups ? popups->profilePage : ProfilePage::Profile);
    if (state != WindowState::Profile_Player && state != WindowState::ProFile) return;
    if (!_profile) return;
    SetShown(_profile->buyVipSelfButton.Get(), false);
    if (state != WindowState::Profile_Player) return;
    const PlayerHolder* player = PlayerHolder::Instance();
    // A missing profile counts as having no VIP, so the button is shown in that case.
    const bool hasVip = player && player->userProfile && player->userProfile->info &&
                        player->userProfile->info->vip > 0;
    SetShown(_profile->buyVipUsersButton.Get(), !hasVip);
}

void ProfileController::Start() {
    if (textCorrector) textCorrector->Correct();
}

void ProfileController::OnEnable() {
    EventManager* events = services::Bus();
    if (!events) return;
    // Each Add needs the matching Remove in OnDisable, with the same object and method. Otherwise
    // a disabled window could still get events, and a second enable could count a balance change
    // twice.
    events->OnUserBalanceUpdate.Add(this, &ProfileController::OnUserBalanceUpdate);
    events->OnUserVipUpdate.Add(this, &ProfileController::OnUserVipUpdate);
    events->OnBuddyStateUpdate.Add(this, &ProfileController::OnBuddyStateUpdate);
}

void ProfileController::OnDisable() {
    EventManager* events = services::Bus();
    if (!events) return;
    events->OnUserBalanceUpdate.Remove(this, &ProfileController::OnUserBalanceUpdate);
    events->OnUserVipUpdate.Remove(this, &ProfileController::OnUserVipUpdate);
    events->OnBuddyStateUpdate.Remove(this, &ProfileController::OnBuddyStateUpdate);
}

void ProfileController::OnUserBalanceUpdate(const std::string& userId, const Decimal& amount) {
    // The amount is the change, not the new total: a balance of 500 and an amount of -200 leave
    // 300.
    if (CurrentUserInfo* info = ViewedInfo(userId)) info->balance = info->balance + amount;
}

void ProfileController::OnUserVipUpdate(const std::string& userId, const std::string& vipStatus) {
    CurrentUserInfo* info = ViewedInfo(userId);
    if (!info) return;
    int vip = 0;
    const char* last = vipStatus.data() + vipStatus.size();
    const auto [end, error] = std::from_chars(vipStatus.data(), last, vip);
    // from_chars stops at the first character it cannot use, so the end is checked too. "3" gives
    // 3; "3x" stops after the 3 and is dropped; an empty or overflowing text reports an error. The
    // stored level is written only after both checks.
    if (error != std::errc{} || end != last) {
        Log::Warning("a VIP status that is no whole number: \"" + vipStatus + "\"");
        return;
    }
    info->vip = vip;
}

void ProfileController::OnBuddyStateUpdate(const std::string& playerId, const std::string&,
                                           bool add) {
    if (!ViewedInfo(playerId)) return;
    // The non-null result above has already proved that the holder and its viewed profile exist,
    // so they are used here without another test.
    PlayerHolder::Instance()->userProfile->buddy = add;
}

void ProfileButton::Click() {
    ProfileController* window = nullptr;
    // Climbs from the button's own object to the nearest one that carries a ProfileController, so
    // the button needs no layout reference to its window.
    for (engine::GameObject* at = &gameObject(); at && !window; at = at->parent())
        window = at->GetComponent<ProfileController>();
    if (!window) {
        Log::Warning("a profile tab outside a profile window");
        return;
    }
    window->InitPage(profilePage);
}

void OpenProfile::Click() {
    // Set before the request, because InitMessage reads it when the window opens; otherwise the
    // tab last asked for would come up.
    if (PopupViewManager* popups = PopupViewManager::Instance())
        popups->profilePage = ProfilePage::Profile;
    if (ConnectionManager* connection = services::Connection()) connection->GetProfile();
}
