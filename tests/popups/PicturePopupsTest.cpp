/*
 * Opens the shipped notification, promotion, success and challenge popups through the real popup
 * manager and checks their texts, their pictures and what their buttons do. A popup gets its data
 * as a list of strings whose meaning depends on position, and asks for its pictures through
 * DataLoadManager, which here uses a fake HTTP client. Downloads start and finish as frames run,
 * so a test opens a popup, runs frames, reads the requested URLs, and where needed fails a request
 * and runs frames again. Links end in a fake URL opener, and action links in the popup manager or
 * the fake store.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "PopupFixture.h"
#include "support/LogCapture.h"
#include "ShippedAssets.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/PlayerHolder.h"
#include "engine/http/FakeHttpClient.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/DataLoadManager.h"
#include "ui/IInAppStore.h"
#include "ui/UiComponents.h"
#include "ui/popups/PicturePopups.h"
#include "ui/screens/RequestPopups.h"
#include "ui/screens/StartScreenUserData.h"

namespace popups_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using W = WindowType;

// Stands in for the store with a readiness the test chooses, and counts how often it was asked to
// start.
class FakeStore : public engine::Component, public IInAppStore {
  public:
    bool IsInitialized() const override { return initialized; }
    void Init() override { ++inits; }
    // When the store is not ready, `open` is dropped and just the start is counted. A shop request
    // made too early therefore shows up as one more in `inits` and no popup, and never as a late
    // opening.
    void OpenWhenReady(std::function<void()> open) override {
        if (initialized) {
            open();
        } else {
            Init();
        }
    }
    bool initialized = false;
    int inits = 0;
};

// The shipped popup layouts over a fake HTTP client: the picture popups as the popup manager
// opens them, the signed-in player known, the promotion pictures' address configured.
class PicturePopupsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterUiComponents();
        AddProviderWithLayoutLoader(world);
        // Pumps the fake client at the input stage of each frame, so an answer given with
        // http.Fail reaches its popup in the frames run after it.
        world.AddFrameHook(engine::FrameStage::Input, [this] { http.Pump(); });
        world.CreateObject("DataLoadManager").AddComponent<DataLoadManager>().httpClient = &http;

        UserInfo own;
        // The name contains markup on purpose: a popup that shows it has to keep "<b>" as plain
        // text.
        own.userName = "Me <b>";
        PlayerHolder::Instance()->SetUserInfo(own);
        auto configuration = std::make_shared<config::PokerConfiguration>();
        configuration->urls = std::make_shared<config::Urls>(config::Urls{
            {{"gifts", "http://pics.test/gifts/"}, {"promos", "http://pics.test/promos/"}}});
        ConfigurationData::Instance()->pokerConfiguration = configuration;

        auto opener = std::make_unique<engine::platform::FakeUrlOpener>();
        // Taken before the move, because SetCurrent takes ownership. The pointer is good until
        // TearDown removes the opener.
        urls = opener.get();
        engine::platform::UrlOpener::SetCurrent(std::move(opener));
        popups = &world.CreateObject("PopupViewManager").AddComponent<PopupViewManager>();
        world.RunFrames(1);
    }
    void TearDown() override {
        engine::platform::UrlOpener::SetCurrent(nullptr);
        Provider::SetWiring({});
    }

    // Opens a popup, runs one frame and returns its T component. The result is null when no popup
    // is open or when the open one has no T, so callers check it before use. The popup read is the
    // one on top, so an earlier one should be closed first.
    template <class T>
    T* OpenWith(WindowType type, WindowState state, std::vector<std::string> msg) {
        popups->OpenPopup(type, state, std::move(msg));
        world.RunFrames(1);
        engine::GameObject* popUp = popups->GetOpenedPopup();
        return popUp ? popUp->GetComponent<T>() : nullptr;
    }
    // Lists the URLs of the whole test so far in the order they were sent. Nothing clears the list
    // between the rows of a table.
    std::vector<std::string> RequestedUrls() const {
        std::vector<std::string> out;
        for (const auto& sent : http.Sent()) out.push_back(sent.url);
        return out;
    }
    static std::string TextOf(const engine::Ref<engine::ui::Text>& text) {
        return text ? text->text : "<none>";
    }

    engine::FakeHttpClient http;  // outlives the world, whose downloads hold its requests
    engine::World world;
    engine::platform::FakeUrlOpener* urls = nullptr;
    PopupViewManager* popups = nullptr;

  private:
    ShippedAssets assets_;  // declared after the world, so it is undone before the world goes
};

// The first two strings are the photos and the third is kept as senderId. The colour tags in the
// expected text are the popup's own and are meant to work as markup, unlike tags in a player's
// name.
TEST_F(PicturePopupsTest, ADeclinedChallengeShowsTheRedTextAndTheDeclinedPictureAndKeepsItsMarker) {
    auto* popUp = OpenWith<NotificationSmallPopUp>(
        W::Buddy_Notification, WindowState::PvpDeclined,
        {"http://pics.test/a.png", "http://pics.test/me.png", "pvp_declined"});
    ASSERT_NE(popUp, nullptr);
    world.RunFrames(2);
    EXPECT_EQ(TextOf(popUp->text), "PvP GAME REQUEST <color=red>DECLINED</color>");
    EXPECT_EQ(popUp->image->sprite, popUp->declinedSprite);
    EXPECT_EQ(popUp->senderId, "pvp_declined");
    EXPECT_THAT(RequestedUrls(), ElementsAre("http://pics.test/a.png", "http://pics.test/me.png"));
}

TEST_F(PicturePopupsTest, AnAcceptedBuddyRequestNamesBothPlayers) {
    const std::pair<WindowState, const char*> cases[] = {
        {WindowState::Buddy_Accepted,
         "The player has accepted your buddy request invitation. You can now search and play with "
         "your new buddy!"},
        {WindowState::Buddy_Declined,
         "The player you tried to add as a buddy has declined your buddy request invitation"},
    };
    // The strings are the same in both rows, so the differing line and picture come from the state
    // alone. The fourth string is the sender's name, while the user's name comes from
    // PlayerHolder.
    for (auto [state, line] : cases) {
        auto* popUp = OpenWith<NotificationSmallPopUp>(
            W::Buddy_Notification, state,
            {"http://pics.test/a.png", "http://pics.test/me.png", "", "Ann"});
        ASSERT_NE(popUp, nullptr);
        EXPECT_EQ(TextOf(popUp->text), line);
        EXPECT_EQ(popUp->image->sprite, state == WindowState::Buddy_Accepted
                                            ? popUp->acceptedSprite
                                            : popUp->declinedSprite);
        EXPECT_EQ(TextOf(popUp->senderName), "Ann");
        EXPECT_EQ(TextOf(popUp->userName), "Me <b>");
        EXPECT_EQ(popUp->senderId, "");
        // Without closing it, the next row's popup would be stacked on this one.
        popups->ClosePopup();
        world.RunFrames(1);
    }
}

TEST_F(PicturePopupsTest, ANotificationStackedBeforeItsPhotosArriveFetchesThemWhenShown) {
    // Both popups are opened before a frame runs, so the notification is covered before it can
    // start its downloads. It has to keep the two addresses until it is shown again.
    popups->OpenPopup(W::Buddy_Notification, WindowState::Buddy_Accepted,
                      {"http://pics.test/a.png", "http://pics.test/me.png", "", "Ann"});
    popups->OpenPopup(W::ViewMessage, WindowState::Null, {"Club created"});  // takes over at once
    world.RunFrames(3);
    EXPECT_THAT(RequestedUrls(), IsEmpty());

    popups->ClosePopup();
    world.RunFrames(2);
    ASSERT_EQ(popups->GetOpenedPopup()->name(), "Buddy_Notification");
    auto* popUp = popups->GetOpenedPopup()->GetComponent<NotificationSmallPopUp>();
    EXPECT_THAT(RequestedUrls(), ElementsAre("http://pics.test/a.png", "http://pics.test/me.png"));
    EXPECT_FALSE(popUp->_isLoaded);
    // Just the first photo is answered, and with a failure, yet the popup then counts as loaded. A
    // photo that cannot be fetched must not leave it waiting or make it ask again.
    http.Fail(http.Sent()[0].id, "unreachable");
    world.RunFrames(2);
    EXPECT_TRUE(popUp->_isLoaded);
    // Loaded once: shown again, it fetches nothing more.
    popUp->gameObject().SetActive(false);
    popUp->gameObject().SetActive(true);
    world.RunFrames(2);
    EXPECT_EQ(http.Sent().size(), 2u);
}

// Works on a bare object with one rich text and no layout. The stored string is parsed and not
// compared directly, because what matters is how it will be drawn: one run, with the tags as
// visible letters and no colour.
TEST(NotificationTextTest, PlayersNamesAreNeverReadAsMarkup) {
    engine::World world;
    engine::GameObject& object = world.CreateObject("Buddy_Notification");
    auto& name = world.CreateObject("SenderName", &object).AddComponent<engine::ui::Text>();
    name.richText = true;
    auto& popUp = object.AddComponent<NotificationSmallPopUp>();
    popUp.senderName = &name;
    popUp.InitMessage(WindowState::Buddy_Accepted, {"", "", "", "<color=red>Bob</color>"});
    const auto runs = engine::ui::ParseRichText(name.text);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<color=red>Bob</color>");
    EXPECT_FALSE(runs[0].color);
}

TEST_F(PicturePopupsTest, APromotionDownloadsItsPictureAndFallsBackToTheLocalOne) {
    auto* popUp = OpenWith<SpecialPopup>(W::News, WindowState::Null,
                                         {"spring.png", "https://news.test/spring"});
    ASSERT_NE(popUp, nullptr);
    world.RunFrames(2);
    EXPECT_THAT(RequestedUrls(), ElementsAre("http://pics.test/promos/spring.png"));
    // Puts a different picture in place first. Otherwise the last check could pass merely because
    // the local picture had been there from the start.
    popUp->picImg->SetSprite("popup/accepted");
    http.Fail(http.Sent()[0].id, "unreachable");
    world.RunFrames(2);
    EXPECT_EQ(popUp->picImg->sprite, popUp->localSprite);
}

// A promotion whose data holds no picture is decided once: one log line, no download, and no
// task left looking at it each frame while the popup stays open.
TEST_F(PicturePopupsTest, APromotionWithoutAPictureSaysSoOnceAndStopsLookingForIt) {
    struct Case {
        std::vector<std::string> msg;
        const char* logged;
    };
    // The two ways of having no picture: both strings are there but the first is empty, or the
    // link is missing, in which case the picture is not downloaded even though it is named.
    const Case cases[] = {
        {{"", "https://news.test/spring"}, "promotion without a picture: none is downloaded"},
        {{"spring.png"}, "expected a picture and a link: no picture is downloaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        testsupport::LogCapture log;
        // Counted before the popup opens, so that a task it leaves running shows up as a
        // difference after the frames.
        const std::size_t tasksBefore = world.tasks().Count();
        auto* popUp = OpenWith<SpecialPopup>(W::News, WindowState::Null, c.msg);
        ASSERT_NE(popUp, nullptr);
        world.RunFrames(5);
        const auto lines = log.lines();
        // Both expected messages contain "picture". A check repeated in each of the five frames
        // would log several such lines, so a count of one proves it was decided once.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& l) { return l.find("picture") != l.npos; }),
                  1)
            << log.All();
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
        EXPECT_EQ(world.tasks().Count(), tasksBefore);
        EXPECT_THAT(RequestedUrls(), IsEmpty());
        // Shown again (back from the popup stack, say), it stays decided and quiet.
        popUp->gameObject().SetActive(false);
        popUp->gameObject().SetActive(true);
        world.RunFrames(2);
        EXPECT_EQ(world.tasks().Count(), tasksBefore);
        EXPECT_EQ(log.lines().size(), lines.size()) << log.All();
        popups->ClosePopup();
        world.RunFrames(1);
    }
}

TEST_F(PicturePopupsTest, APromotionWithoutAPromotionAddressDownloadsNothing) {
    // This configuration has "gifts" but no "promos", so the file name has nothing to be appended
    // to. The popup must still open, just without a request.
    auto configuration = std::make_shared<config::PokerConfiguration>();
    configuration->urls =
        std::make_shared<config::Urls>(config::Urls{{{"gifts", "http://pics.test/gifts/"}}});
    ConfigurationData::Instance()->pokerConfiguration = configuration;
    ASSERT_NE(OpenWith<SpecialPopup>(W::SpecialOffer, WindowState::Null,
                                     {"offer.png", "action/buy_chips"}),
              nullptr);
    world.RunFrames(3);
    EXPECT_THAT(RequestedUrls(), IsEmpty());
}

TEST_F(PicturePopupsTest, APromotionsActionLinkOpensThePopupItNames) {
    // One link with the surroundings it meets. `requested` is what the popup manager must be asked
    // to open, and `storeInits` how often the store must be told to start.
    struct Case {
        const char* what;
        std::string link;
        bool storeReady;
        bool startScreen;
        std::vector<std::string> requested;  // kinds asked of the popup manager
        int storeInits;
    };
    // The shop is the one action that waits for the store: "action/leaderboard" opens although the
    // store is not ready, and does not start it. A link missing from `actions`, or one that is no
    // action, opens nothing and leaves the store alone.
    const Case cases[] = {
        {"the shop with the store ready", "action/buy_chips", true, true, {"BuyChips"}, 0},
        {"the shop before the store is ready", "action/buy_chips", false, true, {}, 1},
        {"the shop before the store is ready, no start screen: the store keeps it",
         "action/buy_chips",
         false,
         false,
         {},
         1},
        {"another popup", "action/leaderboard", false, false, {"Leaderboard"}, 0},
        {"an action nobody listed", "action/jackpot", true, true, {}, 0},
        {"not an action", "https://news.test/leaderboard", true, true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeStore& store = world.CreateObject("Store").AddComponent<FakeStore>();
        store.initialized = c.storeReady;
        StartScreenUserData* startScreen =
            c.startScreen ? &world.CreateObject("StartScreen").AddComponent<StartScreenUserData>()
                          : nullptr;
        // Built by hand and not through the popup manager, so openedType records just what the
        // action link asks for. `actions` is filled here because no layout does it.
        auto& promotion = world.CreateObject("SpecialOffer").AddComponent<SpecialPopup>();
        promotion.actions = {{"action/buy_chips", W::BuyChips},
                             {"action/leaderboard", W::Leaderboard}};
        promotion.InitMessage(WindowState::Null, {"offer.png", c.link});
        popups->openedType.clear();

        promotion.OpenPopup();
        EXPECT_EQ(popups->openedType, c.requested);
        EXPECT_EQ(store.inits, c.storeInits);
        if (startScreen) {
            // The start screen is told to open the shop later exactly when the store had to be
            // started first: true for the second row, false for the rows where storeInits is 0.
            EXPECT_EQ(startScreen->openBeforeInitInApp, c.storeInits > 0);
        }
        // Removed before the next row, so that a lookup there cannot find this row's store or
        // start screen, which may have the wrong readiness or should not exist.
        world.DestroyImmediate(store.gameObject());
        world.DestroyImmediate(promotion.gameObject());
        if (startScreen) world.DestroyImmediate(startScreen->gameObject());
    }
}

TEST_F(PicturePopupsTest, OnlyWebAddressesGoToTheBrowser) {
    const std::pair<const char*, bool> cases[] = {
        {"https://news.test/spring", true},
        {"http://news.test/spring", true},
        {"action/buy_chips", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://files.test/http", false},
        {"mailto:x@http.test", false},
        {" https://news.test", false},
        {"", false},
    };
    auto& promotion = world.CreateObject("News").AddComponent<SpecialPopup>();
    for (auto [link, opened] : cases) {
        SCOPED_TRACE(link);
        urls->opened.clear();
        promotion.link = link;
        promotion.OpenLink();
        EXPECT_EQ(urls->opened,
                  opened ? std::vector<std::string>{link} : std::vector<std::string>{});
    }
}

TEST_F(PicturePopupsTest, ASuccessNoticeDownloadsItsPicture) {
    // The string is a complete address and is requested as it stands, unlike a promotion's file
    // name, which gets the configured prefix.
    ASSERT_NE(OpenWith<SuccessPopup>(W::Success, WindowState::Null, {"http://pics.test/prize.png"}),
              nullptr);
    world.RunFrames(2);
    EXPECT_THAT(RequestedUrls(), ElementsAre("http://pics.test/prize.png"));
}

// Every way out of a challenge's request answers it once: the accept button accepts, the ignore
// button, the close button and the background refuse; the popup closes.
TEST_F(PicturePopupsTest, EachButtonOfAChallengeAnswersItOnceAndClosesIt) {
    std::vector<std::string> answers;
    // Writes each answer down as one line, so both its content and the number of answers can be
    // compared.
    Provider::Instance()->EventManager()->OnPvpAnswer.Add(
        [&](const std::string& id, const std::string& aaid, bool accepted) {
            answers.push_back(id + " " + aaid + (accepted ? " accept" : " refuse"));
        });
    using Button = engine::Ref<engine::ui::Button> PvpGameRequestPopUp::*;
    // Pointers to members let one loop press four different buttons. The strings give "31" third
    // and "6001" fourth, while the event passes them the other way round, hence "6001 31".
    const std::pair<Button, const char*> cases[] = {
        {&PvpGameRequestPopUp::acceptButton, "6001 31 accept"},
        {&PvpGameRequestPopUp::ignoreButton, "6001 31 refuse"},
        {&PvpGameRequestPopUp::closeButton, "6001 31 refuse"},
        {&PvpGameRequestPopUp::bgButton, "6001 31 refuse"},
    };
    for (const auto& [button, answer] : cases) {
        SCOPED_TRACE(answer);
        answers.clear();
        auto* popUp = OpenWith<PvpGameRequestPopUp>(
            W::PvPGameRequest, WindowState::Null,
            {"http://pics.test/a.png", "http://pics.test/me.png", "31", "6001"});
        ASSERT_NE(popUp, nullptr);
        // The button is clicked twice with no frame in between, so the second click reaches a
        // popup that has already answered. It must send nothing more, and the popup object has to
        // survive the first click until the frame ends.
        ASSERT_TRUE(popUp->*button);
        (popUp->*button)->Click();
        (popUp->*button)->Click();
        world.RunFrames(1);
        EXPECT_THAT(answers, ElementsAre(answer));
        EXPECT_EQ(popups->GetOpenedPopup(), nullptr);
    }
}

TEST_F(PicturePopupsTest, TheWaitForAnAnswerShowsBothPhotosAndItsCancelGivesTheChallengeUp) {
    auto* popUp = OpenWith<PvpGameRequestWaitPopUp>(
        W::PvPGameRequest_Wait, WindowState::Null,
        {"http://pics.test/me.png", "http://pics.test/b.png"});
    ASSERT_NE(popUp, nullptr);
    world.RunFrames(2);
    EXPECT_THAT(RequestedUrls(), ElementsAre("http://pics.test/me.png", "http://pics.test/b.png"));
    // The cancel button is found by its PvpFailButton component and not by a name, and is pressed
    // through the Button on the same object, as a tap would do. The click has to set pvpFailed on
    // the player holder as well as close the popup.
    auto* cancel = popUp->gameObject().GetComponentInChildren<PvpFailButton>(true);
    ASSERT_NE(cancel, nullptr);
    cancel->GetComponent<engine::ui::Button>()->Click();
    world.RunFrames(1);
    EXPECT_TRUE(PlayerHolder::Instance()->pvpFailed);
    EXPECT_EQ(popups->GetOpenedPopup(), nullptr);
}

}  // namespace
}  // namespace popups_test
