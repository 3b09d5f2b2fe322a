#pragma once

#include <cstddef>

#include "core/Provider.h"
#include "net/ConnectionManager.h"
#include "social/ProfileController.h"
#include "social/ProfilePage.h"
#include "table/RoomGameManager.h"
#include "table/UserViewController.h"

// The development server's starter table as the road tests watch it, and the profile window that
// a tap on one of its seats opens. Header only, like ClientRoad.h: the test executables that
// include it link the client.
namespace testsupport {

// The starter table: three computer players.
inline constexpr const char* kStarterRoom = "101";
// The dealer's computer players have ids from this one on.
inline constexpr int kFirstComputerPlayerId = 900001;

// Asks to watch the starter table without taking a seat.
inline void WatchStarterTable() {
    Provider::Instance()->ConnectionManager()->GetJoinRoom(kStarterRoom, "", "poker");
}

// The shown seat of a computer player at the table (the own player is never one), or null.
inline UserViewController* ComputerPlayerSeat() {
    RoomGameManager* table = RoomGameManager::Instance();
    for (std::size_t slot = 0; table && slot < table->placesGame.size(); ++slot) {
        UserViewController* view = table->ViewOfSlot(static_cast<int>(slot));
        if (view && view->userId >= kFirstComputerPlayerId &&
            view->gameObject().activeInHierarchy())
            return view;
    }
    return nullptr;
}

// The profile page of an open profile window, once it has filled itself; null before.
inline Profile_Page* FilledProfilePage() {
    Profile_Page* page = Profile_Page::Instance();
    return ProfileController::Instance() && page && !page->profileName.empty() ? page : nullptr;
}

}  // namespace testsupport
