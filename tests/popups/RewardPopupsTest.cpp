// What the reward popups, the time bonus popup and the daily bonus window show, from their
// shipped layouts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "ShippedAssets.h"
#include "core/Helper.h"
#include "core/Services.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "economy/DailyBonus.h"
#include "economy/RewardPopups.h"
#include "economy/ShareButton.h"
#include "economy/TimeBonus.h"
#include "data/records/UserInfo.h"

namespace popups_test {
namespace {

using W = WindowType;

// Opens the reward popups from their shipped layouts with fixed amount suffixes, so that texts
// such as "2.5M" do not depend on a server's configuration. Tests that need other suffixes replace
// them after SetUp.
class RewardPopupsTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        shipped = std::make_unique<ShippedAssets>();
        // The suffixes of the development server's configuration ("/K/M/B/T").
        services::Formatter()->convertDataKeys = *Helper::BuildConvertDataKeys("/K/M/B/T");
    }
    void TearDown() override {
        shipped.reset();
        PopupFixture::TearDown();
    }
    // Opens the popup and runs two frames so its texts are filled before they are read. The
    // reference points into the open popup, so after Close a test has to call this again. A popup
    // of another type throws.
    template <class Popup>
    Popup& Shown(W kind, std::vector<std::string> texts) {
        Open(kind, WindowState::Null, std::move(texts));
        Frames(2);
        engine::GameObject* current = popups->GetOpenedPopup();
        Popup* popup = current ? current->GetComponent<Popup>() : nullptr;
        if (!popup) throw std::runtime_error("the current popup is not the one expected");
        return *popup;
    }

    std::unique_ptr<ShippedAssets> shipped;
};

TEST_F(RewardPopupsTest, EachPopupShowsItsTexts) {
    // Each case reads a single text through `shown`, so a popup with two texts to check takes two
    // rows and is opened once for each.
    struct Case {
        const char* name;
        W kind;
        std::vector<std::string> texts;
        std::function<std::string(engine::GameObject&)> shown;
        std::string expected;
    };
    // In this popup `nameHolder` is the text with the amount, while `name` is the one with the
    // sender.
    const auto chipsAmount = [](engine::GameObject& p) {
        return p.GetComponent<NewChipsPopUp>()->nameHolder->text;
    };
    const auto chipsSender = [](engine::GameObject& p) {
        return p.GetComponent<NewChipsPopUp>()->name->text;
    };
    const auto levelText = [](engine::GameObject& p) {
        return p.GetComponent<LevelUpPopUp>()->text->text;
    };
    const auto freeChips = [](engine::GameObject& p) {
        return p.GetComponent<GetTimeBonusPopUp>()->chips->text;
    };
    const auto achievementName = [](engine::GameObject& p) {
        return p.GetComponent<NewAchievementPopUp>()->achievement->text;
    };
    const auto achievementChips = [](engine::GameObject& p) {
        return p.GetComponent<NewAchievementPopUp>()->chips->text;
    };
    // The chips popup takes the sender first and the amount third; the achievement takes the
    // picture, the chips, the name and the description. Amounts are shortened by the suffixes from
    // SetUp: 1500 gives "1.5K", and 500 stays whole.
    const Case cases[] = {
        {"the sender's first word", W::NewChips, {"Ann Marie Smith", "", "500"}, chipsSender, "Ann"},
        {"a sender's markup as typed", W::NewChips, {"<b>Eve</b> X", "", "500"}, chipsSender,
         "<b>Eve</b>"},
        {"the chips received", W::NewChips, {"Ann", "", "500"}, chipsAmount, "500"},
        {"many chips received", W::NewChips, {"Ann", "", "2500000"}, chipsAmount, "2.5M"},
        {"the level reached", W::LevelUp, {"7"}, levelText,
         "Congratulations, you just leveled up! You reached level 7"},
        {"free chips", W::GetTimeBonus, {"500"}, freeChips, "500 FREE CHIPS"},
        {"many free chips", W::GetTimeBonus, {"1500"}, freeChips, "1.5K FREE CHIPS"},
        {"the achievement's name", W::NewAchievement, {"a1.png", "1000", "High Roller", "d"},
         achievementName, "High Roller"},
        {"the achievement's chips", W::NewAchievement, {"a1.png", "1000", "High Roller", "d"},
         achievementChips, "1K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.kind, WindowState::Null, c.texts);
        Frames(2);
        engine::GameObject* current = popups->GetOpenedPopup();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(c.shown(*current), c.expected);
        Close();
        // Lets the closed popup go before the next case opens, so the current popup is the new
        // one.
        Frames(2);
    }
}

TEST(RewardTextsTest, AmountsWhoseShortFormNamesAWordShowTheFeedTextsWord) {
    Helper formatter;
    // The bar separates the number from a word to look up: 2500000 is formatted as "2.5|million",
    // and the part after the bar leads to the key "number-million".
    formatter.convertDataKeys = {"", "|thousand", "|million", "|billion"};
    // Has no entry for billions, so an amount that large finds no word.
    const rewards::MoneyWords words = [](const std::string& key) -> std::optional<std::string> {
        if (key == "number-thousand") return "thousand";
        if (key == "number-million") return "million";
        return std::nullopt;
    };
    struct Case {
        const char* amount;
        std::optional<std::string> received;
        std::optional<std::string> freeChips;
    };
    // At 1500 the two texts differ: the received chips use the word, while the free chips write
    // the number out. At 2500000 both use the word, and the free chips lose their "FREE CHIPS"
    // ending.
    const Case cases[] = {
        {"500", "500", "500 FREE CHIPS"},
        {"1500", "1.5 THOUSAND", "1,500 FREE CHIPS"},
        {"2500000", "2.5 MILLION", "2.5 MILLION"},
        {"3000000000", std::nullopt, std::nullopt},  // no word for billions: the layout's text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(rewards::ReceivedChipsText(formatter, c.amount, words), c.received);
        EXPECT_EQ(rewards::FreeChipsText(formatter, c.amount, words), c.freeChips);
    }
    EXPECT_EQ(rewards::AmountInWords("7|Thousand", words), "7 THOUSAND") << "any letter case";
    // Leading spaces are skipped, and a text of nothing but spaces has no first word.
    EXPECT_EQ(rewards::FirstWord("  Ann Marie"), "Ann");
    EXPECT_EQ(rewards::FirstWord(" "), "");
}

TEST_F(RewardPopupsTest, AnAmountWithoutItsWordKeepsTheLayoutsText) {
    // The suffixes now ask for a word, but no word list has been given, so the amount cannot be
    // written and "CHIPS" from the layout stays.
    services::Formatter()->convertDataKeys = {"", "|thousand", "|million"};
    auto& chips = Shown<NewChipsPopUp>(W::NewChips, {"Ann", "", "2500000"});
    EXPECT_EQ(chips.nameHolder->text, "CHIPS");
    Close();
    Frames(2);
    // With the word in the application's list the same amount can be written. The list is read
    // when a popup is filled, so setting it between two popups is enough.
    application->convertDataList = {{"number-million", "million"}};
    auto& bonus = Shown<GetTimeBonusPopUp>(W::GetTimeBonus, {"2500000"});
    EXPECT_EQ(bonus.chips->text, "2.5 MILLION");
}

TEST_F(RewardPopupsTest, TheAchievementPictureComesFromTheConfiguredAddress) {
    // Without a configured address only the size folder and the file name are left.
    auto& bare = Shown<NewAchievementPopUp>(W::NewAchievement, {"a1.png", "1000", "A", "d"});
    EXPECT_EQ(bare.PictureUrl(), "200x200/a1.png");
    Close();
    Frames(2);
    auto configuration = std::make_shared<config::PokerConfiguration>();
    auto urls = std::make_shared<config::Urls>();
    // The address ends in a slash because the size folder is appended to it directly.
    urls->urls.push_back({"achievements", "https://cdn.example/ach/"});
    configuration->urls = urls;
    ConfigurationData::Instance()->pokerConfiguration = configuration;
    auto& configured =
        Shown<NewAchievementPopUp>(W::NewAchievement, {"a1.png", "1000", "High Roller", "Won big"});
    EXPECT_EQ(configured.PictureUrl(), "https://cdn.example/ach/200x200/a1.png");
    // Its share button posts the achievement with that picture.
    ASSERT_TRUE(configured.shareButton);
    EXPECT_EQ(configured.shareButton->key, FbPost::achievement);
    EXPECT_EQ(configured.shareButton->postImgUrl, "https://cdn.example/ach/200x200/a1.png");
    EXPECT_EQ(configured.shareButton->stringData, "High Roller");
    EXPECT_EQ(configured.shareButton->description, "Won big");
}

// The user details' daily bonus as the account server reports a collected one.
Bonuses::Collected Collected(int day, std::string level, std::string xpBonus) {
    Bonuses::Collected collected;
    // The total is 4500 and the base part 1500. The window shows the two separately and does not
    // add the parts up itself.
    collected.amount = Decimal(4500);
    collected.index = day;
    collected.basic = "1500";
    collected.buddy = "0";
    collected.days = "";
    // The 900 becomes the player's experience as it stands; it is not added to the 100 the player
    // has.
    collected.xp = Bonuses::Collected::XP{std::move(xpBonus), "900", std::move(level)};
    return collected;
}

// Starts the player at level 2 with 100 experience, so a collected level of 2 means no change and
// 3 means a level gained.
class DailyBonusTest : public RewardPopupsTest {
  protected:
    void SetUp() override {
        RewardPopupsTest::SetUp();
        UserInfo info;
        info.level = 2;
        info.xp = 100;
        PlayerHolder::Instance()->info = info;
    }
    // Has to run before the window opens, because the window takes the bonus from the user data
    // then. Both emplace calls build new objects, so bonuses held earlier are dropped.
    void Hold(const Bonuses::Collected& collected) {
        auto& daily = DirectoryHolder::Instance()->userData->bonuses.emplace().daily_bonus.emplace();
        daily.collected = collected;
    }
    static const std::string& Count(const engine::Ref<DailyBonusFrame>& frame) {
        return frame->count->text;
    }
};

TEST_F(DailyBonusTest, TheBreakdownShowsEarnedPartsAndGreysTheOthers) {
    // The collected level equals the player's, so the experience is updated but no level-up popup
    // joins the queue.
    Hold(Collected(3, "2", "0"));
    auto& window = Shown<DailyBonus>(W::DailyBonus, {});
    // This window writes a decimal comma, "1,5K", where the other reward popups write "1.5K".
    EXPECT_EQ(Count(window.baseDailyChips), "1,5K");
    EXPECT_FALSE(window.baseDailyChips->blockers[0]->activeSelf());
    // Points at the window's members so one loop can check the three parts that were not earned.
    for (const auto* part : {&window.friendsDailyBonus, &window.daysInRowBonus, &window.vipBonus}) {
        EXPECT_EQ(Count(*part), "0");
        EXPECT_EQ((*part)->count->color, DailyBonusFrame::kGrey);
        EXPECT_EQ((*part)->title->color, DailyBonusFrame::kGrey);
        EXPECT_TRUE((*part)->blockers[0]->activeSelf());
    }
    EXPECT_EQ(window.dailyTotal->text, "4,5K");
    EXPECT_EQ(window.xpBonus->text, "0") << "an XP bonus of 0 leaves the layout's text";
    EXPECT_EQ(PlayerHolder::Instance()->info->level, 2);
    EXPECT_EQ(PlayerHolder::Instance()->info->xp, 900);
    EXPECT_EQ(Held(), std::vector<std::string>{"DailyBonus"}) << "no level reached";
    EXPECT_FALSE(DirectoryHolder::Instance()->userData->bonuses->daily_bonus)
        << "the bonus is shown once";

    Close();
    Frames(2);
    // The first showing used the bonus up, so this window has nothing to fill in and keeps the
    // layout's zeros.
    auto& again = Shown<DailyBonus>(W::DailyBonus, {});
    EXPECT_FALSE(again.dailyBonusExist);
    EXPECT_EQ(Count(again.baseDailyChips), "0") << "the layout's defaults";
    EXPECT_EQ(again.dailyTotal->text, "0");
}

TEST_F(DailyBonusTest, ALevelAboveThePlayersOpensTheLevelUpPopupAndTheStripMovesToTheDay) {
    // Level 3 is above the player's 2, so the level-up popup is held along with this one. Day 5
    // has the longest stretch of the strip, from 0.5 to 1.0, which makes the movement easy to see.
    Hold(Collected(5, "3", "50"));
    auto& window = Shown<DailyBonus>(W::DailyBonus, {});
    EXPECT_EQ(window.xpBonus->text, "50");
    EXPECT_EQ(PlayerHolder::Instance()->info->level, 3);
    EXPECT_EQ(Held(), (std::vector<std::string>{"DailyBonus", "LevelUp"}));
    EXPECT_FLOAT_EQ(window.daySlider->value(), 0.5f) << "day 5 starts mid-strip";
    Frames(120);  // the strip moves for about a second of steps
    EXPECT_FLOAT_EQ(window.daySlider->value(), 1.0f);
}

TEST(DailyBonusStripTest, EachDayHasItsStretchOfTheStrip) {
    // Days outside 1 to 5 give an empty stretch at the start. Day 5 begins at 0.5, where day 4
    // also begins, and not at 0.7, where day 4 ends.
    const std::pair<int, std::pair<float, float>> days[] = {
        {1, {0.0f, 0.1f}}, {2, {0.1f, 0.3f}}, {4, {0.5f, 0.7f}},
        {5, {0.5f, 1.0f}}, {0, {0.0f, 0.0f}}, {6, {0.0f, 0.0f}},
    };
    for (const auto& [day, range] : days) EXPECT_EQ(DailyBonus::SliderRange(day), range) << day;
}

}  // namespace
}  // namespace popups_test
