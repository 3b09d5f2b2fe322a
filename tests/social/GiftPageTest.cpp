// The profile's gifts tab: the shown player's received gifts eight to a page, each with the gift's
// configured name, the sender and the day it came.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Provider.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/PlayerHolder.h"
#include "engine/http/FakeHttpClient.h"
#include "engine/object/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "social/GiftPage.h"
#include "ui/DataLoadManager.h"

namespace {

// Runs a GiftPage assembled in code against gifts stored in the PlayerHolder singleton. The
// constructor installs a two-gift catalogue, and each test then stores a profile, calls Build and
// reads the outcome from page->page and from the frames' texts and active flags. The profile, and
// any replacement configuration, goes in before Build, since Build ends by activating the page and
// running a frame. Page turns go through RightClick and LeftClick, as the arrows would do it.
class GiftPageTest : public ::testing::Test {
  protected:
    GiftPageTest() {
        world.CreateObject("Provider").AddComponent<Provider>();
        auto configuration = std::make_shared<config::PokerConfiguration>();
        auto catalogue = std::make_shared<config::Gifts>();
        // Received uses just these two ids. An id outside the list, such as 7 in a later test,
        // stands for a gift that the configuration does not know.
        catalogue->gifts = {{1, "Rose", "rose.png", "flowers"}, {2, "Cocktail", "cocktail.png", "drinks"}};
        configuration->gifts = catalogue;
        ConfigurationData::Instance()->pokerConfiguration = configuration;
    }

    // A profile with `count` received gifts: gift i from "Sender i", the i-th day of 2024.
    void Received(int count) {
        UserProfile profile;
        for (int i = 0; i < count; ++i) {
            UserProfile::Gifts& gift = profile.gifts.emplace_back();
            // Alternates the two catalogue ids: even i gives 1 (Rose), odd i gives 2 (Cocktail).
            gift.gift_id = 1 + i % 2;
            gift.sender.emplace().name = "Sender " + std::to_string(i);
            // The base is midnight UTC on 2024-01-01 and i counts from zero, so gift 0 falls on 1
            // January and gift 16 on 17 January. Even i = 1000 gives 1790467200, which still fits
            // a 32-bit int.
            gift.time = 1704067200 + i * 86400;
        }
        PlayerHolder::Instance()->userProfile = std::move(profile);
    }

    void Build() {
        engine::GameObject& root = world.CreateObject("GiftsPage");
        // The root stays inactive until all eight frames and their fields are wired, so the page
        // is not shown half built.
        root.SetActive(false);
        page = &root.AddComponent<GiftPage>();
        for (int i = 0; i < 8; ++i) {
            engine::GameObject& object = world.CreateObject("Gift", &root);
            auto& frame = object.AddComponent<GiftFrame>();
            frame.my_name = &world.CreateObject("Name", &object).AddComponent<engine::ui::Text>();
            frame.from = &world.CreateObject("From", &object).AddComponent<engine::ui::Text>();
            frame.date = &world.CreateObject("Date", &object).AddComponent<engine::ui::Text>();
            frame.photo = &world.CreateObject("Photo", &object).AddComponent<engine::ui::Image>();
            page->gifts.emplace_back(&frame);
        }
        root.SetActive(true);
        world.RunFrames(1);
    }

    // The senders shown, frame by frame.
    std::vector<std::string> Senders() const {
        std::vector<std::string> shown;
        // Frames without a gift are inactive, so the size of the result is the number of gifts on
        // the current page.
        for (const auto& frame : page->gifts)
            if (frame->gameObject().activeSelf()) shown.push_back(frame->from->text);
        return shown;
    }

    engine::World world;
    GiftPage* page = nullptr;
};

TEST_F(GiftPageTest, SeventeenGiftsMakePagesOfEightEightAndOneAndShowingTheTabAgainStartsOver) {
    Received(17);
    Build();
    EXPECT_EQ(Senders().size(), 8u);
    EXPECT_EQ(Senders().front(), "Sender 0");
    page->RightClick();
    page->RightClick();
    EXPECT_EQ(page->page, 3);
    ASSERT_EQ(Senders().size(), 1u);
    // Frame 0 of page 3 holds gift (3 - 1) * 8 = 16, dated 16 days after 1 January.
    EXPECT_EQ(page->gifts[0]->date->text, "on 2024-01-17");
    page->RightClick();
    EXPECT_EQ(page->page, 3) << "the right arrow stops on page 3";
    page->LeftClick();
    EXPECT_EQ(Senders().size(), 8u);
    EXPECT_EQ(page->gifts[0]->date->text, "on 2024-01-09");

    // Hidden while on page 2, so the return to page 1 below comes from showing the tab again.
    page->gameObject().SetActive(false);
    page->gameObject().SetActive(true);
    EXPECT_EQ(page->page, 1);
    EXPECT_EQ(page->gifts[0]->date->text, "on 2024-01-01");
    page->LeftClick();
    EXPECT_EQ(page->page, 1) << "no page before the first";
}

TEST_F(GiftPageTest, AFrameShowsTheConfiguredGiftTheSenderAsTypedAndTheDayInUtc) {
    UserProfile profile;
    // The long names show a cut at 12 characters, made before escaping: "<color=red>" takes 11,
    // leaving room for the "E". Id 7 is not in the catalogue and gives an empty name. 1704067199
    // is one second before 2024 in UTC, so a date computed in a zone ahead of UTC would fail.
    const struct {
        int giftId;
        const char* sender;
        int time;
        const char* name;
        std::string from;
        const char* date;
    } cases[] = {
        {2, "Ann", 0, "Cocktail", "Ann", "on 1970-01-01"},
        {1, "Bartholomew-Maximilian", 1704067200, "Rose", "Bartholomew-", "on 2024-01-01"},
        {7, "<color=red>Eve</color>", 1704067199, "", engine::ui::EscapeRichText("<color=red>E"),
         "on 2023-12-31"},
    };
    for (const auto& c : cases) {
        UserProfile::Gifts& gift = profile.gifts.emplace_back();
        gift.gift_id = c.giftId;
        gift.sender.emplace().name = c.sender;
        gift.time = c.time;
    }
    PlayerHolder::Instance()->userProfile = std::move(profile);
    Build();
    // Three gifts fit on page 1 in profile order, so case i is in frame i.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].sender);
        const GiftFrame& frame = *page->gifts[i];
        EXPECT_EQ(frame.my_name->text, cases[i].name);
        EXPECT_EQ(frame.from->text, cases[i].from);
        EXPECT_EQ(frame.date->text, cases[i].date);
    }
}

TEST_F(GiftPageTest, ReceivedGiftsPastTheLimitAreNotPaged) {
    Received(1001);
    Build();
    // Reaching page 125 takes 124 clicks, so 200 would go past it if gift 1,001 were paged and
    // opened page 126.
    for (int i = 0; i < 200; ++i) page->RightClick();
    EXPECT_EQ(page->page, 125) << "1,000 gifts make 125 pages";
    EXPECT_EQ(Senders().size(), 8u);
}

TEST_F(GiftPageTest, AGiftWithARefusedPictureNameStopsTheDownloadItsFrameHadStarted) {
    engine::FakeHttpClient http;
    world.AddFrameHook(engine::FrameStage::Input, [&http] { http.Pump(); });
    world.CreateObject("DataLoadManager").AddComponent<DataLoadManager>().httpClient = &http;
    auto configuration = std::make_shared<config::PokerConfiguration>();
    auto catalogue = std::make_shared<config::Gifts>();
    // Gift 3 carries the picture name that is to be refused, while gift 1 has an ordinary one that
    // starts a download.
    catalogue->gifts = {{1, "Rose", "rose.png", "flowers"}, {3, "Odd", "../x", "drinks"}};
    configuration->gifts = catalogue;
    configuration->urls =
        std::make_shared<config::Urls>(config::Urls{{{"gifts", "https://pics.test/gifts/"}}});
    ConfigurationData::Instance()->pokerConfiguration = configuration;
    UserProfile profile;
    // Eight Roses fill page 1 and the ninth gift, id 3, lands alone on page 2 in frame 0, which
    // has a Rose download under way by then.
    for (int i = 0; i < 9; ++i) profile.gifts.emplace_back().gift_id = i < 8 ? 1 : 3;
    PlayerHolder::Instance()->userProfile = std::move(profile);
    Build();
    // Guards the final check, which would pass without meaning if no download had started. The
    // eight frames share one picture name yet count as eight requests.
    ASSERT_EQ(http.Pending().size(), 8u) << "page 1 downloads its eight pictures";
    page->RightClick();
    world.RunFrames(1);
    EXPECT_TRUE(http.Pending().empty())
        << "the frame showing the refused name keeps no earlier download that could draw over it";
}

}  // namespace
