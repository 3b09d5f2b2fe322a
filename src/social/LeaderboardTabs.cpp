/*
 * Drives the tabs of the live leaderboard. A click blanks the list and passes its tab to the
 * switcher, which waits for the end of the frame, has the board load a newly chosen tab and then
 * sets the toggles. The club tab is handled apart from this: its visibility comes from the held
 * player data at the start and afterwards from the connection's join and leave answers.
 */
#include "social/LeaderboardTabs.h"

#include "core/Services.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Toggle.h"
#include "social/LeaderBoardController.h"
#include "social/LeaderboardFrame.h"
#include "social/LeaderboardList.h"
#include "ui/PopupViewManager.h"

void LeaderboardTabs::Click() {
    // A missing list only skips the blanking; the tab is still sent on.
    if (LeaderboardList* list = userList.Get()) {
        list->ToStartPosition();
        for (const auto& frame : list->Frames()) {
            if (!frame) continue;
            frame->SetDefault();
            if (frame->photo) frame->photo->SetTag("Untagged");
        }
    }
    if (switcher) switcher->SendButton(myName);
}

void LeaderboardTopButtonController::Start() {
    // Friends is the fallback when there is no popup manager to name a start tab.
    TabLeaderboardName tab = TabLeaderboardName::FriendsTop;
    if (auto* popups = PopupViewManager::Instance()) {
        tab = popups->startLeaderboardPage;
        // A start tab named by an opener is used once.
        popups->startLeaderboardPage = TabLeaderboardName::FriendsTop;
    }
    SendButton(tab);
}

void LeaderboardTopButtonController::SendButton(TabLeaderboardName tab) {
    StartCoroutine(WaitAndSend(tab), "WaitAndSend");
}

engine::Task LeaderboardTopButtonController::WaitAndSend(TabLeaderboardName tab) {
    co_await engine::EndOfFrame();
    // A tab outside these four loads nothing here, but still becomes currentTab below.
    const bool loads = tab == TabLeaderboardName::FriendsTop ||
                       tab == TabLeaderboardName::CountryTop ||
                       tab == TabLeaderboardName::WorldTop || tab == TabLeaderboardName::Invite;
    // currentTab is read after the wait, so a repeated send of one tab loads nothing once the
    // first has run. It starts as ClubTop, which lets the friends tab load on the first send.
    if (currentTab != tab && loads)
        if (LeaderBoardController* controller = board.Get()) controller->LoadTabData(tab);
    SendButtonState(tab);
}

void LeaderboardTopButtonController::SendButtonState(TabLeaderboardName tab) {
    engine::ui::Toggle* shown = tab == TabLeaderboardName::WorldTop     ? world.Get()
                                : tab == TabLeaderboardName::CountryTop ? country.Get()
                                : tab == TabLeaderboardName::FriendsTop ? friends.Get()
                                                                        : nullptr;
    // A tab without a toggle of its own, such as Invite, leaves the three as they are. The setter
    // without notification keeps this update from acting like a new choice by the player.
    if (shown)
        for (const auto& toggle : {friends, country, world})
            if (toggle) toggle->SetIsOnWithoutNotify(toggle.Get() == shown);
    currentTab = tab;
}

void DisableLeaderboardTab::Start() {
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    // Missing player data counts as being in no club, which hides the tab.
    const bool inClub = directory && directory->userData && directory->userData->club;
    if (leaderboardTab) leaderboardTab->SetActive(inClub);
}

void DisableLeaderboardTab::ClubJoined(bool success) {
    if (success && leaderboardTab) leaderboardTab->SetActive(true);
}

void DisableLeaderboardTab::ClubLeft(bool success) {
    if (!success) return;
    if (leaderboardTab) leaderboardTab->SetActive(false);
    // The board may be showing the club whose tab has just gone, so it is sent back to friends.
    if (LeaderBoardController* controller = board.Get()) controller->ResetToFriendsState();
}

void DisableLeaderboardTab::OnEnable() {
    // Paired with OnDisable: each handler added here is removed there, so the connection calls
    // this component only while it is enabled.
    if (ConnectionManager* connection = services::Connection()) {
        connection->OnJoinClub.Add(this, &DisableLeaderboardTab::Joined);
        connection->OnClubLeave.Add(this, &DisableLeaderboardTab::Left);
    }
}

void DisableLeaderboardTab::OnDisable() {
    if (ConnectionManager* connection = services::Connection()) {
        connection->OnJoinClub.Remove(this, &DisableLeaderboardTab::Joined);
        connection->OnClubLeave.Remove(this, &DisableLeaderboardTab::Left);
    }
}
