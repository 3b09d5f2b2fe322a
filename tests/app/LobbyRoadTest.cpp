// From the start screen into a room on the client's own scenes over loopback against the
// development server, headless. Play Now: from a fresh guest login the button asks for the room
// list once, however often it is pressed, picks a room that fits the player and joins it; when no
// room fits, the list cannot be loaded or the server refuses the join, the loader goes and a
// message says so. The lobby screen: its Texas list, an open room joined at a tap, a private room
// asking for its password first. The lobby channel: a room the player created is joined with the
// password of the create-room window; a room created in the create-room popup is landed in, and a
// second player joins it with its password. Back from a table of a kind the lobby has no tab for
// (a room the player created, the all-in VIP rooms), by EXIT or by a recovery after the server
// restarted, the lobby opens on its public tables, listed, with its loader gone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "application/ApplicationManager.h"
#include "application/StartScreenButton.h"
#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/CreateRoomController.h"
#include "lobby/CreateRoomWindow.h"
#include "lobby/RoomDataController.h"
#include "lobby/RoomTabs.h"
#include "lobby/RoomsViewManager.h"
#include "net/ConnectionManager.h"
#include "support/ClientRoad.h"
#include "table/RoomButtonsController.h"
#include "table/RoomGameManager.h"
#include "ui/PopupViewManager.h"
#include "ui/popups/MessagePopups.h"
#include "ui/screens/StartScreenUserData.h"

namespace {

using Clock = std::chrono::steady_clock;
using ::testing::HasSubstr;

// The button of the component of type T among the loaded objects, pressed; false when none.
template <class T>
bool Press(engine::World& world) {
    T* found = world.FindObjectOfType<T>();
    engine::ui::Button* button =
        found ? found->template GetComponent<engine::ui::Button>() : nullptr;
    if (!button) return false;
    button->Click();
    return true;
}

class LobbyRoadTest : public testsupport::ClientRoadTest {
  protected:
    // A fresh install signs in as a guest and waits for the filled start screen; gives the Play
    // Now button, which goes with the start screen.
    engine::Ref<StartScreenButton> SignInForPlayNow() {
        if (!SignInAsGuest()) return nullptr;
        for (StartScreenButton* button : world.FindObjectsOfType<StartScreenButton>())
            if (button->initButton == StartScreenButton::InitButton::PlayNow) return button;
        return nullptr;
    }

    ConnectionManager& Connection() const { return *Provider::Instance()->ConnectionManager(); }
    bool LoaderShown() const {
        engine::GameObject* loader = world.Find("SimpleLoader");
        return loader && loader->activeInHierarchy();
    }
    // The list shows rows, the first of them filled.
    static bool ListShown() {
        lobby::RoomsViewManager* list = lobby::RoomsViewManager::Instance();
        return list && !list->ShownRows().empty() && list->ShownRows()[0] &&
               list->ShownRows()[0]->roomName && !list->ShownRows()[0]->roomName->text.empty();
    }
    static std::vector<std::string> ShownNames() {
        std::vector<std::string> names;
        for (const auto& row : lobby::RoomsViewManager::Instance()->ShownRows())
            if (row && row->gameObject().activeSelf()) names.push_back(row->roomName->text);
        return names;
    }
    // Taps the row of the room with that name.
    static bool TapRoom(const std::string& name) {
        for (const auto& row : lobby::RoomsViewManager::Instance()->ShownRows()) {
            if (!row || row->roomName->text != name) continue;
            row->GetComponent<engine::ui::Button>()->Click();
            return true;
        }
        return false;
    }
    static std::string OpenedPopup() {
        PopupViewManager* popups = PopupViewManager::Instance();
        engine::GameObject* opened = popups ? popups->GetOpenedPopup() : nullptr;
        return opened ? opened->name() : std::string();
    }
    // The start screen's TEXAS button opens the lobby, whose list is shown.
    bool OpenTheTexasLobby() {
        for (StartScreenButton* button : world.FindObjectsOfType<StartScreenButton>())
            if (button->initButton == StartScreenButton::InitButton::TexasHoldemTable)
                button->Click();
        return RunUntil(ListShown);
    }
    // The create-room popup of the lobby makes a room of the player's, which he lands in.
    bool CreateARoomAndLandInIt(const std::string& name, const std::string& password) {
        if (!Press<lobby::CreateRoom>(world) ||
            !RunUntil([] { return OpenedPopup() == "CreateRoom"; }))
            return false;
        auto* form = world.FindObjectOfType<lobby::CreateRoomController>();
        if (!form || !form->roomName || !form->password || !form->smallBets ||
            !RunUntil([&] { return !form->smallBets->text.empty(); }))  // the form started
            return false;
        form->roomName->SetText(name);
        form->password->SetText(password);
        return Press<lobby::CreateRoomButton>(world) && RunUntil([&] {
                   const RoomGameManager* table = RoomGameManager::Instance();
                   return Application()->state == ApplicationState::Room && table &&
                          table->roomIsInit && PlayerHolder::Instance()->roomInfo->roomName == name;
               });
    }
    // The lobby is on screen and usable: its public tab chosen, its rooms listed, its loader gone.
    bool PublicLobbyShown() const {
        const lobby::RoomButtonController* tabs = lobby::RoomButtonController::Instance();
        return Application()->state == ApplicationState::Lobby && tabs &&
               tabs->currentRooms == Rooms::Public && ListShown() && !LoaderShown();
    }
    static void TapExit() {
        RoomButtonsController::Instance()
            ->roomButton[static_cast<std::size_t>(RoomButtonName::Exit)]
            ->button()
            ->Click();
    }

    // A message popup with this text is shown.
    bool Showing(const std::string& text) const {
        for (ViewMessagePopup* popup : world.FindObjectsOfType<ViewMessagePopup>())
            if (popup->message && popup->message->text == text) return true;
        return false;
    }
};

TEST_F(LobbyRoadTest, FromAFreshLoginAFittingRoomIsJoinedWithOneListRequest) {
    const engine::Ref<StartScreenButton> playNow = SignInForPlayNow();
    ASSERT_NE(playNow, nullptr) << log.All();
    playNow->random.seed(11);
    // The panel asked for the jackpot when it was shown; the last jackpot of the reply shows.
    const auto& jackpot = StartScreenUserData::Instance()->jackpotValue;
    ASSERT_TRUE(RunUntil([&] { return jackpot && jackpot->text != "0"; })) << log.All();
    std::vector<RequestStatus> joins;
    Connection().JoinRoomEvent.Add([&](RequestStatus status) { joins.push_back(status); });

    const auto pressed = Clock::now();
    playNow->Click();
    playNow->Click();  // pressed again before the answer
    EXPECT_TRUE(playNow->WaitingForRooms());
    EXPECT_EQ(Connection().GetRoomsDataEvent.Count(), 1u);
    EXPECT_TRUE(LoaderShown());

    ASSERT_TRUE(RunUntil([&] { return !joins.empty(); })) << log.All();
    std::printf("[ SPEED    ] Play Now to the join answered on loopback: %.1f ms\n",
                std::chrono::duration<double, std::milli>(Clock::now() - pressed).count());
    EXPECT_EQ(joins, std::vector<RequestStatus>{RequestStatus::Done});
    EXPECT_EQ(Connection().GetRoomsDataEvent.Count(), 0u);
    ASSERT_TRUE(RunUntil([&] { return Application()->state == ApplicationState::Room; }));
    // Level 2 plays big blinds up to 50 and the guest has 25,000: the open Texas tables with
    // players, a big blind of 20 or 50 and a minimum buy-in below the balance.
    const std::string joined = PlayerHolder::Instance()->roomInfo->roomId;
    EXPECT_TRUE(joined == "101" || joined == "103") << joined;
    EXPECT_EQ(Application()->currentRoom, CurrentRoom::Public);
    EXPECT_FALSE(log.Contains("[StartScreenButton]")) << log.All();
}

TEST_F(LobbyRoadTest, WithoutAFittingRoomOrAListTheLoaderGoesAndAMessageSaysSo) {
    const engine::Ref<StartScreenButton> playNow = SignInForPlayNow();
    ASSERT_NE(playNow, nullptr) << log.All();

    // Level 1 plays big blinds up to 10: no table fits.
    PlayerHolder::Instance()->info->level = 1;
    playNow->Click();
    ASSERT_TRUE(RunUntil([&] { return Showing(StartScreenButton::kNoRoomMessage); })) << log.All();
    EXPECT_FALSE(LoaderShown());
    EXPECT_FALSE(playNow->WaitingForRooms());
    EXPECT_EQ(Application()->state, ApplicationState::StartScreen);
    for (ViewMessagePopup* popup : world.FindObjectsOfType<ViewMessagePopup>())
        world.DestroyImmediate(popup->gameObject());

    // The list request fails.
    PlayerHolder::Instance()->info->level = 2;
    ASSERT_EQ(Hook("/__control/fault?path=/lobby/get_rooms&mode=close"), 200);
    playNow->Click();
    EXPECT_TRUE(LoaderShown());
    ASSERT_TRUE(RunUntil([&] { return Showing(StartScreenButton::kNoListMessage); })) << log.All();
    EXPECT_FALSE(LoaderShown());
    EXPECT_FALSE(playNow->WaitingForRooms());
    EXPECT_EQ(Connection().GetRoomsDataEvent.Count(), 0u);
}

TEST_F(LobbyRoadTest, AJoinRefusedAfterPlayNowTakesTheLoaderAwayAndSaysSo) {
    const engine::Ref<StartScreenButton> playNow = SignInForPlayNow();
    ASSERT_NE(playNow, nullptr) << log.All();
    const EventManager& bus = *Provider::Instance()->EventManager();
    const std::size_t roomLoadListeners = bus.OnRoomLoad.Count();
    ASSERT_EQ(Hook("/__control/answer?path=/poker/join_room&fixture=join/refused&times=1"), 200);

    playNow->Click();
    ASSERT_TRUE(RunUntil([&] { return Showing(StartScreenButton::kNoJoinMessage); })) << log.All();
    EXPECT_FALSE(LoaderShown());
    EXPECT_FALSE(playNow->WaitingForRooms());
    EXPECT_FALSE(playNow->WaitingForJoin());
    EXPECT_EQ(Application()->state, ApplicationState::StartScreen);
    EXPECT_EQ(Connection().JoinRoomEvent.Count(), 0u);
    EXPECT_EQ(Connection().JoinRoomRefused.Count(), 0u);
    EXPECT_EQ(bus.OnRoomLoad.Count(), roomLoadListeners) << "no sit-down waits for a room";

    // The next press joins: the server answers as usual again.
    for (ViewMessagePopup* popup : world.FindObjectsOfType<ViewMessagePopup>())
        world.DestroyImmediate(popup->gameObject());
    playNow->Click();
    ASSERT_TRUE(RunUntil([&] { return Application()->state == ApplicationState::Room; }))
        << log.All();
    EXPECT_FALSE(Showing(StartScreenButton::kNoJoinMessage));
}

class TypedPassword final : public engine::Component, public CreateRoomWindow {
  public:
    std::string typed;
    std::string Password() const override { return typed; }
};

TEST_F(LobbyRoadTest, ARoomThePlayerCreatedIsJoinedWithThePasswordTyped) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    // Rooms are created in the lobby.
    for (StartScreenButton* button : world.FindObjectsOfType<StartScreenButton>())
        if (button->initButton == StartScreenButton::InitButton::TexasHoldemTable) button->Click();
    ASSERT_EQ(Application()->state, ApplicationState::Lobby);
    world.CreateObject("CreateRoom").AddComponent<TypedPassword>().typed = "letmein";
    std::vector<RequestStatus> joins;
    Connection().JoinRoomEvent.Add([&](RequestStatus status) { joins.push_back(status); });
    ASSERT_EQ(Hook("/__control/lobby/push?event=room-created-by-another"), 200);
    ASSERT_EQ(Hook("/__control/lobby/push?event=room-created"), 200);
    // The server sends the room on the channel before it answers the join: either may come
    // first.
    ASSERT_TRUE(RunUntil([&] {
        return Application()->state == ApplicationState::Room && !joins.empty();
    })) << log.All();
    EXPECT_EQ(joins, std::vector<RequestStatus>{RequestStatus::Done});
    EXPECT_EQ(PlayerHolder::Instance()->roomInfo->roomId, "201");
    EXPECT_EQ(Application()->currentRoom, CurrentRoom::Private);
    EXPECT_FALSE(log.Contains("letmein")) << "the password stays out of the log";
}

TEST_F(LobbyRoadTest, StartScreenToLobbyToAnOpenRoomAndAPrivateOne) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ApplicationManager* application = Application();

    // Into the Texas lobby: the public Texas list, in the fresh list's players-descending order.
    engine::GameObject* texas = world.Find("TexasHoldem");
    ASSERT_TRUE(texas);
    texas->GetComponent<engine::ui::Button>()->Click();
    ASSERT_TRUE(RunUntil(ListShown)) << log.All();
    EXPECT_EQ(application->state, ApplicationState::Lobby);
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Texas Full Ring", "Texas Starter",
                                                      "Texas Full Table", "Heads Up"}));
    ASSERT_TRUE(RunUntil([&] { return !LoaderShown(); })) << "the list's arrival hides the loader";

    // An open room: the small loader, the join, the room screen.
    ASSERT_TRUE(TapRoom("Texas Starter"));
    EXPECT_TRUE(LoaderShown());
    ASSERT_TRUE(RunUntil([&] { return application->state == ApplicationState::Room; }))
        << log.All();
    EXPECT_TRUE(ApplicationManager::room);
    EXPECT_EQ(PlayerHolder::Instance()->roomInfo->roomId, "101");

    // Back in the lobby, the private rooms: the password is asked for first.
    application->currentRoom = CurrentRoom::Private;
    application->SetLobby("texas");
    // No tab stands for the private kind: the lobby opens on its public tables.
    ASSERT_TRUE(RunUntil([&] { return ListShown() && !LoaderShown(); })) << log.All();
    ASSERT_TRUE(lobby::RoomsViewManager::Instance());
    lobby::RoomsViewManager::Instance()->InitRooms(lobby::RoomsViewManager::ViewState::Private);
    ASSERT_TRUE(RunUntil([] {
        return lobby::RoomsViewManager::Instance()->currentState ==
                   lobby::RoomsViewManager::ViewState::Private &&
               ShownNames() == std::vector<std::string>{"Friends Only"};
    })) << log.All();
    ASSERT_TRUE(TapRoom("Friends Only"));
    ASSERT_TRUE(RunUntil([] { return OpenedPopup() == "JoinPrivateRoom"; })) << OpenedPopup();
    auto* controller = lobby::JoinPrivateRoomController::Instance();
    EXPECT_EQ(controller->roomName->text, "Friends Only");
    EXPECT_EQ(controller->roomId, "201");

    // Its button listens from the popup's first frame on, as for a player, who sees it drawn
    // before he taps.
    world.RunFrames(1);
    engine::GameObject* popup = PopupViewManager::Instance()->GetOpenedPopup();
    auto* join = popup->FindInChildren("Join")->GetComponent<engine::ui::Button>();
    join->Click();  // nothing typed: the message, no request
    ASSERT_TRUE(RunUntil([] { return OpenedPopup() == "SitDownError"; })) << OpenedPopup();
    PopupViewManager::Instance()->ClosePopup();
    ASSERT_TRUE(RunUntil([] { return OpenedPopup() == "JoinPrivateRoom"; }));

    controller->password->SetText("letmein");
    join->Click();
    ASSERT_TRUE(RunUntil([&] { return application->state == ApplicationState::Room; }))
        << log.All();
    EXPECT_EQ(PlayerHolder::Instance()->roomInfo->roomId, "201");
    EXPECT_FALSE(log.Contains("letmein")) << "the password is never logged";
}

TEST_F(LobbyRoadTest, AnOpenRoomTheServerRefusesTakesTheLoaderAwayAndSaysSo) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ApplicationManager* application = Application();
    world.Find("TexasHoldem")->GetComponent<engine::ui::Button>()->Click();
    ASSERT_TRUE(RunUntil(ListShown)) << log.All();
    ASSERT_TRUE(RunUntil([&] { return !LoaderShown(); })) << log.All();
    ASSERT_EQ(Hook("/__control/answer?path=/poker/join_room&fixture=join/refused&times=1"), 200);

    ASSERT_TRUE(TapRoom("Texas Starter"));
    ASSERT_TRUE(RunUntil([&] { return Showing(lobby::kRoomNotJoinedMessage); })) << log.All();
    EXPECT_FALSE(LoaderShown());
    EXPECT_EQ(application->state, ApplicationState::Lobby);

    // The next tap joins: the server answers as usual again.
    for (ViewMessagePopup* popup : world.FindObjectsOfType<ViewMessagePopup>())
        world.DestroyImmediate(popup->gameObject());
    ASSERT_TRUE(TapRoom("Texas Starter"));
    ASSERT_TRUE(RunUntil([&] { return application->state == ApplicationState::Room; }))
        << log.All();
}

TEST_F(LobbyRoadTest, ALobbyWhoseRoomListFailsTakesTheLoaderAwayAndATabLoadsItAgain) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_EQ(Hook("/__control/fault?path=/lobby/get_rooms&mode=close"), 200);
    world.Find("TexasHoldem")->GetComponent<engine::ui::Button>()->Click();
    ASSERT_TRUE(RunUntil([] { return lobby::RoomsViewManager::Instance() != nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return !LoaderShown(); })) << "the loader's cover would take every tap";
    EXPECT_EQ(OpenedPopup(), "ConnectionError");
    EXPECT_EQ(Application()->state, ApplicationState::Lobby);
    EXPECT_EQ(Connection().GetRoomsDataEvent.Count(), 0u);

    // Once the server answers again, a tab's tap lists its rooms.
    ASSERT_EQ(Hook("/__control/fault?path=/lobby/get_rooms&mode=none"), 200);
    lobby::RoomButtons* publicTab = nullptr;
    for (lobby::RoomButtons* tab : world.FindObjectsOfType<lobby::RoomButtons>())
        if (tab->gameObject().name() == "Public") publicTab = tab;
    ASSERT_NE(publicTab, nullptr);
    publicTab->Click();
    ASSERT_TRUE(RunUntil(ListShown)) << log.All();
}

TEST_F(LobbyRoadTest, AnOpenRoomWhoseJoinRequestFailsTakesTheLoaderAwayAndSaysSo) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ApplicationManager* application = Application();
    world.Find("TexasHoldem")->GetComponent<engine::ui::Button>()->Click();
    ASSERT_TRUE(RunUntil(ListShown)) << log.All();
    ASSERT_TRUE(RunUntil([&] { return !LoaderShown(); })) << log.All();
    ASSERT_EQ(Hook("/__control/fault?path=/poker/join_room&mode=close"), 200);

    ASSERT_TRUE(TapRoom("Texas Starter"));
    EXPECT_TRUE(LoaderShown());
    ASSERT_TRUE(RunUntil([&] { return Showing(lobby::kRoomNotJoinedMessage); })) << log.All();
    EXPECT_FALSE(LoaderShown()) << "the loader's cover would take every tap";
    EXPECT_EQ(application->state, ApplicationState::Lobby);

    // Once the server answers again, the next tap joins.
    ASSERT_EQ(Hook("/__control/fault?path=/poker/join_room&mode=none"), 200);
    for (ViewMessagePopup* popup : world.FindObjectsOfType<ViewMessagePopup>())
        world.DestroyImmediate(popup->gameObject());
    ASSERT_TRUE(TapRoom("Texas Starter"));
    ASSERT_TRUE(RunUntil([&] { return application->state == ApplicationState::Room; }))
        << log.All();
}

TEST_F(LobbyRoadTest, APlayerCreatesARoomWithAPasswordLandsInItAndASecondPlayerJoinsWithIt) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    for (StartScreenButton* button : world.FindObjectsOfType<StartScreenButton>())
        if (button->initButton == StartScreenButton::InitButton::TexasHoldemTable) button->Click();
    ASSERT_TRUE(RunUntil(ListShown)) << log.All();

    ASSERT_TRUE(Press<lobby::CreateRoom>(world));
    ASSERT_TRUE(RunUntil([] { return OpenedPopup() == "CreateRoom"; })) << log.All();
    auto* form = world.FindObjectOfType<lobby::CreateRoomController>();
    ASSERT_TRUE(form && form->roomName && form->password && form->smallBets);
    ASSERT_TRUE(RunUntil([&] { return !form->smallBets->text.empty(); }));  // the form started
    // The configured suffixes give plain amounts a blank.
    EXPECT_EQ(form->smallBets->text, "1/2 - 20 /400 ");
    for (int step = 0; step < 3; ++step) form->InitBets(lobby::ButtonDirection::Right);  // 10
    form->InitPlayerCount(lobby::ButtonDirection::Left);
    form->roomName->SetText("Ann's table");
    form->password->SetText("letmein");
    ASSERT_TRUE(Press<lobby::CreateRoomButton>(world));

    // The server announces the room on the lobby channel; the client joins it with the password.
    ASSERT_TRUE(RunUntil([&] {
        return Application()->state == ApplicationState::Room &&
               PlayerHolder::Instance()->roomInfo &&
               PlayerHolder::Instance()->roomInfo->roomName == "Ann's table";
    })) << log.All();
    const RoomInfo& room = *PlayerHolder::Instance()->roomInfo;
    EXPECT_EQ(room.maxPlaces, 4);
    EXPECT_EQ(room.smallBet, Decimal(10));
    EXPECT_TRUE(room.password);
    EXPECT_EQ(Application()->currentRoom, CurrentRoom::Private);
    EXPECT_EQ(Answers("/poker/join_room"), std::vector<std::string>{kYes});
    EXPECT_FALSE(log.Contains("letmein")) << "the password stays out of the log";

    // A second player: refused with a wrong password, let in with the right one.
    const std::string join = "/__control/room/join?room=" + room.roomId + "&password=";
    EXPECT_THAT(testsupport::AskHook(server.Port(), "POST", join + "guess").body,
                HasSubstr("wrong password"));
    EXPECT_EQ(testsupport::AskHook(server.Port(), "POST", join + "letmein").body,
              R"({"result":true})");
}

TEST_F(LobbyRoadTest, BackFromARoomThePlayerCreatedTheLobbyListsItsPublicTables) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_TRUE(OpenTheTexasLobby()) << log.All();
    ASSERT_TRUE(CreateARoomAndLandInIt("Ann's table", "letmein")) << log.All();
    ASSERT_EQ(Application()->currentRoom, CurrentRoom::Private);

    TapExit();
    ASSERT_TRUE(RunUntil([this] { return PublicLobbyShown(); })) << log.All();
    EXPECT_EQ(Application()->currentRoom, CurrentRoom::Public);
}

TEST_F(LobbyRoadTest, BackFromAnAllInVipRoomTheLobbyListsItsPublicTables) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_TRUE(OpenTheTexasLobby()) << log.All();
    // As the ALL-IN tab leaves it, and the VIP room's join sets the VIP kind.
    Application()->SetAllInRoom(true);
    Connection().GetJoinRoom("302", "", "poker");
    ASSERT_TRUE(RunUntil([] {
        const RoomGameManager* table = RoomGameManager::Instance();
        return table && table->roomIsInit && Application()->currentRoom == CurrentRoom::Vip;
    })) << log.All();

    TapExit();
    ASSERT_TRUE(RunUntil([this] { return PublicLobbyShown(); })) << log.All();
    EXPECT_FALSE(Application()->IsAllInRoom());
}

TEST_F(LobbyRoadTest, AServerRestartAtARoomThePlayerCreatedEndsInTheListedLobby) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_TRUE(OpenTheTexasLobby()) << log.All();
    ASSERT_TRUE(CreateARoomAndLandInIt("Ann's table", "letmein")) << log.All();

    // The restarted server has no such room: the join of the way back is refused.
    server.Restart();
    ASSERT_TRUE(RunUntil([this] { return PublicLobbyShown(); })) << log.All();
    EXPECT_EQ(PopupViewManager::Instance()->GetOpenedPopup(), nullptr);
}

}  // namespace
