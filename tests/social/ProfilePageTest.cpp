// The profile page: what it shows of the own and another's profile, the flag, the level at and
// past the table's ends, the statistics' "0" forms, and the rename: sent and shown everywhere at
// once, and put back everywhere with a message when the server refuses it or the request fails.
#include <algorithm>

#include "ProfileFixture.h"
#include "core/EventManager.h"
#include "core/holders/DirectoryHolder.h"
#include "ui/screens/StartScreenUserData.h"

namespace {

using socialtest::ProfileFixture;

// Adds two probes for a rename: which requests went out, and whether the player was shown a
// message.
class ProfilePageTest : public ProfileFixture {
  protected:
    // The requests of a rename sent so far.
    std::vector<const engine::FakeHttpClient::SentRequest*> Renames() const {
        // Gathers every rename sent in this test, in order, so the count also shows that a name
        // was not sent twice.
        std::vector<const engine::FakeHttpClient::SentRequest*> found;
        for (const auto& sent : http.Sent())
            if (sent.url.find("/api/v1/users/update") != std::string::npos) found.push_back(&sent);
        return found;
    }
    // Looks through the record of opened popups instead of the screen. The record grows over a
    // test, so a loop has to clear it before each pass.
    bool MessageOpened() const {
        return std::count(popupManager->openedType.begin(), popupManager->openedType.end(),
                          "ViewMessage") > 0;
    }
};

// Only a guest's own profile can be edited and offers the login; only another player's offers the
// gift shop. The own profile is greeted by its first word: "JOHN SMITH" gives "WELCOME, JOHN".
TEST_F(ProfilePageTest, WhatTheOwnAndAnothersProfileShow) {
    struct Case {
        const char* name;
        int id;
        int loginType;
        std::string input;
        bool editable, login, giftShop;
    };
    const Case cases[] = {
        {"a guest's own profile", 5001, 2, "WELCOME, JOHN", true, true, false},
        {"the own profile by the account id", 1001, 2, "WELCOME, JOHN", true, true, false},
        {"a social player's own profile", 5001, 1, "WELCOME, JOHN", false, false, false},
        {"another player's profile", 77, 2, "JOHN", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Open, since the page decides what to offer when it starts.
        engine::Prefs::Get().SetInt("LoginType", c.loginType);
        View(ProfileOf(c.id, "JOHN SMITH"));
        Open(c.id == 77 ? WindowState::ProFile : WindowState::Profile_Player);
        EXPECT_EQ(page->userName->text(), c.input);
        EXPECT_EQ(page->userName->interactable, c.editable);
        EXPECT_EQ(page->loginWithFacebookButton->activeSelf(), c.login);
        EXPECT_EQ(page->openGiftShopButton->activeSelf(), c.giftShop);
        EXPECT_EQ(page->giftPlayerId, std::to_string(c.id));
        // Starting an edit removes the greeting, so "WELCOME, " can never become part of the name
        // that is sent.
        page->OnStartEditName();
        EXPECT_EQ(page->userName->text(), "JOHN");
        // Removes the window so the next row builds its own and nothing from this one stays
        // visible or listening.
        world.DestroyImmediate(window->gameObject());
    }
}

// The first half gives every number its own value, so a text filled from the wrong field is
// noticed. The second half takes the statistics and the achievement catalogue away and checks the
// zero forms.
TEST_F(ProfilePageTest, TheTextsOfAProfileWithAndWithoutStatistics) {
    UserProfile withStats = ProfileOf(77, "Bo");
    withStats.info->max_amount = Decimal(2400000);
    withStats.info->vip = 2;
    // The values go in by position. Those checked below are 1380 games, 402 wins, 57 Sit and Go
    // games, 11 Sit and Go wins and a best gain of 340000.
    withStats.stats.emplace().common =
        UserProfile::Common{"77",        Decimal(1380), Decimal(402), Decimal(0),
                            Decimal(57), Decimal(11),   Decimal(0),   Decimal(340000)};
    withStats.achievements.resize(2);
    Achievements catalogue;
    catalogue.achievements.resize(5);
    DirectoryHolder::Instance()->achievements = catalogue;
    View(withStats);
    Open(WindowState::ProFile);
    // The balance is 1500000: the decimals are cut off, not rounded up to "2M". The chips further
    // down keep one decimal, so 2400000 reads "2.4M".
    EXPECT_EQ(Shown(page->money.Get()), "1M") << "shortened with no decimals";
    EXPECT_EQ(Shown(page->level.Get()), "2  Shark");
    EXPECT_EQ(Shown(page->expa.Get()), "1000/2000");
    EXPECT_FLOAT_EQ(page->expirienceSlider->value(), 0.5f);
    EXPECT_EQ(Shown(page->statText1.Get()), "1380 Games");
    EXPECT_EQ(Shown(page->winsAmount.Get()), "402");
    EXPECT_EQ(Shown(page->memberSitngo.Get()), "57");
    EXPECT_EQ(Shown(page->winnerSitngo.Get()), "11");
    EXPECT_EQ(Shown(page->chips.Get()), "2.4M");
    EXPECT_EQ(Shown(page->gaine.Get()), "340K");
    // The first number counts the profile's own achievements, the second those in the catalogue.
    EXPECT_EQ(Shown(page->achievements.Get()), "2/5");
    EXPECT_TRUE(page->vip->activeSelf());
    world.DestroyImmediate(window->gameObject());

    UserProfile bare = ProfileOf(77, "Bo");
    bare.info->balance = Decimal(0);
    bare.info->level = 9;  // past the table's end
    // Without a catalogue the total has to fall back to 0; the holder would otherwise still carry
    // the five entries from above.
    DirectoryHolder::Instance()->achievements.reset();
    View(bare);
    Open(WindowState::ProFile);
    EXPECT_EQ(Shown(page->money.Get()), "0");
    EXPECT_EQ(Shown(page->level.Get()), "9  Whale");
    // Past the last level there is no next threshold, so only the experience is shown and the bar
    // is full.
    EXPECT_EQ(Shown(page->expa.Get()), "1000");
    EXPECT_FLOAT_EQ(page->expirienceSlider->value(), 1.0f);
    EXPECT_EQ(Shown(page->statText1.Get()), "0 Games");
    // Without statistics the text includes the word "Wins", unlike the bare "402" above.
    EXPECT_EQ(Shown(page->winsAmount.Get()), "0 Wins");
    EXPECT_EQ(Shown(page->memberSitngo.Get()), "0");
    EXPECT_EQ(Shown(page->gaine.Get()), "0");
    EXPECT_EQ(Shown(page->chips.Get()), "0");
    EXPECT_EQ(Shown(page->achievements.Get()), "0/0");
    EXPECT_FALSE(page->vip->activeSelf());
}

// The code before the bar picks the flag, whatever its case. An unknown code clears the picture;
// an empty code leaves the layout's picture in place; a text with no bar hides the flag
// altogether.
TEST_F(ProfilePageTest, TheFlagOfTheCountryText) {
    struct Case {
        const char* country;
        bool shown;
        const char* sprite;  // "" for none
    };
    const Case cases[] = {
        {"de|Germany", true, "profile/flags/DE"},
        {"US|United States", true, "profile/flags/US"},
        {"ZZ|Nowhere", true, ""},
        {"Germany", false, "keep"},
        {"|Germany", true, "keep"},
    };
    // A picture with a name of its own, so a flag left untouched can be told from one that was
    // cleared or replaced.
    const auto kept = engine::ui::Sprite::FromFile("layout-flag", "layout-flag.png");
    // The flags must be registered before the page looks them up by name; otherwise the known
    // countries would also end without a picture.
    for (const char* name : {"profile/flags/US", "profile/flags/DE"})
        engine::ui::SpriteRegistry::Instance().Register(name, std::string(name) + ".png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        View(ProfileOf(77, "Bo")).info->country = c.country;
        // The steps of Open are written out here because the layout's picture has to be set after
        // the window is built and before the page starts.
        BuildWindow();
        page->flag->sprite = kept;
        popupManager->profilePage = ProfilePage::Profile;
        window->InitMessage(WindowState::ProFile, {});
        Frame();
        EXPECT_EQ(page->flag->gameObject().activeSelf(), c.shown);
        // No picture reads as an empty name, which is what the ZZ row expects.
        const std::string sprite = page->flag->sprite ? page->flag->sprite->name() : "";
        EXPECT_EQ(sprite, std::string(c.sprite) == "keep" ? "layout-flag" : c.sprite);
        world.DestroyImmediate(window->gameObject());
    }
}

// The new name must appear in four places before the server answers: the page, the start screen,
// the player's own info and the table's player list. The reply then changes nothing visible.
TEST_F(ProfilePageTest, ARenameIsShownEverywhereAtOnceAndStaysWhenTheServerTakesIt) {
    engine::GameObject& startScreen = world.CreateObject("StartScreen");
    auto& panel = startScreen.AddComponent<StartScreenUserData>();
    panel.userName = &Child<engine::ui::Text>(startScreen, "Name");
    panel.userName->SetText("Guest 1001");
    // Seats the player at the table under the game-server id 5001, by which the rename has to find
    // the entry.
    PlayerHolder::Instance()->gameInfo->players = {RoomUser{}};
    PlayerHolder::Instance()->gameInfo->players[0].id = 5001;
    PlayerHolder::Instance()->gameInfo->players[0].userName = "Guest";
    View(ProfileOf(5001, "Guest 1001"));
    Open(WindowState::Profile_Player);

    page->UpdateName("ANN LEE");
    // Must hold before the first request is read below.
    ASSERT_EQ(Renames().size(), 1u);
    EXPECT_EQ(Renames()[0]->request.form,
              (engine::HttpFields{{"name", "ANN LEE"}, {"authToken", "account-token-1001"}}));
    EXPECT_EQ(page->userName->text(), "WELCOME, ANN");
    // The start screen shows the full name, while the player info and the table keep only its
    // first word, "ANN".
    EXPECT_EQ(panel.userName->text, "ANN LEE");
    EXPECT_EQ(PlayerHolder::Instance()->info->userName, "ANN");
    EXPECT_EQ(PlayerHolder::Instance()->gameInfo->players[0].userName, "ANN");
    ReplyLast(R"({"success":true})");
    EXPECT_EQ(panel.userName->text, "ANN LEE");
    EXPECT_FALSE(MessageOpened());
    // The next edit starts from the full new name, although the greeting shows just "ANN".
    page->OnStartEditName();
    EXPECT_EQ(page->userName->text(), "ANN LEE");
}

// All three failures must end the same way, with the old name back and a message shown. The name
// is checked before the reply as well, so a rename that was never shown cannot pass as one that
// was undone.
TEST_F(ProfilePageTest, ARefusedOrFailedRenamePutsTheOldNameBackEverywhereAndSaysSo) {
    // A refusal with a cause, a body that is not JSON, and a marker for a request that gets no
    // reply at all.
    const char* refusals[] = {R"({"success":false,"code":409,"cause":"name taken"})", "<html>",
                              "failed"};
    for (const char* refusal : refusals) {
        SCOPED_TRACE(refusal);
        engine::GameObject& startScreen = world.CreateObject("StartScreen");
        auto& panel = startScreen.AddComponent<StartScreenUserData>();
        panel.userName = &Child<engine::ui::Text>(startScreen, "Name");
        panel.userName->SetText("Guest 1001");
        // Each pass starts from the same names and an empty popup record, so neither the name nor
        // the message of the previous pass can satisfy the checks.
        PlayerHolder::Instance()->info->userName = "Guest";
        popupManager->openedType.clear();
        View(ProfileOf(5001, "Guest 1001"));
        Open(WindowState::Profile_Player);

        page->UpdateName("ANN LEE");
        EXPECT_EQ(panel.userName->text, "ANN LEE");
        if (std::string(refusal) == "failed")
            FailLast();
        else
            ReplyLast(refusal);
        // The start screen gets its full old text back, while the player info gets its own shorter
        // "Guest".
        EXPECT_EQ(panel.userName->text, "Guest 1001");
        EXPECT_EQ(PlayerHolder::Instance()->info->userName, "Guest");
        EXPECT_EQ(page->userName->text(), "WELCOME, Guest");
        EXPECT_TRUE(MessageOpened());
        page->OnStartEditName();
        EXPECT_EQ(page->userName->text(), "Guest") << "the next edit starts from the old name";
        world.DestroyImmediate(window->gameObject());
        // The start screen goes too, so the next rename meets only the panel built in its own
        // pass.
        world.DestroyImmediate(startScreen);
    }
}

// Undoing a rename must not depend on the page that asked for it, since the reply can arrive after
// the player has closed the window.
TEST_F(ProfilePageTest, ARefusalAfterTheWindowClosedStillPutsTheNameBack) {
    engine::GameObject& startScreen = world.CreateObject("StartScreen");
    auto& panel = startScreen.AddComponent<StartScreenUserData>();
    panel.userName = &Child<engine::ui::Text>(startScreen, "Name");
    panel.userName->SetText("Guest 1001");
    View(ProfileOf(5001, "Guest 1001"));
    Open(WindowState::Profile_Player);
    page->UpdateName("ANN LEE");
    // From here on the window and page pointers lead nowhere, so the checks use only the start
    // screen and the popup record.
    world.DestroyImmediate(window->gameObject());
    ReplyLast(R"({"success":false})");
    EXPECT_EQ(panel.userName->text, "Guest 1001");
    EXPECT_TRUE(MessageOpened());
}

}  // namespace
