// The bar's four states as the player's seat and the waiting list make them, the transitions
// between them, the items' taps, the own turn's block of the menu and the Spin'n'Go start's pause
// of Stop and Exit.
#include <gtest/gtest.h>

#include "BarFixture.h"
#include "engine/prefs/Prefs.h"

namespace {

using bartest::BarFixture;
using roomtest::kOwnId;
using State = RightUIController::State;

// The game state when the bar is set up, and what the player then sees.
struct SetUpCase {
    // This text is the label of the case and also the source of its test name.
    const char* what;
    int freePlaces;
    UserState own;
    int waitingListCount;
    int waitingListPosition;
    CurrentRoom room;
    // The round matters at tournaments: with places free, Play is offered at END_GAME and held
    // back while a hand runs.
    const char* round;
    State state;
    // The items in bar order with single blanks between them, exactly as Shown() puts them
    // together.
    const char* shown;
    bool chat;
    // A "-" in either label means that it is hidden, whatever text it may hold.
    const char* waitingLabel;
    const char* positionLabel;
};

class BarSetUpTest : public BarFixture, public ::testing::WithParamInterface<SetUpCase> {};

// The game state, the player's own state and the kind of room are all written before Build(),
// because the bar is set up from what is held at that moment.
TEST_P(BarSetUpTest, TheBarShowsWhatTheSeatAndTheListAllow) {
    const SetUpCase& c = GetParam();
    GameInfo& game = *Holder().gameInfo;
    game.freePlaces = c.freePlaces;
    game.waitingListCount = c.waitingListCount;
    game.waitingListPosition = c.waitingListPosition;
    game.round = c.round;
    Holder().userState = c.own;
    application->currentRoom = c.room;
    Build();
    EXPECT_EQ(controller->state, c.state);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(chatButton->activeSelf(), c.chat);
    EXPECT_EQ(Label(labels->waitingPlayers), c.waitingLabel);
    EXPECT_EQ(Label(labels->yourPosition), c.positionLabel);
}

// Being seated comes first: a player who has folded or has no chips still gets Stop and the chat.
// For a watcher at a full table the list position decides, 0 offering JoinWL and 2 giving LeaveWL
// with his position. A full tournament has no list and stays in the default state.
INSTANTIATE_TEST_SUITE_P(
    States, BarSetUpTest,
    ::testing::Values(
        SetUpCase{"a free seat", 3, UserState::Room, 0, 0, CurrentRoom::Public, "FLOP",
                  State::Default, "OpenMenu Exit Play", false, "-", "-"},
        SetUpCase{"a Sit'n'Go hand running", 3, UserState::Room, 0, 0, CurrentRoom::SitnGo, "FLOP",
                  State::Default, "OpenMenu Exit", false, "-", "-"},
        SetUpCase{"a Sit'n'Go between hands", 3, UserState::Room, 0, 0, CurrentRoom::SpinNGo,
                  "END_GAME", State::Default, "OpenMenu Exit Play", false, "-", "-"},
        SetUpCase{"a full table", 0, UserState::Room, 2, 0, CurrentRoom::Public, "FLOP",
                  State::WaitList, "OpenMenu Exit JoinWL", false, "WAITING PLAYERS: 2", "-"},
        SetUpCase{"a full table, on the list", 0, UserState::Room, 3, 2, CurrentRoom::Vip, "FLOP",
                  State::InWaitList, "OpenMenu Exit LeaveWL", false, "WAITING PLAYERS: 3",
                  "YOUR POSITION: 2"},
        SetUpCase{"a full Sit'n'Go", 0, UserState::Room, 0, 0, CurrentRoom::SitnGo, "FLOP",
                  State::Default, "OpenMenu Exit", false, "-", "-"},
        SetUpCase{"seated at a full table", 0, UserState::Play, 2, 0, CurrentRoom::Public, "FLOP",
                  State::Play, "OpenMenu Exit Stop", true, "-", "-"},
        SetUpCase{"seated, folded", 2, UserState::Fold, 0, 0, CurrentRoom::Public, "FLOP",
                  State::Play, "OpenMenu Exit Stop", true, "-", "-"},
        SetUpCase{"seated without chips", 2, UserState::NoMoney, 0, 0, CurrentRoom::Public,
                  "END_GAME", State::Play, "OpenMenu Exit Stop", true, "-", "-"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the rest is dropped: "a
        // free seat" becomes "afreeseat". Two labels that differ in punctuation or blanks alone
        // would give the same name and clash.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

class ButtonBarTest : public BarFixture {
  protected:
    // Watching a table of three, with `taken` players seated and `waiting` on the list.
    void Watch(int taken, int waiting = 0, int position = 0) {
        Holder().roomInfo->maxPlaces = 3;
        // The players get ids from 900001 and places from 0, so Watch(3) seats 900001 to 900003
        // and leaves no place free.
        for (int i = 0; i < taken; ++i) Seat(i, 900001 + i, 1500);
        GameInfo& game = *Holder().gameInfo;
        game.freePlaces = 3 - taken;
        game.waitingListCount = waiting;
        game.waitingListPosition = position;
        game.round = "FLOP";
        // Build() comes last because it reads the values set above.
        Build();
    }

    void Leave(int playerId) {
        LeaveRoomEventObject leave;
        leave.playerId = playerId;
        // The handler takes the leave in before the bus announces it, so the listeners hear of it
        // when the handler has dealt with it.
        handler->SetLeaveRoom(leave);
        Bus().SendLeaveUser();
    }

    // The seat of another player taken, as the room handler and the seats report it.
    void SitIn(int playerId) {
        // The player joins the list before the event goes out, so a listener that looks through
        // the players finds him. The number of free places is left as Watch() set it.
        RoomUser user;
        user.id = playerId;
        user.state = RoomUser::State{{}, "", "player"};
        Holder().gameInfo->players.push_back(user);
        Bus().SendSitInUser(playerId);
    }
};

TEST_F(ButtonBarTest, TheBarIsHiddenUntilTheRoomIsShown) {
    // Without the room shown, the bar exists and is set up but is inactive and takes no input.
    // ShowRoom() alone changes that.
    Build(false);
    EXPECT_FALSE(bar->isActive());
    EXPECT_FALSE(view->interactable);
    Bus().ShowRoom();
    EXPECT_TRUE(bar->isActive());
    EXPECT_TRUE(view->blocksRaycasts);
}

TEST_F(ButtonBarTest, AFreedSeatBringsBackPlayOnlyToAPlayerOfferedTheList) {
    Watch(3);
    ASSERT_EQ(controller->state, State::WaitList);
    // One of three places becomes free, which ends the offer of the list: the state goes back to
    // the default one, Play replaces JoinWL and the label disappears.
    Leave(900001);
    EXPECT_EQ(controller->state, State::Default);
    EXPECT_EQ(Shown(), "OpenMenu Exit Play");
    EXPECT_EQ(Label(labels->waitingPlayers), "-");
}

TEST_F(ButtonBarTest, AFreedSeatLeavesThePlayerOnTheListAsHeIs) {
    // One player waits and it is this one, at position 1. That position is what keeps him on the
    // list when a place becomes free.
    Watch(3, 1, 1);
    ASSERT_EQ(controller->state, State::InWaitList);
    Leave(900001);
    EXPECT_EQ(controller->state, State::InWaitList);
    EXPECT_EQ(Shown(), "OpenMenu Exit LeaveWL");
    EXPECT_EQ(Label(labels->yourPosition), "YOUR POSITION: 1");
}

TEST_F(ButtonBarTest, AnotherPlayerFillingTheTableOffersTheListToAWatcher) {
    Watch(2);
    ASSERT_EQ(Shown(), "OpenMenu Exit Play");
    // The third player at a table of three takes the last place while the own player still
    // watches.
    SitIn(900009);
    EXPECT_EQ(controller->state, State::WaitList);
    EXPECT_EQ(Shown(), "OpenMenu Exit JoinWL");
    EXPECT_TRUE(labels->waitingPlayers->gameObject().activeSelf());
}

// The list is offered to a player who only watches, or, while he is not on it, when someone
// waits; the bar's items change only when the offer is made.
TEST_F(ButtonBarTest, ASeatedPlayerIsNotOfferedAnEmptyList) {
    Watch(2);
    // The own state is set before the event, as the bar has to see a seated player when it hears
    // of the sit-in.
    Holder().userState = UserState::SitIn;
    Bus().SendSitInUser(kOwnId);
    ASSERT_EQ(Shown(), "OpenMenu Exit Stop");
    SitIn(900009);
    // The state reads Default although the items are those of a seated player, so the state and
    // the items are checked separately.
    EXPECT_EQ(controller->state, State::Default);
    EXPECT_EQ(Shown(), "OpenMenu Exit Stop");
}

TEST_F(ButtonBarTest, AWatcherAlreadyOnTheListGoesStraightToHisPlace) {
    // A place is still free, but the player already has position 2. When the table fills he gets
    // LeaveWL at once and is not offered JoinWL.
    Watch(2, 2, 2);
    SitIn(900009);
    EXPECT_EQ(controller->state, State::InWaitList);
    EXPECT_EQ(Shown(), "OpenMenu Exit LeaveWL");
}

TEST_F(ButtonBarTest, SitInsAreIgnoredAtATournament) {
    // The kind of room has to be set before Watch(), which builds the bar. With a hand running at
    // a tournament, neither another player's sit-in nor the own one changes the items.
    application->currentRoom = CurrentRoom::SitnGo;
    Watch(2);
    SitIn(900009);
    Bus().SendSitInUser(kOwnId);
    EXPECT_EQ(controller->state, State::Default);
    EXPECT_EQ(Shown(), "OpenMenu Exit");
}

TEST_F(ButtonBarTest, StartingAndStoppingToPlaySwapPlayAndStop) {
    Watch(3);
    // Starting from the offer of the list, this also has to take away the list's label, not just
    // swap the items.
    controller->StartGame();
    EXPECT_EQ(controller->state, State::Play);
    EXPECT_EQ(Shown(), "OpenMenu Exit Stop");
    EXPECT_TRUE(chatButton->activeSelf());
    EXPECT_EQ(Label(labels->waitingPlayers), "-");
    controller->StopGame();
    EXPECT_EQ(controller->state, State::Default);
    // Play comes back even though all three places were taken when the bar was set up.
    EXPECT_EQ(Shown(), "OpenMenu Exit Play");
    EXPECT_FALSE(chatButton->activeSelf());
    EXPECT_TRUE(Logged("StopGame"));
}

TEST_F(ButtonBarTest, StoppingDuringATournamentHandOffersNoSeat) {
    application->currentRoom = CurrentRoom::SitnGo;
    Watch(2);
    controller->StartGame();
    controller->StopGame();
    // The round is still FLOP, so stopping takes Stop away without bringing Play back, unlike at a
    // public table.
    EXPECT_EQ(Shown(), "OpenMenu Exit");
}

TEST_F(ButtonBarTest, LeavingTheRoomHidesTheWholeBar) {
    Watch(1);
    Bus().ShowRoom();
    controller->StartGame();
    Bus().ResetRoom();
    EXPECT_EQ(controller->state, State::Default);
    // Even OpenMenu and Exit are gone, which stay in the four states as long as the room is open.
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(bar->isActive());
    EXPECT_FALSE(chatButton->activeSelf());
}

TEST_F(ButtonBarTest, TheOwnStopPutsThePlayerBackBesideTheTable) {
    Watch(2);
    Seat(2, kOwnId, 1000);
    Holder().userState = UserState::Play;
    controller->StartGame();
    // The own turn blocks the menu. The stop has to lift that block as well, or the player would
    // stand beside the table with a menu that does not open.
    Bus().SendPlayTurnEvent(kOwnId);
    StopPlayingEventObject stop;
    stop.playerId = kOwnId;
    stop.balance = "9000";
    handler->SetStopPlayingEvent(stop);
    EXPECT_EQ(controller->state, State::Default);
    EXPECT_EQ(Shown(), "OpenMenu Exit Play");
    EXPECT_FALSE(bar->blockClick);
}

TEST_F(ButtonBarTest, AFullTablesPlayerStoppingEndsTheOfferOfTheList) {
    Watch(3);
    ASSERT_EQ(controller->state, State::WaitList);
    StopPlayingEventObject stop;
    // The one who stops is another player, the second of the three. His place becoming free is
    // enough to turn the offer of the list back into Play.
    stop.playerId = 900002;
    stop.balance = "1";
    handler->SetStopPlayingEvent(stop);
    EXPECT_EQ(controller->state, State::Default);
    EXPECT_EQ(Shown(), "OpenMenu Exit Play");
}

TEST_F(ButtonBarTest, ASitInFillingTheTableHidesPlay) {
    Watch(2);
    ASSERT_TRUE(bar->IsShown(RoomButtonName::Play));
    SetInEventObject sitIn;
    RoomUser player;
    player.id = 900009;
    // Places 0 and 1 are taken, so place 2 is the last one. This sit-in goes through the room
    // handler and not through the SitIn() helper.
    player.placeId = 2;
    sitIn.player = player;
    sitIn.playerId = 900009;
    handler->SetInEvent(sitIn);
    EXPECT_FALSE(bar->IsShown(RoomButtonName::Play));
}

TEST_F(ButtonBarTest, TheTapsSendTheirRequests) {
    Watch(1);
    // Tap() shows an item before clicking it, so all four can be tapped in one state although the
    // bar would not offer them together.
    Tap(RoomButtonName::Exit);
    Tap(RoomButtonName::JoinWL);
    Tap(RoomButtonName::LeaveWL);
    Tap(RoomButtonName::Stop);
    Frame();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"leave_room", "join_waiting_list",
                                                    "leave_waiting_list", "stop_playing"}));
    // The list of request names does not tell what was sent with them, so the request is looked up
    // again by its address to read its form.
    const auto join = std::find_if(http.Sent().begin(), http.Sent().end(), [](const auto& sent) {
        return sent.url.find("/join_waiting_list") != std::string::npos;
    });
    // Asserted, because the next step reads through the iterator.
    ASSERT_NE(join, http.Sent().end());
    const auto& form = join->request.form;
    EXPECT_NE(
        std::find(form.begin(), form.end(), std::pair<std::string, std::string>("buyIn", "1000")),
        form.end())
        << "the waiting list is joined with the minimum buy-in";
}

TEST_F(ButtonBarTest, TheMenuIsBlockedDuringTheOwnTurnUntilTheTableIsReset) {
    Watch(1);
    std::vector<bool> menus;
    Bus().OnMenu.Add([&](bool open) { menus.push_back(open); });
    Bus().SendPlayTurnEvent(kOwnId);
    // The blocked tap answers with a sound and raises no menu event.
    Tap(RoomButtonName::OpenMenu);
    Frame();
    EXPECT_TRUE(menus.empty());
    EXPECT_TRUE(Played("Qz_poker_Blocked"));
    // Resetting the table runs as a coroutine, so a frame is run before the next tap. After it the
    // same tap opens the menu exactly once.
    handler->StartCoroutine(handler->TableToDefault(0), "TableToDefault");
    Frame();
    Tap(RoomButtonName::OpenMenu);
    EXPECT_EQ(menus, std::vector<bool>{true});
}

// The own call ended the hand; the next hand starts before the result's end has lifted the
// block: the menu opens in the new hand before anyone's turn.
TEST_F(ButtonBarTest, ANewHandBeforeTheResultsEndLiftsTheOwnTurnsBlock) {
    Watch(1);
    Seat(1, kOwnId, 1000);
    std::vector<bool> menus;
    Bus().OnMenu.Add([&](bool open) { menus.push_back(open); });
    Bus().SendPlayTurnEvent(kOwnId);
    WinnerEventObject result;
    // The pause of 7 outlasts the Advance(1) below, so the result has not ended when the new hand
    // starts.
    result.pause = 7;
    handler->SetWinnerEvent(result);
    Advance(1);
    RoundEventObject start;
    start.round = "START_GAME";
    handler->SetRoundEvent(start);
    Frame();
    // No turn event came between the start of the round and this tap, so another player's turn
    // cannot have lifted the block.
    Tap(RoomButtonName::OpenMenu);
    EXPECT_EQ(menus, std::vector<bool>{true});
}

TEST_F(ButtonBarTest, AnotherPlayersTurnLiftsTheBlock) {
    Watch(1);
    Bus().SendPlayTurnEvent(kOwnId);
    EXPECT_TRUE(bar->blockClick);
    // The same event blocks or releases, depending on whether it names the own player.
    Bus().SendPlayTurnEvent(900001);
    EXPECT_FALSE(bar->blockClick);
}

TEST_F(ButtonBarTest, RebuyOpensTheBuyInOnlyWithChipsForABlind) {
    Watch(1);
    Holder().gameInfo->smallBet = 100;
    // One chip short of the small bet of 100, the nearest balance that must still be refused; the
    // message names the 100 needed.
    Holder().UpdateBalance(99);
    Tap(RoomButtonName::Rebuy);
    EXPECT_EQ(chat, std::vector<std::string>{"Your chips balance is too low! Need 100"})
        << "the short balance's message is a red dealer line at the table";
}

TEST_F(ButtonBarTest, ASpinStartHidesStopAndExitForEightSecondsOfRealTime) {
    Watch(1);
    controller->StartGame();
    // Game time stands still from here on, so a pause counted in game time would never end.
    world.clock().SetTimeScale(0);
    bar->ActivateStopAndExitButtonsForFewSeconds(8);
    EXPECT_EQ(Shown(), "OpenMenu");
    // At 60 frames a second this is seven seconds, still inside the pause of eight.
    world.RunFrames(7 * 60);
    EXPECT_EQ(Shown(), "OpenMenu");
    // Together 420 + 61 = 481 frames, one more than the 480 of eight seconds.
    world.RunFrames(61);
    EXPECT_EQ(Shown(), "OpenMenu Exit Stop") << "shown again, game time stopped or not";
}

TEST_F(ButtonBarTest, TheSpinPauseShowsStopAndExitEvenWhenTheyWereHidden) {
    Watch(1);
    // With everything hidden first, the end of the pause shows Stop and Exit outright instead of
    // restoring what was there. OpenMenu is not part of the pause and stays hidden.
    bar->HideAllButtons();
    bar->ActivateStopAndExitButtonsForFewSeconds(8);
    world.RunFrames(8 * 60 + 1);
    EXPECT_EQ(Shown(), "Exit Stop");
}

TEST_F(ButtonBarTest, TheStoredChatMuteIsRaisedAtStartAndHidesTheChatImage) {
    // The stored mute is read while the bar starts, so it has to be set before Watch() builds it.
    engine::Prefs::Get().SetInt(RightUIController::kBlockChatKey, 1);
    std::vector<bool> locks;
    // The listener is added before the bar is built; added later, it would miss the lock raised at
    // the start.
    Bus().OnLockChat.Add([&](bool locked) { locks.push_back(locked); });
    Watch(1);
    EXPECT_EQ(locks, std::vector<bool>{true});
    EXPECT_FALSE(chatImage->enabled());
    // The image follows the event too, not just the stored value: unlocking brings it back while
    // the stored mute is left alone here.
    Bus().LockChat(false);
    EXPECT_TRUE(chatImage->enabled());
}

}  // namespace
