/*
 * Turns a press of a start screen button into its action. The other cases act at once, while Play
 * Now runs in steps across later events: PlayNow subscribes to the room list and asks for it,
 * GetRoomRequest picks a room from the answer, and JoinChosenRoom subscribes to the join's outcome
 * and sends the request. Two flags record which answer is awaited; each is set along with its
 * subscriptions and cleared with them by its own Stop method. Once the loader is up, failures end
 * in GiveUp, which takes it down and shows a message.
 */
#include "application/StartScreenButton.h"

#include "application/ApplicationManager.h"
#include "core/Services.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "lobby/PlayNowChoice.h"
#include "net/ConnectionManager.h"
#include "ui/BuyChipsPage.h"
#include "ui/PopupViewManager.h"

using engine::Log;

namespace {

// Null until the configuration and its levels are there. The pointer is borrowed from the
// configuration, so it is looked up for each choice and not kept.
const config::Levels* LevelTable() {
    const ConfigurationData* config = ConfigurationData::Instance();
    const auto& loaded = config ? config->pokerConfiguration : nullptr;
    return loaded ? loaded->levels.get() : nullptr;
}

}  // namespace

void StartScreenButton::Click() {
    ApplicationManager* application = services::Application();
    if (!application) {
        Log::Error("no application controller");
        return;
    }
    switch (initButton) {
        case InitButton::TexasHoldemTable:
            // The room kind is set before the lobby, so whatever SetLobby runs already sees
            // Public.
            application->currentRoom = CurrentRoom::Public;
            application->SetLobby("texas");
            break;
        case InitButton::OmahaHoldemTable:
            application->currentRoom = CurrentRoom::Public;
            application->SetLobby("omaha");
            break;
        case InitButton::PlayNow:
            PlayNow(*application);
            break;
        case InitButton::SitnGo:
            application->currentRoom = CurrentRoom::SitnGo;
            break;
        case InitButton::BuyChips:
            OpenBuyChipsPage(world());
            break;
        case InitButton::Jackpot:
            if (PopupViewManager* popups = PopupViewManager::Instance())
                popups->OpenPopup(WindowType::Jackpot);
            break;
        case InitButton::Leaderboard:
            application->SendLeaderBoard(true);
            break;
    }
}

void StartScreenButton::PlayNow(ApplicationManager& application) {
    // Either flag means an earlier press is still under way; going on would subscribe the same
    // handler twice and send a second request.
    if (waitingForRooms_ || waitingForJoin_) return;
    ConnectionManager* connection = services::Connection();
    if (!connection) {
        Log::Error("no connection manager");
        return;
    }
    // The loader goes up only after the connection check, so the returns above have nothing to
    // take down; from here on a failure has to go through GiveUp.
    application.SendSimpleLoader(true, "LOADING");
    application.currentRoom = CurrentRoom::Public;
    // Before the game-server login the list is not asked for, and no answer would come.
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    if (!directory || !directory->pokerUser) {
        GiveUp(kNoListMessage);
        return;
    }
    waitingForRooms_ = true;
    // The handler is added before the request, so an answer raised inside the call is not missed.
    // The flag is set even earlier because StopWaiting does nothing while it is false.
    connection->GetRoomsDataEvent.Add(this, &StartScreenButton::GetRoomRequest);
    connection->GetPublicRoomsData();
}

void StartScreenButton::GetRoomRequest(RequestStatus status) {
    // Unsubscribing first makes one press take one answer: a later list event, raised for someone
    // else's request, cannot start another join from here.
    StopWaiting();
    if (status != RequestStatus::Done) {
        GiveUp(kNoListMessage);
        return;
    }
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    const PlayerHolder* player = PlayerHolder::Instance();
    // Done alone does not prove that the data is there, and both the room list and the player's
    // info are dereferenced below.
    if (!directory || !directory->rooms || !player || !player->info) {
        GiveUp(kNoListMessage);
        return;
    }
    const std::vector<PocketRoom>& rooms = directory->rooms->rooms;
    const lobby::PlayNowPlayer who{player->info->balance, player->info->level, LevelTable()};
    // The result is an index into `rooms`, or nothing when no room fits: with three rooms, a
    // result of 2 joins the last one.
    const std::optional<std::size_t> chosen = lobby::ChoosePlayNowRoom(rooms, who, random);
    if (!chosen) {
        GiveUp(kNoRoomMessage);
        return;
    }
    JoinChosenRoom(rooms[*chosen]);
}

void StartScreenButton::JoinChosenRoom(const PocketRoom& room) {
    ApplicationManager* application = services::Application();
    ConnectionManager* connection = services::Connection();
    if (!application || !connection) {
        GiveUp(kNoJoinMessage);
        return;
    }
    // Listening before the request: a join that cannot be sent ends at once.
    waitingForJoin_ = true;
    connection->JoinRoomEvent.Add(this, &StartScreenButton::JoinRoomResult);
    connection->JoinRoomRefused.Add(this, &StartScreenButton::JoinRefused);
    // After a true result the flag and the loader stay as they are, and one of the two handlers
    // ends the wait.
    if (application->PutInRoom(room.roomId, room.minBuyIn, "", "poker")) return;
    StopWaitingForJoin();
    GiveUp(kNoJoinMessage);
}

void StartScreenButton::JoinRoomResult(RequestStatus status) {
    // Call is not an outcome, so the handlers stay for the one that follows. Done ends the wait
    // without a message and leaves the loader alone.
    if (status == RequestStatus::Call) return;
    StopWaitingForJoin();
    if (status != RequestStatus::Done) GiveUp(kNoJoinMessage);
}

void StartScreenButton::JoinRefused() {
    StopWaitingForJoin();
    GiveUp(kNoJoinMessage);
}

void StartScreenButton::StopWaiting() {
    // The flag lets both the answer and OnDestroy come here: the second call finds nothing to
    // remove. It is cleared even when the connection is already gone.
    if (!waitingForRooms_) return;
    waitingForRooms_ = false;
    if (ConnectionManager* connection = services::Connection())
        connection->GetRoomsDataEvent.Remove(this, &StartScreenButton::GetRoomRequest);
}

void StartScreenButton::StopWaitingForJoin() {
    if (!waitingForJoin_) return;
    waitingForJoin_ = false;
    if (ConnectionManager* connection = services::Connection()) {
        // The two subscriptions share one flag and go together, so whichever outcome comes first
        // also silences the other.
        connection->JoinRoomEvent.Remove(this, &StartScreenButton::JoinRoomResult);
        connection->JoinRoomRefused.Remove(this, &StartScreenButton::JoinRefused);
    }
}

// Does not touch the waiting flags: a caller that is waiting must stop its wait first, or the next
// press would be ignored.
void StartScreenButton::GiveUp(const char* message) {
    Log::Warning(message);
    if (ApplicationManager* application = services::Application())
        application->SendSimpleLoader(false, "");
    if (PopupViewManager* popups = PopupViewManager::Instance())
        popups->OpenPopup(WindowType::ViewMessage, WindowState::Null, {message});
}

// A button destroyed in mid-wait takes its handlers off the connection's events, so that a late
// answer finds nothing to call here.
void StartScreenButton::OnDestroy() {
    StopWaiting();
    StopWaitingForJoin();
}
