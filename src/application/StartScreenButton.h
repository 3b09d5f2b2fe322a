#pragma once

#include <random>

#include "core/RequestStatus.h"
#include "engine/object/Component.h"
#include "lobby/RoomDataController.h"
#include "ui/widgets/CustomButton.h"

class ApplicationManager;
struct PocketRoom;

// One of the start screen's big buttons; the layout sets which. Texas and Omaha open their lobby,
// Sit'n'Go chooses the tournament room kind, buy chips opens the chips shop (once the store is
// ready), jackpot opens the jackpot window, and Play Now joins a room that suits the player's
// level and balance, with the room's minimum buy-in.
//
// A press comes from the button control of its object, or from the touch helpers that click the
// custom button under a finger.
//
// Play Now asks for the public room list behind the small loader and waits for the one answer,
// then for the join of the room it chose; a press while it waits changes nothing. When the list
// cannot be loaded, no room fits or the join does not go through, the loader goes and a message
// says so.
class StartScreenButton : public engine::Component, public ICustomButton {
  public:
    enum class InitButton : int {
        TexasHoldemTable = 0,
        PlayNow = 1,
        SitnGo = 2,
        BuyChips = 3,
        Leaderboard = 4,
        OmahaHoldemTable = 5,
        Jackpot = 6,
    };

    static constexpr const char* kNoRoomMessage = "NO ROOM FITS YOU RIGHT NOW, PLEASE TRY LATER";
    static constexpr const char* kNoListMessage = "THE ROOMS COULD NOT BE LOADED, PLEASE TRY AGAIN";
    static constexpr const char* kNoJoinMessage = lobby::kRoomNotJoinedMessage;

    InitButton initButton = InitButton::TexasHoldemTable;
    // Draws Play Now's room among the fitting ones.
    std::mt19937 random{std::random_device{}()};

    // The press, from the button of its object or a tap helper.
    void Click() override;
    // Play Now's continuation: the room list's answer.
    void GetRoomRequest(RequestStatus status);
    // Play Now's join of the room it chose: Done builds the room screen; Error and a refusal
    // (JoinRefused) give up.
    void JoinRoomResult(RequestStatus status);
    void JoinRefused();
    // Play Now has asked for the room list and waits for its answer.
    bool WaitingForRooms() const { return waitingForRooms_; }
    // Play Now has asked to join the room it chose and waits for the outcome.
    bool WaitingForJoin() const { return waitingForJoin_; }

  protected:
    void OnDestroy() override;

  private:
    void PlayNow(ApplicationManager& application);
    void JoinChosenRoom(const PocketRoom& room);
    void StopWaiting();
    void StopWaitingForJoin();
    void GiveUp(const char* message);

    bool waitingForRooms_ = false;
    bool waitingForJoin_ = false;
};
