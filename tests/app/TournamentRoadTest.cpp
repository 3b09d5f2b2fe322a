// A whole Sit'n'Go at the development server's six-seat tournament, on the client's own scenes
// over loopback, headless: the dealer's decks are stacked hand by hand so that the guest, all in
// every hand, sees two computer players knocked out twice and then plays the last of them
// heads-up, winning or losing. The result popups show the places and prizes the server sent, in the order
// it sent them, the seats show the stacks the server sent, and the guest gets back to the lobby.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "application/ApplicationManager.h"
#include "core/Helper.h"
#include "core/Provider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "net/ConnectionManager.h"
#include "support/SeatedRoad.h"
#include "support/SitAndGoDecks.h"
#include "table/RoomButtonsController.h"
#include "table/RoomGameManager.h"
#include "table/SNG_Winner.h"
#include "table/UserViewController.h"
#include "ui/PopupViewManager.h"

namespace {

using nlohmann::json;

namespace decks = testsupport::sitandgo;
constexpr const char* kSitAndGoSix = decks::kRoom;

struct Ending {
    const char* name;
    const char* secondHand;
    const char* lastHand;
    bool guestWins;
};

class TournamentRoad : public testsupport::SeatedRoadTest {
  protected:
    TournamentRoad()
        : SeatedRoadTest({"--seed", "5", "--record", TestFile("tournament-", ".jsonl").string()}),
          record_(TestFile("tournament-", ".jsonl")) {}
    ~TournamentRoad() override { std::filesystem::remove(record_); }

    int StackDeck(const char* deck) {
        std::string target = "/__control/deck?room=";
        target += kSitAndGoSix;
        return HookWithBody(target, deck);
    }

    std::vector<json> Sent(const std::string& eventType) const {
        return testsupport::RecordedEvents(record_, eventType);
    }

    static UserViewController* SeatOf(int userId) {
        if (!Table()) return nullptr;
        for (const PlaceGame& place : Table()->placesGame) {
            auto* seat =
                place.rootObject ? place.rootObject->GetComponent<UserViewController>() : nullptr;
            if (seat && seat->userId == userId) return seat;
        }
        return nullptr;
    }

    // The stack text the seats use.
    static std::string StackText(std::int64_t stack) {
        if (stack == 0) return "0";
        return Provider::Instance()->Helper()->ConvertMoney(std::to_string(stack),
                                                            MoneyDisplayMode::MODE_FLOAT, 0);
    }

    // The result popup shown, once it has taken its result; none otherwise.
    static SNG_Winner* ShownResult() {
        PopupViewManager* popups = PopupViewManager::Instance();
        engine::GameObject* shown = popups ? popups->GetOpenedPopup() : nullptr;
        if (!shown || !shown->activeInHierarchy()) return nullptr;
        auto* result = shown->GetComponent<SNG_Winner>();
        return result && result->winner ? result : nullptr;
    }

    // The guest goes all in at his turn and waits for the hand's result.
    void AllInAndWaitForTheResult(std::size_t hand) {
        ASSERT_TRUE(WaitForOwnTurn()) << "hand " << hand << "\n" << log.All();
        ASSERT_TRUE(Shown(Table()->AllIn)) << "hand " << hand;
        ASSERT_TRUE(TapAndAnswered(*Table()->AllIn, "/sitngo/game/all_in")) << log.All();
        ASSERT_TRUE(RunUntil([&] { return Sent("WinnerEvent").size() == hand; }))
            << log.All();
    }

    std::filesystem::path record_;
};

class TournamentRoadTest : public TournamentRoad, public ::testing::WithParamInterface<Ending> {};

// A player who watches a tournament table before it fills reads how many players it waits for;
// the tournament's start, on the lobby channel, takes the notice away.
TEST_F(TournamentRoad, TheStartOfTheTournamentTakesTheWaitingNoticeAway) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    Provider::Instance()->ConnectionManager()->GetJoinRoom(kSitAndGoSix, "", "sitngo");
    const auto notice = [] {
        PopupViewManager* popups = PopupViewManager::Instance();
        engine::GameObject* shown = popups ? popups->sitNgoMessage.Get() : nullptr;
        const auto* text = shown ? shown->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
        return text ? text->text : std::string();
    };
    ASSERT_TRUE(RunUntil([&] { return !notice().empty(); })) << log.All();
    EXPECT_EQ(notice(), "Waiting for 6 players\nGame will start when table is full");
    std::string started = R"({"target":"lobby","eventType":"SitNGoStartedEvent","index":1,)";
    started += R"("timestamp":"0","data":{"roomId":"401","prizeFundEntries":[],"prizeFund":"6000"}})";
    ASSERT_EQ(HookWithBody("/__control/player/push", started), 200);
    ASSERT_TRUE(RunUntil([&] { return notice().empty(); })) << log.All();
    EXPECT_NE(Table(), nullptr) << "still at the table";
}

TEST_P(TournamentRoadTest, TheResultsShowThePlacesAndPrizesSentAndThePlayerGetsBackToTheLobby) {
    const Ending& ending = GetParam();
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    CountOwnTurns();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_EQ(StackDeck(decks::kFirstHand), 200);
    Application()->PutInRoom(kSitAndGoSix, Decimal(1000), "", "sitngo");
    ASSERT_TRUE(RunUntil([] { return Table() && Table()->playerController; })) << log.All();
    const int guest = Table()->playerController->userId;

    const char* const nextDecks[] = {ending.secondHand, ending.lastHand};
    for (std::size_t hand = 1; hand <= 3; ++hand) {
        AllInAndWaitForTheResult(hand);
        if (HasFatalFailure()) return;
        if (hand < 3) {
            ASSERT_EQ(StackDeck(nextDecks[hand - 1]), 200);
        }
    }

    // The last hand's winner: his seat shows the stack the server gave him once the pot has
    // flown there, though the tournament's first place has come meanwhile.
    const json last = Sent("WinnerEvent").back();
    const int winner = last["winners"][0]["playerId"];
    EXPECT_EQ(winner == guest, ending.guestWins);
    std::int64_t winnerStack = -1;
    for (const json& player : last["players"])
        if (player["id"] == winner) winnerStack = player["stack"]["value"];
    ASSERT_TRUE(RunUntil([&] {
        const UserViewController* seat = SeatOf(winner);
        return seat && seat->stack.money && seat->stack.money->text == StackText(winnerStack);
    })) << "shown: "
        << (SeatOf(winner) ? SeatOf(winner)->stack.money->text : "no seat") << ", sent "
        << winnerStack;

    // The results the server sent: places 3, 2 and 1, each shown in the order it came; the
    // popup of the third place came during the second hand and is still up.
    ASSERT_TRUE(RunUntil([&] { return Sent("SitNGoWinnerEvent").size() == 3; })) << log.All();
    const std::vector<json> results = Sent("SitNGoWinnerEvent");
    const Helper& helper = *Provider::Instance()->Helper();
    static const char* const kPlaceTexts[] = {"The 1 place in Sit'N'Go", "The 2nd place in Sit'N'Go",
                                              "The 3th place in Sit'N'Go"};
    for (std::size_t i = 0; i < results.size(); ++i) {
        const json& sent = results[i];
        const int place = sent["place"];
        EXPECT_EQ(place, 3 - static_cast<int>(i));
        EXPECT_EQ(sent["playerId"] == std::to_string(guest), ending.guestWins ? place == 1 : place == 2);
        ASSERT_TRUE(RunUntil([&] {
            const SNG_Winner* shown = ShownResult();
            return shown && shown->winner->place == place;
        })) << "place " << place << " not shown\n"
            << log.All();
        const SNG_Winner& shown = *ShownResult();
        const std::string name = sent["name"];
        EXPECT_EQ(shown.winnerName->text, name.substr(0, name.find(' ')));
        EXPECT_EQ(shown.place->text, kPlaceTexts[place - 1]);
        EXPECT_EQ(shown.placeImage->sprite, shown.places[static_cast<std::size_t>(place - 1)]);
        EXPECT_EQ(shown.chipsCount->text,
                  helper.ConvertMoney(sent["amount"].get<std::string>(), MoneyDisplayMode::MODE_SHORT_CUT, 1) +
                      " Chips");
        EXPECT_EQ(shown.title->text, "Sit'n'Go Winner");
        if (place == 1) break;
        auto* close = shown.gameObject().GetComponentInChildren<CloseSNGPopUp_Button>();
        ASSERT_NE(close, nullptr);
        Tap(close->gameObject());
    }

    // Back to the lobby: the first place's OK when the guest won, EXIT when he lost.
    if (ending.guestWins) {
        Tap(ShownResult()->gameObject().GetComponentInChildren<CloseSNGPopUp_Button>()->gameObject());
    } else {
        RoomButtonsController::Instance()
            ->roomButton[static_cast<std::size_t>(RoomButtonName::Exit)]
            ->button()
            ->Click();
    }
    ASSERT_TRUE(RunUntil([] { return !Table() && !RoomButtonsController::Instance(); }))
        << "still at the table\n"
        << log.All();
    EXPECT_EQ(Application()->state, ApplicationState::Lobby);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, TournamentRoadTest,
    ::testing::Values(
        Ending{"GuestWins", decks::kSecondHand, decks::kGuestWinsLastHand, true},
        Ending{"GuestLosesHeadsUp", decks::kEmilWinsSecondHand, decks::kGuestLosesLastHand, false}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
