// One-to-one matches between two players of one development server, on the client's own scenes
// over loopback, headless: the client plays against another player who speaks to the server as
// his own client does (support/OtherPlayer.h). A challenge accepted seats both at one two-seat
// table, which deals them a hand; a refusal holds the next challenge and shows the declined
// notice; a challenge cancelled before its acceptance ends without a room; a third player's
// forged announcement moves nobody, the challenger's own moves the accepting player to his room; a
// match room that never comes leaves the challenger, off his table, in a lobby he can use, and an
// announced room that is gone does the same for the accepting player.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "application/ApplicationManager.h"
#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "data/Decimal.h"
#include "engine/ui/Button.h"
#include "lobby/PvpRequestButton.h"
#include "lobby/RoomsViewManager.h"
#include "net/ConnectionManager.h"
#include "net/PlayerHandler.h"
#include "support/ControlHooks.h"
#include "support/OtherPlayer.h"
#include "support/SeatedRoad.h"
#include "table/RoomGameManager.h"
#include "table/SitDownController.h"
#include "table/UserViewController.h"
#include "ui/PopupViewManager.h"
#include "ui/popups/PicturePopups.h"
#include "ui/screens/RequestPopups.h"

namespace {

using nlohmann::json;
using testsupport::OtherPlayer;

constexpr int kOwnId = 5001;

class PvpMatchRoadTest : public testsupport::SeatedRoadTest {
  protected:
    // Signs the client's guest in and closes the promotions; then the other player signs in from
    // his own device.
    void SetUp() override {
        SeatedRoadTest::SetUp();
        ASSERT_TRUE(SignInAsGuest()) << log.All();
        ASSERT_TRUE(ClosePromotions()) << log.All();
        bob = std::make_unique<OtherPlayer>(server.Port(), "device-of-bob");
        ASSERT_TRUE(bob->Ready());
        ASSERT_EQ(bob->id, "6001");
    }
    void TearDown() override {
        bob.reset();
        SeatedRoadTest::TearDown();
    }

    // The player opens the other player's profile and taps its CHALLENGE button.
    void Challenge(const OtherPlayer& player) {
        Provider::Instance()->ConnectionManager()->GetUserProfile(std::stoi(player.id));
        lobby::PvpRequestButton* button = nullptr;
        RunUntil([&] {
            button = nullptr;
            for (lobby::PvpRequestButton* shown :
                 world.FindObjectsOfType<lobby::PvpRequestButton>())
                if (shown->gameObject().activeInHierarchy()) button = shown;
            const auto& shown = PlayerHolder::Instance()->userProfile;
            return button != nullptr && shown && shown->info &&
                   shown->info->id == std::stoi(player.id);
        });
        ASSERT_NE(button, nullptr) << log.All();
        button->component->Click();
    }

    // The messages of that type that the player has got so far.
    static std::vector<json> MessagesOf(const OtherPlayer& player, const std::string& type) {
        std::vector<json> found;
        for (const json& message : player.Messages())
            if (message.value("type", "") == type) found.push_back(message);
        return found;
    }
    // Waits for the player's first message of that type.
    json WaitForMessage(const OtherPlayer& player, const std::string& type) {
        RunUntil([&] { return !MessagesOf(player, type).empty(); });
        const std::vector<json> found = MessagesOf(player, type);
        return found.empty() ? json() : found.front();
    }

    // How many challenges the client has posted.
    std::size_t ChallengesSent() const {
        const std::string text = log.All();
        std::size_t count = 0;
        for (std::size_t at = 0; (at = text.find("PvpRequest", at)) != std::string::npos; ++at)
            ++count;
        return count;
    }

    bool DeclinedShown() {
        for (NotificationSmallPopUp* popup : world.FindObjectsOfType<NotificationSmallPopUp>())
            if (popup->gameObject().activeInHierarchy()) return true;
        return false;
    }

    // The player creates a two-seat room; its id as the lobby channel announces it to him.
    std::string CreateRoom(const OtherPlayer& player) {
        EXPECT_EQ(player
                      .Post("/lobby/create_room",
                            "roomName=Match&smallBet=20&maxPlayers=2&autoFold=30&password=&"
                            "gameType=QZ_POKER")
                      .body,
                  R"({"result":true})");
        std::string roomId;
        RunUntil([&] {
            for (const json& created : player.Received("RoomCreatedEvent"))
                if (std::to_string(created["roomInfo"].value("creatorId", 0)) == player.id)
                    roomId = created["roomInfo"].value("roomId", "");
            return !roomId.empty();
        });
        return roomId;
    }

    static std::string OwnRoom() {
        const PlayerHolder* holder = PlayerHolder::Instance();
        return holder && holder->roomInfo ? holder->roomInfo->roomId : "";
    }
    bool AtTable(const std::string& roomId) {
        return Application()->state == ApplicationState::Room && OwnRoom() == roomId && Table() &&
               Table()->roomIsInit;
    }

    // The player joins the room and sits down with its smallest buy-in.
    static void JoinAndSit(const OtherPlayer& player, const std::string& roomId,
                           std::int64_t buyIn) {
        EXPECT_EQ(player.Post("/poker/join_room", "roomId=" + roomId + "&password=").body,
                  R"({"result":true})");
        EXPECT_EQ(
            player.Post("/poker/sit_in", "buyIn=" + std::to_string(buyIn) + "&placeId=-1").body,
            R"({"result":true})");
    }

    // The client's guest takes the free seat of the table through the buy-in window, once his
    // table shows the other player in the seat the server gave him.
    void SitDownAtTheFreeSeat(int otherId) {
        ASSERT_TRUE(RunUntil([&] {
            if (!Table()) return false;
            for (const PlaceGame& place : Table()->placesGame) {
                const UserViewController* seat =
                    place.rootObject ? place.rootObject->GetComponent<UserViewController>()
                                     : nullptr;
                if (seat && seat->userId == otherId) return true;
            }
            return false;
        })) << log.All();
        SitDown* free = nullptr;
        for (SitDown* control : world.FindObjectsOfType<SitDown>())
            if (control->controller && control->controller->userId == 0) free = control;
        ASSERT_NE(free, nullptr);
        free->Click();
        ASSERT_TRUE(
            RunUntil([&] { return world.FindObjectOfType<SitDownController>() != nullptr; }));
        world.RunFrames(1);
        for (SitInButton* button : world.FindObjectsOfType<SitInButton>())
            if (button->state == SitInButton::State::SitIn) button->Click();
        ASSERT_TRUE(RunUntil([] { return Table() && Table()->playerController; })) << log.All();
    }

    std::unique_ptr<OtherPlayer> bob;
};

TEST_F(PvpMatchRoadTest, AnAcceptedChallengeSeatsBothAtOneTwoSeatTableThatDealsThemAHand) {
    // The challenger watches a table: the match room takes its stakes.
    const std::string table = kHeadsUpRoom;
    Provider::Instance()->ConnectionManager()->GetJoinRoom(table, "", "poker");
    ASSERT_TRUE(RunUntil([&] { return AtTable(table); })) << log.All();
    ASSERT_NO_FATAL_FAILURE(Challenge(*bob));
    const json challenge = WaitForMessage(*bob, "1x1");
    ASSERT_TRUE(challenge.is_object()) << log.All();
    EXPECT_EQ(challenge["senderId"], kOwnId);
    ASSERT_EQ(bob->Send(std::to_string(kOwnId), "1x1_accept", challenge["aaid"].get<std::string>())
                  .status,
              200);

    // The challenger creates the room, joins it and announces it.
    const json ready = WaitForMessage(*bob, "1x1_ready");
    ASSERT_TRUE(ready.is_object()) << log.All();
    EXPECT_EQ(ready["aaid"], challenge["aaid"]);
    EXPECT_EQ(ready["roomName"], "Guest 1001 VS Guest 2001");
    EXPECT_EQ(ready["gameType"], "QZ_POKER");
    const std::string room = ready["roomId"];
    ASSERT_TRUE(RunUntil([&] { return AtTable(room); })) << log.All();
    ASSERT_TRUE(RunUntil([&] { return !bob->Received("RoomCreatedEvent").empty(); }));
    const std::vector<json> created = bob->Received("RoomCreatedEvent");
    ASSERT_EQ(created.size(), 1u);
    const json& info = created[0]["roomInfo"];
    EXPECT_EQ(info["roomId"], room);
    EXPECT_EQ(info["maxPlaces"], 2);
    EXPECT_EQ(info["creatorId"], kOwnId);
    EXPECT_EQ(info["smallBet"], 50) << "the stakes of the table left";

    // Both sit down, and the dealer deals them a hand.
    JoinAndSit(*bob, room, info["minBuyIn"].get<std::int64_t>());
    SitDownAtTheFreeSeat(std::stoi(bob->id));
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([] {
        const UserViewController* own = Table()->playerController.Get();
        return own && std::count_if(
                          own->cards.texasCards.begin(), own->cards.texasCards.end(),
                          [](const auto& card) { return card && card->activeInHierarchy(); }) == 2;
    })) << log.All();
    // His cards come on a connection of his own, which may be behind the client's.
    ASSERT_TRUE(RunUntil([&] { return !bob->Received("PocketCardsEvent").empty(); }));
    EXPECT_EQ(bob->Received("PocketCardsEvent")[0]["pocketCards"].size(), 2u);
    int seated = 0;
    for (const PlaceGame& place : Table()->placesGame) {
        const UserViewController* seat =
            place.rootObject ? place.rootObject->GetComponent<UserViewController>() : nullptr;
        if (seat && seat->userId != 0) {
            ++seated;
            EXPECT_TRUE(seat->userId == kOwnId || seat->userId == 6001) << seat->userId;
        }
    }
    EXPECT_EQ(seated, 2);
}

TEST_F(PvpMatchRoadTest, AChallengerAtNoTableGetsHisRoomAtTheFirstConfiguredBetAndSpeed) {
    // Signed in and at no table since: the room takes the create-room window's first choices.
    ASSERT_NE(Application()->state, ApplicationState::Room);
    ASSERT_NO_FATAL_FAILURE(Challenge(*bob));
    const json challenge = WaitForMessage(*bob, "1x1");
    ASSERT_TRUE(challenge.is_object()) << log.All();
    ASSERT_EQ(bob->Send(std::to_string(kOwnId), "1x1_accept", challenge["aaid"].get<std::string>())
                  .status,
              200);

    const json ready = WaitForMessage(*bob, "1x1_ready");
    ASSERT_TRUE(ready.is_object()) << log.All();
    const std::string room = ready["roomId"];
    ASSERT_TRUE(RunUntil([&] { return AtTable(room); })) << log.All();
    ASSERT_TRUE(RunUntil([&] { return !bob->Received("RoomCreatedEvent").empty(); }));
    const json info = bob->Received("RoomCreatedEvent")[0]["roomInfo"];
    EXPECT_EQ(info["roomId"], room);
    EXPECT_EQ(info["maxPlaces"], 2);
    EXPECT_EQ(info["smallBet"], 2) << "the first configured bet";
    EXPECT_EQ(info["autoFold"], 30) << "the first configured speed";
    EXPECT_EQ(bob->Post("/poker/join_room", "roomId=" + room + "&password=").body,
              R"({"result":true})");
}

TEST_F(PvpMatchRoadTest, ARefusalHoldsTheNextChallengeAndShowsTheDeclinedNotice) {
    ASSERT_NO_FATAL_FAILURE(Challenge(*bob));
    const json challenge = WaitForMessage(*bob, "1x1");
    ASSERT_TRUE(challenge.is_object()) << log.All();
    ASSERT_EQ(bob->Send(std::to_string(kOwnId), "1x1_refuse", challenge["aaid"].get<std::string>())
                  .status,
              200);
    ASSERT_TRUE(RunUntil([&] { return DeclinedShown(); })) << log.All();
    while (PopupViewManager::Instance()->GetOpenedPopup()) {
        PopupViewManager::Instance()->ClosePopup();
        world.RunFrames(2);
    }
    ASSERT_FALSE(DeclinedShown());

    const std::size_t sent = ChallengesSent();
    ASSERT_NO_FATAL_FAILURE(Challenge(*bob));
    ASSERT_TRUE(RunUntil([&] { return DeclinedShown(); })) << log.All();
    EXPECT_EQ(ChallengesSent(), sent) << "nothing posted within the hold";
    EXPECT_EQ(MessagesOf(*bob, "1x1").size(), 1u);
}

TEST_F(PvpMatchRoadTest, AChallengeCancelledBeforeItsAcceptanceEndsWithoutARoom) {
    ASSERT_NO_FATAL_FAILURE(Challenge(*bob));
    const json challenge = WaitForMessage(*bob, "1x1");
    ASSERT_TRUE(challenge.is_object()) << log.All();
    ASSERT_TRUE(RunUntil([&] { return world.FindObjectOfType<PvpFailButton>() != nullptr; }));
    world.FindObjectOfType<PvpFailButton>()->OnClick();
    ASSERT_EQ(bob->Send(std::to_string(kOwnId), "1x1_accept", challenge["aaid"].get<std::string>())
                  .status,
              200);

    const json failed = WaitForMessage(*bob, "1x1_failed");
    ASSERT_TRUE(failed.is_object()) << log.All();
    EXPECT_EQ(failed["senderId"], kOwnId);
    EXPECT_TRUE(Answers("/lobby/create_room").empty());
    EXPECT_TRUE(bob->Received("RoomCreatedEvent").empty());
    EXPECT_NE(Application()->state, ApplicationState::Room);
}

TEST_F(PvpMatchRoadTest, AForgedAnnouncementMovesNobodyAndTheChallengersOwnMovesThePlayer) {
    // The guest sits at a table of his own when the other player challenges him.
    const std::string table = kHeadsUpRoom;
    Application()->PutInRoom(table, Decimal(1000), "", "poker");
    ASSERT_TRUE(RunUntil([&] { return AtTable(table); })) << log.All();
    ASSERT_EQ(bob->Send(std::to_string(kOwnId), "1x1", "77").status, 200);
    ASSERT_TRUE(RunUntil([&] { return world.FindObjectOfType<PvpGameRequestPopUp>() != nullptr; }))
        << log.All();
    world.FindObjectOfType<PvpGameRequestPopUp>()->AcceptButton_OnClick();
    ASSERT_TRUE(WaitForMessage(*bob, "1x1_accept").is_object()) << log.All();

    // A third player announces a room of his own with the challenge's number.
    OtherPlayer eve(server.Port(), "device-of-eve");
    ASSERT_TRUE(eve.Ready());
    const std::string eveRoom = CreateRoom(eve);
    ASSERT_FALSE(eveRoom.empty());
    const std::size_t leavesBefore = Answers("/poker/leave_room").size();
    ASSERT_EQ(eve.Send(std::to_string(kOwnId), "1x1_ready", "77", eveRoom).status, 200);
    ASSERT_TRUE(RunUntil([&] {
        return log.All().find("announces no challenge accepted here") != std::string::npos;
    })) << log.All();
    world.RunFrames(30);
    EXPECT_TRUE(AtTable(table));
    EXPECT_EQ(Answers("/poker/leave_room").size(), leavesBefore);

    // The challenger's own announcement takes him to the challenger's room.
    const std::string bobRoom = CreateRoom(*bob);
    ASSERT_FALSE(bobRoom.empty());
    ASSERT_NE(bobRoom, eveRoom);
    JoinAndSit(*bob, bobRoom, 200);
    ASSERT_EQ(bob->Send(std::to_string(kOwnId), "1x1_ready", "77", bobRoom).status, 200);
    ASSERT_TRUE(RunUntil([&] { return AtTable(bobRoom); })) << log.All();
}

TEST_F(PvpMatchRoadTest, AMatchRoomThatNeverComesLeavesTheChallengerInTheListedLobby) {
    const std::string table = kHeadsUpRoom;
    Provider::Instance()->ConnectionManager()->GetJoinRoom(table, "", "poker");
    ASSERT_TRUE(RunUntil([&] { return AtTable(table); })) << log.All();
    ASSERT_NO_FATAL_FAILURE(Challenge(*bob));
    const json challenge = WaitForMessage(*bob, "1x1");
    ASSERT_TRUE(challenge.is_object()) << log.All();
    // The server takes the room's creation and never answers it.
    ASSERT_EQ(testsupport::AskHook(server.Port(), "POST",
                                   "/__control/fault?path=/lobby/create_room&mode=hang")
                  .status,
              200);
    ASSERT_EQ(bob->Send(std::to_string(kOwnId), "1x1_accept", challenge["aaid"].get<std::string>())
                  .status,
              200);
    ASSERT_TRUE(RunUntil([&] { return log.Contains("the match room never came"); })) << log.All();

    // Off his table, he is in the lobby, which lists its public tables with its loader gone.
    ASSERT_TRUE(RunUntil([&] {
        const lobby::RoomsViewManager* list = lobby::RoomsViewManager::Instance();
        const engine::GameObject* loader = world.Find("SimpleLoader");
        return Application()->state == ApplicationState::Lobby && list &&
               !list->ShownRows().empty() && !(loader && loader->activeInHierarchy());
    })) << log.All();
    EXPECT_EQ(Application()->currentRoom, CurrentRoom::Public);
}

TEST_F(PvpMatchRoadTest, AnAnnouncedRoomThatIsGoneLeavesTheAcceptingPlayerInTheListedLobby) {
    const std::string table = kHeadsUpRoom;
    Application()->PutInRoom(table, Decimal(1000), "", "poker");
    ASSERT_TRUE(RunUntil([&] { return AtTable(table); })) << log.All();
    ASSERT_EQ(bob->Send(std::to_string(kOwnId), "1x1", "77").status, 200);
    ASSERT_TRUE(RunUntil([&] { return world.FindObjectOfType<PvpGameRequestPopUp>() != nullptr; }))
        << log.All();
    world.FindObjectOfType<PvpGameRequestPopUp>()->AcceptButton_OnClick();
    ASSERT_TRUE(WaitForMessage(*bob, "1x1_accept").is_object()) << log.All();

    // The room announced is none of the server's: its join, after the table is left, is refused.
    ASSERT_EQ(bob->Send(std::to_string(kOwnId), "1x1_ready", "77", "424242").status, 200);
    ASSERT_TRUE(RunUntil([&] {
        const lobby::RoomsViewManager* list = lobby::RoomsViewManager::Instance();
        const engine::GameObject* loader = world.Find("SimpleLoader");
        return Application()->state == ApplicationState::Lobby && list &&
               !list->ShownRows().empty() && !(loader && loader->activeInHierarchy());
    })) << log.All();
    // The next table he joins is a table of its own kind, with no match buy-in opened for him.
    EXPECT_EQ(Application()->currentRoom, CurrentRoom::Public);
}

}  // namespace
