// The start screen's player panel badge and the small pieces of the older screens: the menu
// moved for the screen's shape, the player frame and the top block's check.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Helper.h"
#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"
#include "ui/screens/InitMenuPosition.h"
#include "ui/screens/InitPlayerFrame.h"
#include "ui/screens/StartScreenUserData.h"
#include "ui/screens/TopBlockManager.h"

namespace {

class StartScreenPiecesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        provider = &world.CreateObject("Provider").AddComponent<Provider>();
        UserInfo player;
        player.id = 5001;
        player.userName = "Ann Marie Long-Name";
        player.balance = Decimal::Parse("1250000");
        PlayerHolder::Instance()->info = player;
    }

    // A panel whose badge has one sprite for each VIP level from 2 to 7.
    StartScreenUserData& Panel() {
        auto& panel = world.CreateObject("Panel").AddComponent<StartScreenUserData>();
        engine::GameObject& badge = world.CreateObject("Vip");
        panel.vip = &badge.AddComponent<engine::ui::Image>();
        for (int level = 2; level <= 7; ++level)
            panel.vipIcons.push_back(
                engine::ui::Sprite::FromPixels("vip_" + std::to_string(level), nullptr));
        return panel;
    }
    // The sprite the badge shows, "" when the badge is hidden.
    static std::string Badge(const StartScreenUserData& panel) {
        const engine::ui::Image& badge = *panel.vip.Get();
        if (!badge.gameObject().activeSelf()) return "";
        return badge.sprite ? badge.sprite->name() : "?";
    }

    testsupport::LogCapture log;
    engine::World world;
    Provider* provider = nullptr;
};

TEST_F(StartScreenPiecesTest, TheVipBadgeShowsOnlyTheLevelsThatHaveASprite) {
    StartScreenUserData& panel = Panel();
    const std::pair<int, const char*> byLevel[] = {
        {0, ""}, {1, ""}, {2, "vip_2"}, {3, "vip_3"}, {7, "vip_7"}, {8, ""}, {-1, ""}};
    for (const auto& [level, shown] : byLevel) {
        panel.UserVipUpdate(level);
        EXPECT_EQ(Badge(panel), shown) << "level " << level;
    }
    struct Case {
        const char* userId;
        const char* vip;
        const char* shown;  // after the badge showed vip_5
    };
    const Case updates[] = {
        {"5002", "3", "vip_5"}, {"", "3", "vip_5"},     {"5001", "3", "vip_3"},
        {"5001", "2", ""},      {"5001", "1", ""},      {"5001", "7", "vip_7"},
        {"5001", "9", ""},      {"5001", "x", "vip_5"}, {"5001", "3 ", "vip_5"},
    };
    for (const Case& c : updates) {
        panel.UserVipUpdate(5);
        panel.UserVipUpdate(std::string(c.userId), std::string(c.vip));
        EXPECT_EQ(Badge(panel), c.shown) << c.userId << " " << c.vip;
    }
}

// A balance the bus brings (a time bonus, a purchase) reads as the short form of its whole chips:
// the formatter takes whole numbers only, and would give a text with cents back as it is.
TEST_F(StartScreenPiecesTest, TheBalanceReadsInWholeChips) {
    provider->Helper()->convertDataKeys = {" ", "K", "M", "B"};
    StartScreenUserData& panel = Panel();
    panel.moneyData = &world.CreateObject("Money").AddComponent<engine::ui::Text>();
    const std::pair<const char*, const char*> cases[] = {
        {"15500.50", "$ 15.5K"}, {"15000.50", "$ 15K"}, {"25000", "$ 25K"},
        {"25000.00", "$ 25K"},   {"1250000.99", "$ 1.2M"}, {"999.99", "$ 999 "}};
    for (const auto& [balance, shown] : cases) {
        panel.UpdateBalance(Decimal::Parse(balance));
        EXPECT_EQ(panel.moneyData->text, shown) << balance;
    }
}

TEST_F(StartScreenPiecesTest, TheMenuMovesForTheScreensShape) {
    struct Case {
        float width, height, x, movedX;
    };
    const Case cases[] = {
        {1034, 768, 200, 200},          // the shape the layouts were drawn for
        {2048, 1024, 200, 308.5052f},   // aspect 2: about 1.5425 times
        {1024, 1024, 200, 142.5052f},   // narrower: towards the centre
        {1280, 720, -100, -135.8082f},  // the other side moves out too
        {1280, 0, 200, 200},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(InitMenuPosition::WideScreenX(c.x, c.width, c.height), c.movedX, 0.01f)
            << c.width << "x" << c.height;

    // On creation, from the centre of the logical screen.
    engine::GameObject& menu = world.CreateObject("Menu");
    auto& rect = menu.AddComponent<engine::ui::RectTransform>();
    const engine::ui::Vec2 screen = engine::ui::LogicalResolution();
    rect.SetPosition({screen.x / 2 + 100, 300});
    menu.AddComponent<InitMenuPosition>();
    EXPECT_NEAR(rect.Position().x - screen.x / 2,
                InitMenuPosition::WideScreenX(100, screen.x, screen.y), 0.01f);
    EXPECT_FLOAT_EQ(rect.Position().y, 300);
}

TEST_F(StartScreenPiecesTest, ThePlayerFrameShowsTheWholeNameAndTheShortBalance) {
    engine::GameObject& frame = world.CreateObject("Frame");
    auto& player = frame.AddComponent<InitPlayerFrame>();
    player.my_name = &world.CreateObject("Name").AddComponent<engine::ui::Text>();
    player.balance = &world.CreateObject("Balance").AddComponent<engine::ui::Text>();
    world.RunFrames(1);
    EXPECT_EQ(player.my_name->text, "Ann Marie Long-Name");
    EXPECT_EQ(player.balance->text,
              provider->Helper()->ConvertMoney(std::string_view("1250000"), 9, false));
}

TEST_F(StartScreenPiecesTest, TheTopBlockSaysWhenAPieceIsNotSet) {
    auto& complete = world.CreateObject("Top").AddComponent<TopBlockManager>();
    complete.xpData = &world.CreateObject("Xp").AddComponent<engine::ui::Text>();
    complete.rightData = &world.CreateObject("Right").AddComponent<engine::ui::Text>();
    complete.moneyData = &world.CreateObject("Money").AddComponent<engine::ui::Text>();
    complete.photo = &world.CreateObject("Photo");
    complete.progressBar = &world.CreateObject("Bar").AddComponent<engine::ui::Image>();
    world.RunFrames(1);
    EXPECT_FALSE(log.Contains("Data is not assigned"));
    auto& partial = world.CreateObject("Top2").AddComponent<TopBlockManager>();
    partial.xpData = complete.xpData;
    world.RunFrames(1);
    EXPECT_TRUE(log.Contains("Data is not assigned!"));
}

}  // namespace
