// What the Sit'n'Go and jackpot result popups and the combinations page show.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "ShippedAssets.h"
#include "core/Helper.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "social/ProfileController.h"
#include "table/RoomGameManager.h"
#include "table/RoomHandler.h"
#include "table/SNG_Winner.h"
#include "table/TableContext.h"
#include "ui/popups/JackpotWinner.h"
#include "ui/table/HandRankings.h"

namespace popups_test {
namespace {

using ::testing::ElementsAre;
using W = WindowType;

// The table's card faces: one known card.
class TestCardFaces : public engine::Component, public CardFaces {
  public:
    // Gives the sprite for exactly "ACE_SPADES" and null for other texts, so a test can tell a
    // card image that was replaced from one that was left alone.
    engine::ui::SpritePtr CardFace(const std::string& card) const override {
        return card == "ACE_SPADES" ? face : nullptr;
    }
    engine::ui::SpritePtr face = engine::ui::Sprite::FromPixels(
        "ace",
        std::make_shared<engine::ui::Pixels>(engine::ui::Pixels{1, 1, {255, 255, 255, 255}}));
};

// Adds the shipped layouts and a record of the log to the popup fixture, so tests compare against
// the texts and pictures of the real layouts and can check what a popup reports. Setup goes from
// the base outwards and teardown runs in the reverse order.
class ResultPopupsTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        shipped = std::make_unique<ShippedAssets>();
        logSink = engine::Log::AddSink([this](engine::LogLevel, const std::string&,
                                              const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        // The sink's lambda holds this fixture and writes into `logged`, so it has to be removed
        // before the fixture goes away.
        engine::Log::RemoveSink(logSink);
        shipped.reset();
        PopupFixture::TearDown();
    }
    // Throws when no popup is open or the open one lacks the component, so the test fails with a
    // message where a null pointer would otherwise be read.
    template <class Popup>
    Popup& CurrentAs() {
        engine::GameObject* current = popups->GetOpenedPopup();
        Popup* popup = current ? current->GetComponent<Popup>() : nullptr;
        if (!popup) throw std::runtime_error("the current popup is not the one expected");
        return *popup;
    }
    // Looks for the part anywhere in a line, over all lines since SetUp. The record is not emptied
    // between steps, so expecting false covers the whole test so far.
    bool Logged(const std::string& part) const {
        return std::any_of(logged.begin(), logged.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    std::unique_ptr<ShippedAssets> shipped;
    int logSink = 0;
    std::vector<std::string> logged;
};

TEST_F(ResultPopupsTest, ASitNGoResultShowsItsPlaceNameAndChips) {
    PlayerHolder& player = *PlayerHolder::Instance();
    // These flags turn the title into "Spin'n'Go Winner"; the next test sets none and gets
    // "Sit'n'Go Winner".
    player.roomInfo->flags = "sng:random";
    player.gameInfo->round = "RIVER";
    popups->SetSitNGoWinner(
        SitNGoWinner("12500", "0", "7", "Ann Marie Smith", "g", "r", "5", 2, "http://x/p.png"));
    Frames(3);  // placed at the end of the first, set up in the second, the sound in the third
    auto& popup = CurrentAs<SNG_Winner>();
    // Only the first word of "Ann Marie Smith" is shown.
    EXPECT_EQ(popup.winnerName->text, "Ann");
    EXPECT_EQ(popup.place->text, "The 2nd place in Sit'N'Go");
    EXPECT_EQ(popup.placeImage->sprite,
              engine::ui::SpriteRegistry::Instance().Find("table/medal_2"));
    EXPECT_EQ(popup.title->text, "Spin'n'Go Winner");
    // The expected amount goes through the same formatter as the popup, so the check holds
    // whatever suffixes the formatter is set up with.
    const std::string chips =
        Provider::Instance()->Helper()->ConvertMoney("12500", MoneyDisplayMode::MODE_SHORT_CUT, 1);
    EXPECT_EQ(popup.chipsCount->text, chips + " Chips");
    EXPECT_THAT(SoundsPlayed(), ::testing::Contains("Qz_poker_SitNGoWinner"));
}

TEST_F(ResultPopupsTest, APlaceOutsideTheMedalsKeepsTheLayoutsTextAndIsLogged) {
    PlayerHolder::Instance()->gameInfo->round = "RIVER";
    // Medals exist for places 1 to 3 in these tests. Place 4 leaves the text and the picture as
    // the layout has them, which is why medal_1 is still there although nobody came first.
    popups->SetSitNGoWinner(SitNGoWinner("1", "0", "7", "Bob", "g", "r", "5", 4, ""));
    Frames(2);
    auto& popup = CurrentAs<SNG_Winner>();
    EXPECT_EQ(popup.place->text, "");
    EXPECT_EQ(popup.placeImage->sprite,
              engine::ui::SpriteRegistry::Instance().Find("table/medal_1"));
    EXPECT_EQ(popup.title->text, "Sit'n'Go Winner");
    EXPECT_TRUE(Logged("wrong place: 4"));
}

// The stacked popups come back newest first; the results still show in the order they came.
TEST_F(ResultPopupsTest, ClosingAResultShowsTheNextInArrivalOrder) {
    PlayerHolder::Instance()->gameInfo->round = "RIVER";
    // All three results arrive before a frame runs, so they compete for the screen at once. The
    // places run 3, 2, 1 so that an order taken from the place would show Cid first and fail.
    popups->SetSitNGoWinner(SitNGoWinner("1", "0", "7", "Ann", "g", "r", "5", 3, ""));
    popups->SetSitNGoWinner(SitNGoWinner("1", "0", "8", "Bob", "g", "r", "5", 2, ""));
    popups->SetSitNGoWinner(SitNGoWinner("1", "0", "9", "Cid", "g", "r", "5", 1, ""));
    Frames(2);
    for (const char* name : {"Ann", "Bob", "Cid"}) {
        ASSERT_NE(popups->GetOpenedPopup(), nullptr) << name;
        EXPECT_EQ(CurrentAs<SNG_Winner>().winnerName->text, name);
        // Closes through the popup's own button, found among its children, so the button's wiring
        // is covered as well. The frames after it let the next popup open and be set up before its
        // name is read.
        popups->GetOpenedPopup()->GetComponentInChildren<CloseSNGPopUp_Button>()->OnClick();
        Frames(2);
    }
    EXPECT_EQ(popups->GetOpenedPopup(), nullptr);
}

// The room handler's own entries: a refused sit-in opens the sit-down error, an accepted one
// nothing; a result after a showdown opens 5 s later and ends the own turn, and none comes once the
// handler's tasks are stopped (the player left the table).
TEST_F(ResultPopupsTest, TheRoomHandlersSitInErrorAndTimedResultOpenTheirPopups) {
    engine::GameObject& room = world.CreateObject("Room");
    RoomGameManager& table = room.AddComponent<RoomGameManager>();
    RoomHandler& handler = room.AddComponent<RoomHandler>();
    table::HandTableContext(world, room);
    application->state = ApplicationState::Room;
    SetInErrorObject answer;
    answer.success = true;
    // The accepted answer goes first, while no popup is open; after the refusal an open error
    // would hide whether the accepted one had opened something.
    handler.SetInError(answer);
    Frames(2);
    EXPECT_EQ(Current(), "");
    answer.success = false;
    handler.SetInError(answer);
    Frames(2);
    EXPECT_EQ(Current(), "SitDownError");
    Close();

    PlayerHolder::Instance()->gameInfo->round = "SHOWDOWN";
    // Set by hand so the test can see when it is cleared: when the result opens, not when it
    // arrives.
    table.userMove = true;
    handler.SetSitNGoWinner(SitNGoWinner("1", "0", "7", "Ann", "g", "r", "5", 1, ""));
    // At 60 frames a second this is 4 s, still inside the 5 s wait. The later 63 frames bring the
    // total to 303, just past 300, with a few spare for the popup to open and be set up.
    Frames(60 * 4);
    EXPECT_EQ(Current(), "");
    EXPECT_TRUE(table.userMove);
    Frames(60 * 1 + 3);
    EXPECT_FALSE(table.userMove);
    EXPECT_EQ(CurrentAs<SNG_Winner>().winnerName->text, "Ann");
    Close();

    // The round is still SHOWDOWN, so this result waits as well and the stop reaches it before it
    // opens. Six seconds of frames then run past the moment it would have appeared.
    handler.SetSitNGoWinner(SitNGoWinner("1", "0", "8", "Bob", "g", "r", "5", 2, ""));
    handler.StopAllIEnumerator();
    Frames(60 * 6);
    EXPECT_EQ(Current(), "");
}

TEST_F(ResultPopupsTest, JackpotCardsAreShownForTheCardsThatBothTheTextsAndTheLayoutHave) {
    // The test never hands the faces to the popup; putting the component into the world is what
    // makes them available to it.
    const auto& faces = world.CreateObject("Table").AddComponent<TestCardFaces>();
    struct Case {
        const char* name;
        std::vector<std::string> cards;
        std::size_t shown;
    };
    // The number shown is the smaller of the card texts and the layout's five images: 0 texts show
    // 0, 2 show 2, and 9 show 5.
    const std::vector<Case> cases = {
        {"no cards", {}, 0},
        {"two cards", {"ACE_SPADES", "NOT_A_CARD"}, 2},
        {"more cards than images", std::vector<std::string>(9, "ACE_SPADES"), 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Four texts come before the cards, so the first card is at index 4. With two cards the
        // message has six texts, and indexes 4 and 5 fill images 0 and 1.
        std::vector<std::string> texts = {"Ann", "Four Of A Kind", "12K", ""};
        texts.insert(texts.end(), c.cards.begin(), c.cards.end());
        Open(W::JackpotWinner, WindowState::Null, texts);
        auto& popup = CurrentAs<JackpotWinner>();
        EXPECT_EQ(popup.playerName->text, "Ann");
        EXPECT_EQ(popup.combination->text, "Four Of A Kind");
        EXPECT_EQ(popup.chips->text, "12K Chips");
        std::size_t shown = 0;
        // The images exist in the layout whether used or not, so the active objects are counted
        // and not the list's length.
        for (const auto& card : popup.cards) shown += card->gameObject().activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.shown);
        // Only this case mixes a known and an unknown card. The unknown one still makes its image
        // active, but the sprite stays the layout's.
        if (c.cards.size() == 2) {
            EXPECT_EQ(popup.cards[0]->sprite, faces.face);
            EXPECT_NE(popup.cards[1]->sprite, faces.face)
                << "a text naming no card changes nothing";
        }
        Close();
    }
}

TEST_F(ResultPopupsTest, AJackpotMessageTooShortIsLoggedNotRead) {
    // The name at index 0 is there and is still shown. The amount is missing and counts as empty,
    // which leaves only the suffix " Chips" with its leading space.
    Open(W::JackpotWinner, WindowState::Null, {"Ann"});
    auto& popup = CurrentAs<JackpotWinner>();
    EXPECT_EQ(popup.playerName->text, "Ann");
    EXPECT_EQ(popup.chips->text, " Chips");
    EXPECT_TRUE(Logged("expected at least 4 texts, got 1"));
}

TEST_F(ResultPopupsTest, TheCombinationsPageShowsWinsAndExperienceByCode) {
    PlayerHolder& player = *PlayerHolder::Instance();
    player.userProfile->stats = UserProfile::GameStats{};
    // The second value is the combination's code and the third the number of wins, so "FH" with 12
    // becomes "Won: 12".
    player.userProfile->stats->combo = {{"1", "FH", 12}, {"1", "1P", 3}};
    auto configuration = std::make_shared<ConfigurationData::PokerConfiguration>();
    auto xp = std::make_shared<config::XP>();
    // The page shows the first number after the code, here 150; the 300 must not appear in the
    // bonus text.
    xp->dataList.push_back({"FH", "150", "300", "full house"});
    configuration->xp = xp;
    ConfigurationData::Instance()->pokerConfiguration = configuration;

    engine::GameObject& pageObject = world.CreateObject("Combinations");
    // The page fills its rows when it becomes active. It is kept inactive until the rows, their
    // texts and the list are complete; otherwise it would be filled before there was anything to
    // fill.
    pageObject.SetActive(false);
    auto& page = pageObject.AddComponent<CombinationPage>();
    struct Row {
        const char* code;
        bool withBonus;
        const char* count;
        const char* bonus;
    };
    // The rows cover a code with wins and a bonus, a row without a bonus text, a code found in
    // neither table, which shows zeros, and a row without a code, whose texts stay as they were.
    const std::vector<Row> rows = {{"FH", true, "Won: 12", "(+150XP.)"},
                                   {"1P", false, "Won: 3", ""},
                                   {"RF", true, "Won: 0", "(+0XP.)"},
                                   {nullptr, true, "layout text", ""}};
    std::vector<CombinationPageData*> data;
    for (const Row& row : rows) {
        engine::GameObject& object = world.CreateObject("Row", &pageObject);
        auto& entry = object.AddComponent<CombinationPageData>();
        engine::GameObject& count = world.CreateObject("Count", &object);
        entry.countView = &count.AddComponent<engine::ui::Text>();
        entry.countView->text = "layout text";
        // The code sits on the count's object, not on the row's, and the page has to find it
        // there.
        if (row.code) count.AddComponent<CombinationInit>().init = row.code;
        if (row.withBonus)
            entry.bonus = &world.CreateObject("Bonus", &object).AddComponent<engine::ui::Text>();
        page.combinationList.emplace_back(&entry);
        // Kept in the order of `rows`, so the checks below can pair the two lists by index.
        data.push_back(&entry);
    }
    pageObject.SetActive(true);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(data[i]->countView->text, rows[i].count);
        if (data[i]->bonus) {
            EXPECT_EQ(data[i]->bonus->text, rows[i].bonus);
        }
    }

    // Dropping the statistics altogether must give 0 wins, not the old 12. The page has to be
    // hidden and shown again because a change of the profile alone does not refill it.
    player.userProfile->stats.reset();
    pageObject.SetActive(false);
    pageObject.SetActive(true);
    EXPECT_EQ(data[0]->countView->text, "Won: 0") << "shown again: filled again";
}

// The shipped profile window's HANDS tab: its ten rows, named, with the shown profile's wins and
// the experience table's bonus, filled again each time the tab is shown.
TEST_F(ResultPopupsTest, TheProfileWindowsHandsTabFillsItsRowsFromTheProfileAndTheXpTable) {
    PlayerHolder& player = *PlayerHolder::Instance();
    player.userProfile->stats = UserProfile::GameStats{};
    player.userProfile->stats->combo = {{"1", "FH", 12}, {"1", "1P", 3}, {"1", "HC", 40}};
    auto configuration = std::make_shared<ConfigurationData::PokerConfiguration>();
    auto xp = std::make_shared<config::XP>();
    // The high card has an entry but no bonus value, and the pair has no entry at all; both have
    // to read "(+0XP.)".
    xp->dataList = {{"FH", "150", "300", "full house"},
                    {"RF", "1000", "2000", "royal flush"},
                    {"HC", std::nullopt, "2", "high card"}};
    configuration->xp = xp;
    ConfigurationData::Instance()->pokerConfiguration = configuration;

    Open(W::ProfileRoot, WindowState::Profile_Player, {});
    engine::GameObject* window = popups->GetOpenedPopup();
    ASSERT_TRUE(window && window->name() == "ProfileRoot");
    // Walks down one child name at a time and gives null as soon as one is missing. For
    // "Panel/Tabs" it takes "Panel" from 0 to 5, then "Tabs" from 6 to 10; the next start, 11, is
    // past the length and ends the loop.
    const auto at = [&](const std::string& path) {
        engine::GameObject* object = window;
        for (std::size_t from = 0; object && from <= path.size();) {
            const std::size_t next = std::min(path.find('/', from), path.size());
            object = object->FindChild(path.substr(from, next - from));
            from = next + 1;
        }
        return object;
    };
    const auto shown = [&](const std::string& path) -> std::string {
        engine::GameObject* object = at(path);
        const auto* text = object ? object->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text : "<none>";
    };
    // The assertion leaves only this lambda, not the test, when the button is missing.
    const auto openTab = [&](const char* tab) {
        engine::GameObject* button = at(std::string("Panel/Tabs/") + tab);
        ASSERT_TRUE(button && button->GetComponent<ProfileButton>()) << tab;
        button->GetComponent<ProfileButton>()->Click();
        Frames();
    };
    openTab("CombinationsTab");
    ASSERT_TRUE(at("Panel/Pages/CombinationsPage")->activeInHierarchy());

    struct Row {
        const char* code;
        const char* name;
        const char* count;
        const char* bonus;
    };
    const std::vector<Row> rows = {
        {"HC", "HIGH CARD", "Won: 40", "(+0XP.)"},
        {"1P", "ONE PAIR", "Won: 3", "(+0XP.)"},
        {"2P", "TWO PAIRS", "Won: 0", "(+0XP.)"},
        {"3K", "THREE OF A KIND", "Won: 0", "(+0XP.)"},
        {"S", "STRAIGHT", "Won: 0", "(+0XP.)"},
        {"F", "FLUSH", "Won: 0", "(+0XP.)"},
        {"FH", "FULL HOUSE", "Won: 12", "(+150XP.)"},
        {"4K", "FOUR OF A KIND", "Won: 0", "(+0XP.)"},
        {"SF", "STRAIGHT FLUSH", "Won: 0", "(+0XP.)"},
        {"RF", "ROYAL FLUSH", "Won: 0", "(+1000XP.)"},
    };
    // The layout names each row object after its code, for example "RowFH", so the code is both
    // the path and the key to the wins.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        const std::string path = std::string("Panel/Pages/CombinationsPage/Row") + row.code;
        EXPECT_EQ(shown(path + "/Name"), row.name);
        EXPECT_EQ(shown(path + "/Count"), row.count);
        EXPECT_EQ(shown(path + "/Bonus"), row.bonus);
    }
    EXPECT_FALSE(Logged("Combination List is Empty!"));

    // Replaces the whole list, so the full house moves to 13 and the high card, no longer in it,
    // falls from 40 to 0. Going through another tab hides the page, and coming back fills it
    // again.
    player.userProfile->stats->combo = {{"1", "FH", 13}};
    openTab("ProfileTab");
    openTab("CombinationsTab");
    EXPECT_EQ(shown("Panel/Pages/CombinationsPage/RowFH/Count"), "Won: 13") << "shown again";
    EXPECT_EQ(shown("Panel/Pages/CombinationsPage/RowHC/Count"), "Won: 0");
}

}  // namespace
}  // namespace popups_test
