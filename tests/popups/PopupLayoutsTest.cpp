// Every kind of popup has a shipped layout that builds when the popup manager opens it, with room
// for each of its texts, and a tap on its close button closes it: no popup can be asked for and
// show nothing or a text cut to nothing, or stay with no way out. Then the buttons of the message
// popups that do more than close.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "ShippedAssets.h"
#include "core/Helper.h"
#include "core/Services.h"
#include "core/holders/DirectoryHolder.h"
#include "economy/GiftPopups.h"
#include "economy/RewardPopups.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/secrets/CredentialStore.h"
#include "engine/secrets/MemoryCredentialStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/LogCapture.h"
#include "ui/IInAppStore.h"
#include "ui/popups/MessagePopups.h"
#include "social/BuddyRequestWindow.h"
#include "ui/screens/RequestPopups.h"

namespace popups_test {
namespace {

using W = WindowType;
using S = WindowState;

class FakeStore : public engine::Component, public IInAppStore {
  public:
    bool IsInitialized() const override { return initialized; }
    void Init() override { ++inits; }
    void OpenWhenReady(std::function<void()> open) override {
        if (initialized)
            open();
        else
            ++inits;
    }
    bool initialized = false;
    int inits = 0;
};

// The kinds that are not opened as popups: screen roots, loaders and the table's panels, which
// their owners create themselves.
const std::set<W> kNotPopups = {W::None,          W::Loader,        W::Lobby,       W::Room,
                                W::StartScreen,   W::HandRankings,  W::DealerChat,  W::PlayerChat,
                                W::SitnGoMessage, W::RequestLoader, W::SimpleLoader};

class PopupLayoutsTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        shipped = std::make_unique<ShippedAssets>();
    }
    void TearDown() override {
        shipped.reset();
        PopupFixture::TearDown();
    }
    // A press and release of the pointer on the middle of the object at `path` of the current
    // popup, and the frames that follow (a pressed look lasts 0.2 s).
    bool Tap(const std::string& path) {
        engine::GameObject* popUp = popups->GetOpenedPopup();
        engine::GameObject* target = popUp;
        for (std::size_t from = 0; target && from <= path.size();) {
            const std::size_t next = std::min(path.find('/', from), path.size());
            target = target->FindChild(path.substr(from, next - from));
            from = next + 1;
        }
        const auto* rect = target ? engine::ui::RectOf(*target) : nullptr;
        if (!rect) return false;
        const engine::ui::Rect area = rect->WorldRect();
        ui.input().QueuePointerDown(area.center());
        ui.input().QueuePointerUp(area.center());
        Frames(30);
        return true;
    }
    // Every text shown below `object` has a rectangle to be written in, so none is cut to nothing
    // or to a letter.
    static void ExpectTextsHaveRoom(const engine::GameObject& object) {
        if (!object.activeInHierarchy()) return;
        const auto* text = object.GetComponent<engine::ui::Text>();
        if (text && !text->text.empty()) {
            const auto* rect = engine::ui::RectOf(object);
            ASSERT_NE(rect, nullptr) << object.name();
            const engine::ui::Rect area = rect->WorldRect();
            EXPECT_TRUE(area.width > 0 && area.height > 0)
                << object.name() << " has no room for \"" << text->text << "\"";
        }
        for (const engine::GameObject* child : object.children()) ExpectTextsHaveRoom(*child);
    }
    bool Holds(const std::string& kind) const {
        const std::vector<std::string> held = Held();
        return std::find(held.begin(), held.end(), kind) != held.end();
    }

    std::unique_ptr<ShippedAssets> shipped;
    engine::ui::UiSystem ui{world};
};

TEST_F(PopupLayoutsTest, EveryPopupOpensFromItsLayoutAndItsCloseButtonClosesIt) {
    struct Case {
        W type;
        const char* close;  // the button a player taps to leave it
        S state = S::Null;
        std::vector<std::string> texts = {};
    };
    const std::string photo = "https://pics.test/a.png";
    const std::vector<Case> cases = {
        {W::Leaderboard, "Board/Close"},
        {W::DailyBonus, "Panel/Close"},
        {W::SitIn, "Panel/Cancel"},
        {W::SitInSitnGo, "Panel/Cancel"},
        {W::SitDownError, "Panel/Close", S::Null, {"Ixzgz jpjznxdp!!!"}},
        {W::BuyChips, "Panel/Close", S::BuyChips},
        {W::CreateRoom, "Panel/Close"},
        {W::ConnectionError, "Panel/Close"},
        {W::ProfileRoot, "Panel/Header/Close", S::Profile_Player},
        {W::ViewMessage, "Panel/Close", S::Null, {"Seat is taken"}},
        {W::JoinPrivateRoom, "Panel/Close", S::Null, {"42"}},
        {W::ProClubManager, "Panel/Close"},
        {W::ProClubManager_StartPage, "Panel/Close"},
        {W::ProClubManager_FindClub, "Panel/Close"},
        {W::ProClubManager_CreateClub, "Panel/Close"},
        {W::SendSupportTicket, "Panel/Close"},
        {W::CaptureScreen, "Panel/Close"},
        {W::Welcome, "Panel/Close"},
        {W::SendChips, "Panel/Close", S::Null, {"7", "Ann", "100", "1000", "900"}},
        {W::NewChips, "Panel/Close", S::Null, {"Ann", photo, "100"}},
        {W::Disconnect, "Panel/Close"},
        {W::SNG_Winner, "Panel/Close"},
        {W::NewAchievement, "Panel/Close", S::Null, {"a.png", "100", "First win", "Win a hand"}},
        {W::LevelUp, "Panel/Close", S::Null, {"7"}},
        {W::GiftsShop, "Panel/Header/Close", S::Null, {"7"}},
        {W::JackpotWinner, "Panel/Close", S::Null, {"Ann", "Full House", "1M", photo}},
        {W::NewGift, "Panel/Refuse", S::Null, {photo, "Ann", "rose.png", "Rose", "12"}},
        {W::Notification, "Panel/Close", S::Gift_Accepted, {"Ann Lee", photo, "Rose", "rose.png"}},
        {W::LoginError, "Panel/Close", S::Null, {"refused"}},
        {W::GetTimeBonus, "Panel/Close", S::Null, {"300"}},
        {W::YouAreVip, "Panel/Close", S::Null, {"Ann", photo}},
        {W::PlayInvite, "Panel/Ignore", S::Null, {"Ann", "Texas", "Starter", photo, "5"}},
        {W::Buddy_Request, "Panel/Decline", S::Null, {photo, photo, "7", "Me", "Ann"}},
        {W::Buddy_Notification, "Panel/Close", S::Buddy_Accepted, {photo, photo, "", "Ann"}},
        {W::PvPGameRequest, "Panel/Close", S::Null, {photo, photo, "77", "7"}},
        {W::PvPGameRequest_Wait, "Panel/Cancel", S::Null, {photo, photo}},
        {W::BuyNow, "Panel/Close"},
        {W::Options, "Panel/Header/Close", S::HelpSupport},
        {W::Settings, "Panel/Header/Close"},
        {W::ServerReload, "Panel/Close"},
        {W::FbLogout, "Panel/Close"},
        {W::BuyVipMessage, "Panel/Close"},
        {W::LogOut, "Panel/Close"},
        {W::SelectServer, "Panel/Close"},
        {W::CantLoginToServer, "Panel/Close", S::Null, {"Can't Login to Main"}},
        {W::JoinBuddy, "Panel/Close"},
        {W::ChipsShop, "Panel/Close", S::Null, {"7", "Ann"}},
        {W::BuyVipAllInMessage, "Panel/Close"},
        {W::HelpFacebook, "Panel/Close"},
        {W::Success, "Panel/Close", S::Null, {photo}},
        {W::FbLoginError, "Panel/Close", S::Null, {"refused"}},
        {W::ConnectToFacebookPopup, "Panel/Close"},
        {W::Jackpot, "Panel/Close"},
        {W::SpecialOffer, "Panel/Close", S::Null, {"offer.png", "action/chips/buy"}},
        {W::News, "Panel/Close", S::Null, {"news.png", "https://news.test/"}},
        {W::UpdateApp, "Panel/Close", S::Null, {"Please install an app update"}},
    };

    std::set<W> covered;
    for (const Case& c : cases) covered.insert(c.type);
    for (int i = 0; i < kWindowTypeCount; ++i) {
        const auto type = static_cast<W>(i);
        EXPECT_TRUE(covered.count(type) || kNotPopups.count(type))
            << WindowTypeName(type) << " is opened as a popup: give it a layout and a case here";
    }

    for (const Case& c : cases) {
        const std::string kind(WindowTypeName(c.type));
        SCOPED_TRACE(kind);
        if (c.state == S::Null && c.texts.empty()) {
            Open(c.type);
        } else {
            Open(c.type, c.state, c.texts);
        }
        Frames(2);
        // (A Sit'n'Go result opened without data is current without being held.)
        ASSERT_TRUE(Holds(kind) || Current() == kind) << "opened from its layout";
        // A popup without the data it would ask for may say so in a message over it.
        for (int i = 0; i < 3 && Current() != kind; ++i) Close();
        ASSERT_EQ(Current(), kind);
        ExpectTextsHaveRoom(*popups->GetOpenedPopup());
        ASSERT_TRUE(Tap(c.close)) << "no close button at " << c.close;
        EXPECT_FALSE(Holds(kind)) << "still held after a tap on " << c.close;
        EXPECT_NE(Current(), kind);
        popups->ClearGamePopupsList();
        Frames(2);
    }
}

// The texts that a server or another player wrote show as written, never read as markup.
TEST_F(PopupLayoutsTest, TheMessagePopupsShowTheirTextsAsWritten) {
    Open(W::PlayInvite, S::Null,
         {"<b>Ann</b>", "Texas", "Starter", "https://pics.test/a.png", "5"});
    Frames(2);
    auto* invite = popups->GetOpenedPopup()->GetComponent<PlayInvitePopUp>();
    ASSERT_NE(invite, nullptr);
    EXPECT_EQ(invite->senderName->text, "<b>Ann</b> invites you to play");
    EXPECT_EQ(invite->gameType->text, "Texasat");
    EXPECT_EQ(invite->roomType->text, "Starter");
    ASSERT_TRUE(Tap("Panel/Accept"));
    EXPECT_EQ(Current(), "") << "an invitation's answers only close it";

    Open(W::YouAreVip, S::Null, {"<color=red>Bob</color>", "https://pics.test/b.png"});
    Frames(2);
    auto* vip = popups->GetOpenedPopup()->GetComponent<YouVipPopUp>();
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(vip->vipName->text, "You received a VIP from <color=red>Bob</color>");
    EXPECT_FALSE(vip->vipName->richText);

    popups->ClearGamePopupsList();
    Frames(1);
    const std::string photo = "https://pics.test/p.png";
    Open(W::Buddy_Request, S::Null, {photo, photo, "7", "Me", "<color=red>Ann</color>"});
    Frames(2);
    auto* request = popups->GetOpenedPopup()->GetComponent<BuddyRequestWindow>();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->senderName->text, "<color=red>Ann</color>");
    EXPECT_FALSE(request->senderName->richText);
}

// The gift answer: the sign and the sentence by the answer, the first name apart.
TEST_F(PopupLayoutsTest, TheGiftAnswerShowsWhoAnsweredAndHow) {
    struct Case {
        S state;
        std::string name;
        std::string shortName;
        std::string sentence;
        const char* sign;  // the sprite shown, "" for none
    };
    const Case cases[] = {
        {S::Gift_Accepted, "Ann Lee", "Ann", "Ann Lee accepted your gift!", "popup/accepted"},
        {S::Gift_Declined, "Bob", "Bob", "Bob refused your gift!", "popup/declined"},
        {S::Gift_Declined, " Cid", " Cid", " Cid refused your gift!", "popup/declined"},
        {S::Null, "Dan Ray", "Dan", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(W::Notification, c.state, {c.name, "https://pics.test/p.png", "Rose", "rose.png"});
        Frames(2);
        auto* answer = popups->GetOpenedPopup()->GetComponent<NotificationPopUp>();
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer->playerName->text, c.shortName);
        EXPECT_EQ(answer->nameHolder->text, c.sentence);
        EXPECT_EQ(answer->giftName->text, "Rose");
        EXPECT_EQ(answer->sign->sprite,
                  *c.sign ? engine::ui::SpriteRegistry::Instance().Find(c.sign) : nullptr);
        popups->ClearGamePopupsList();
        Frames(1);
    }
}

TEST_F(PopupLayoutsTest, TheJackpotWindowShowsTheLastJackpotOfTheList) {
    Open(W::Jackpot);
    Frames(2);
    auto* window = popups->GetOpenedPopup()->GetComponent<JackpotPopup>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->amount->text, "") << "no jackpot known yet";
    popups->ClearGamePopupsList();

    Jackpot first;
    first.amount = "1000";
    Jackpot last;
    last.amount = "2500000";
    DirectoryHolder::Instance()->jackpot = std::vector<Jackpot>{first, last};
    Open(W::Jackpot);
    Frames(2);
    window = popups->GetOpenedPopup()->GetComponent<JackpotPopup>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->amount->text, services::FormatterOrPlain().ConvertMoney(
                                        "2500000", MoneyDisplayMode::MODE_SHORT, 0));
}

// BUY VIP of either VIP message opens the shop on its chips page, whether the store is ready or
// not, and takes its own message away; LATER only closes.
TEST_F(PopupLayoutsTest, TheVipMessagesBuyButtonOpensTheShopInPlaceOfTheMessage) {
    for (const W kind : {W::BuyVipMessage, W::BuyVipAllInMessage}) {
        const std::string name(WindowTypeName(kind));
        SCOPED_TRACE(name);
        Open(kind);
        Frames(2);
        ASSERT_EQ(Current(), name);
        ASSERT_TRUE(Tap("Panel/Buy"));
        EXPECT_EQ(Current(), "BuyChips");
        EXPECT_FALSE(Holds(name));
        EXPECT_EQ(popups->GetOpenedPopup()->activeSelf(), true);
        popups->ClearGamePopupsList();
        Frames(2);

        Open(kind);
        Frames(2);
        ASSERT_TRUE(Tap("Panel/Close"));
        EXPECT_EQ(Current(), "");
        EXPECT_FALSE(Holds("BuyChips"));
    }
}

// BUY CHIPS of the buy-now notice closes it and opens the chips page once the store is ready.
TEST_F(PopupLayoutsTest, TheBuyNowButtonClosesTheNoticeAndOpensTheChipsPage) {
    auto& store = world.CreateObject("Store").AddComponent<FakeStore>();
    store.initialized = true;
    Open(W::BuyNow);
    Frames(2);
    ASSERT_EQ(Current(), "BuyNow");
    EXPECT_THAT(SoundsPlayed(), ::testing::Contains("NoMoney"));
    ASSERT_TRUE(Tap("Panel/Buy"));
    EXPECT_EQ(Current(), "BuyChips");
    EXPECT_FALSE(Holds("BuyNow"));
    popups->ClearGamePopupsList();
    Frames(2);

    store.initialized = false;
    Open(W::BuyNow);
    Frames(2);
    ASSERT_TRUE(Tap("Panel/Buy"));
    EXPECT_EQ(Current(), "");
    EXPECT_EQ(store.inits, 1) << "the store is asked to get ready; the page opens then";
}


// The popups with the application controller on the locator's object, where the restart
// buttons find it.
class WiredPopupLayoutsTest : public PopupLayoutsTest {
  protected:
    void Wire(Provider::Wiring& wiring) override {
        wiring.findApplicationManager = [](engine::GameObject& o) {
            return &o.AddComponent<ApplicationManager>();
        };
        wiring.initApplicationManager = [](ApplicationManager&) {};
    }
    void SetUp() override {
        PopupLayoutsTest::SetUp();
        world.DestroyImmediate(application->gameObject());
        application = Provider::Instance()->ApplicationManager();
        ASSERT_NE(application, nullptr);
    }
};

// The restart and sign-out buttons of the notices that end a session: each, from its shipped
// layout, restarts what the player's situation needs. Each case runs alone: a scene load ends the
// popup manager with the rest of the main scene.
struct RestartCase {
    const char* name;
    W type;
    const char* button;
    const char* scene;        // the scene loaded after the tap, "" for none
    bool wiped;               // stored settings and credentials gone, the push token kept
    bool relogin;             // the guest sign-in ran again, its popups kept through a sleep
};

class RestartButtonsTest : public WiredPopupLayoutsTest,
                           public ::testing::WithParamInterface<RestartCase> {
  protected:
    void SetUp() override {
        settings = std::filesystem::temp_directory_path() /
                   (std::string("restart-buttons-") + GetParam().name + ".json");
        std::filesystem::remove(settings);
        engine::Prefs::Get().Open(settings);
        engine::Secrets::Set(std::make_unique<engine::MemoryCredentialStore>());
        WiredPopupLayoutsTest::SetUp();
        world.RegisterScene(0, "Splash", [](engine::World&) {});
        world.RegisterScene(1, "StartGame", [](engine::World&) {});
    }
    void TearDown() override {
        WiredPopupLayoutsTest::TearDown();
        engine::Secrets::Set(nullptr);
        engine::Prefs::Get().OpenDefault();
        std::filesystem::remove(settings);
    }
    std::filesystem::path settings;
};

TEST_P(RestartButtonsTest, TheButtonRestartsWhatTheNoticeSays) {
    const RestartCase& c = GetParam();
    engine::Prefs& prefs = engine::Prefs::Get();
    prefs.SetInt("LoginType", 2);
    prefs.SetString("pokerType", "omaha");
    prefs.SetString("FirebaseToken", "push-1");
    prefs.SetInt("AutoreBuy", 1);
    engine::Secrets::Get().Write("gameToken", "account-1");
    const int sceneBefore = world.ActiveSceneIndex();

    Open(c.type);
    Frames(2);
    ASSERT_EQ(Current(), WindowTypeName(c.type));
    testsupport::LogCapture log;
    ASSERT_TRUE(Tap(c.button)) << "no button at " << c.button;

    if (*c.scene) {
        EXPECT_EQ(world.ActiveSceneName(), c.scene);
    } else {
        EXPECT_EQ(world.ActiveSceneIndex(), sceneBefore) << "no scene load";
        EXPECT_FALSE(Holds(std::string(WindowTypeName(c.type)))) << "the notice closes";
    }
    EXPECT_EQ(prefs.GetString("pokerType"), "omaha");
    EXPECT_EQ(prefs.GetString("FirebaseToken"), "push-1");
    EXPECT_EQ(prefs.HasKey("LoginType"), !c.wiped);
    EXPECT_EQ(prefs.HasKey("AutoreBuy"), !c.wiped);
    EXPECT_EQ(prefs.HasKey("FirebaseInit"), c.wiped);
    EXPECT_EQ(engine::Secrets::Get().Has("gameToken"), !c.wiped);
    EXPECT_EQ(log.Contains("guest sign-in"), c.relogin);
    if (c.relogin) {
        EXPECT_TRUE(application->loginAndPost);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Notices, RestartButtonsTest,
    ::testing::Values(
        // The server restarts: RELOAD starts the main scene again.
        RestartCase{"ServerReload", W::ServerReload, "Panel/Reload", "StartGame", false, false},
        // The server signed the session out: TRY AGAIN starts the main scene, which signs in.
        RestartCase{"LogOut", W::LogOut, "Panel/TryAgain", "StartGame", false, false},
        // Signed out of the social network: SIGN IN runs the stored kind's sign-in again.
        RestartCase{"FbLogout", W::FbLogout, "Panel/SignIn", "", false, true},
        // The social player's SIGN OUT wipes the session and starts at the login screen.
        RestartCase{"HelpFacebook", W::HelpFacebook, "Panel/SignOut", "StartGame", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The server-restart notice shows the loader behind it for its reload; OK takes both away, so
// that the player is not left under a loader with nothing running.
TEST_F(WiredPopupLayoutsTest, TheServerRestartNoticesOkTakesItsReloadsLoaderAway) {
    std::vector<bool> loader;
    application->SendLoaderEvent.Add([&loader](bool open) { loader.push_back(open); });
    Open(W::ServerReload);
    Frames(2);
    EXPECT_EQ(loader, std::vector<bool>{true}) << "shown with the reload button";
    ASSERT_TRUE(Tap("Panel/Close"));
    EXPECT_EQ(Current(), "");
    EXPECT_EQ(loader, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace popups_test
