// The options page and its switches: each block goes where it is kept (the account settings and
// the account server, or the stored setting after the table's chat has heard it), what the page
// shows when it starts, the older options popup's pages, the sliding switch and the two-object
// toggle.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ProfileFixture.h"
#include "core/AudioManager.h"
#include "core/EventManager.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "support/PlayerChannelDoubles.h"
#include "social/OptionsView.h"
#include "ui/popups/OptionsPopup.h"
#include "ui/widgets/Switches.h"

namespace socialtest {
namespace {

using TandrelPoker::CustomToggle;
using TandrelPoker::SwitchButton;

// Adds to the profile fixture access to the places where a block can end up: the account settings
// in memory, the requests sent to the account server, and the stored preference.
class OptionsTest : public ProfileFixture {
  protected:
    // Creates the settings when the user data holds none, so a test can write to them at once. The
    // reference leads into the shared holder, which is why assigning Settings{} to it resets what
    // the code under test reads.
    Settings& Account() {
        auto& data = DirectoryHolder::Instance()->userData;
        if (!data->settings) data->settings.emplace();
        return *data->settings;
    }
    // Collects requests by a part of their URL, oldest first, over the whole test. The list is
    // never emptied between cases, so callers compare its size with one taken before the click.
    std::vector<const engine::FakeHttpClient::SentRequest*> SettingsRequests() const {
        std::vector<const engine::FakeHttpClient::SentRequest*> found;
        for (const auto& sent : http.Sent())
            if (sent.url.find("/api/v1/users/settings") != std::string::npos)
                found.push_back(&sent);
        return found;
    }
    EventManager& Bus() { return *Provider::Instance()->EventManager(); }
    // Keeps "never stored" apart from a stored 0: a missing key gives nullopt, while switching the
    // block off gives 0. GetInt alone would not let a test tell the two apart.
    static std::optional<int> StoredBlockChat() {
        const engine::Prefs& prefs = engine::Prefs::Get();
        if (!prefs.HasKey("BlockChat")) return std::nullopt;
        return prefs.GetInt("BlockChat");
    }
};

// The two blocks with a server field change the account settings and send one request each. The
// chat block sends nothing and lands in the preferences. Every row starts from cleared settings,
// so its numbers do not depend on the rows before it.
TEST_F(OptionsTest, EachSwitchKeepsItsBlockWhereItBelongs) {
    const struct {
        OptionsCheckbox::Ident ident;
        bool on;
        const char* field;  // the account server's field, or null
        int requests, gifts;
        std::optional<int> blockChat;
    } cases[] = {
        {OptionsCheckbox::Ident::BlockBuddyRequest, true, "block_requests", 1, 0, std::nullopt},
        {OptionsCheckbox::Ident::BlockBuddyRequest, false, "block_requests", 0, 0, std::nullopt},
        {OptionsCheckbox::Ident::BlockTableGift, true, "block_gifts", 0, 1, std::nullopt},
        {OptionsCheckbox::Ident::BlockTableGift, false, "block_gifts", 0, 0, std::nullopt},
        {OptionsCheckbox::Ident::BlockChat, true, nullptr, 0, 0, 1},
        {OptionsCheckbox::Ident::BlockChat, false, nullptr, 0, 0, 0},
    };
    std::vector<std::pair<bool, std::optional<int>>> heard;  // the lock, and what was stored then
    // The listener reads the preference at the moment the event is raised. That records the order
    // of the two steps, which the final state could not show.
    Bus().OnLockChat.Add([&](bool lock) { heard.emplace_back(lock, StoredBlockChat()); });
    // One checkbox serves all the rows; only its ident changes, so the click has to read the ident
    // each time.
    auto& box = world.CreateObject("Box").AddComponent<OptionsCheckbox>();
    for (const auto& c : cases) {
        // Doubling the ident and adding the switch gives each row its own number in a failure
        // message: ident 1 gives 2 for off and 3 for on.
        SCOPED_TRACE(static_cast<int>(c.ident) * 2 + c.on);
        Account() = Settings{};
        engine::Prefs::Get().DeleteKey("BlockChat");
        heard.clear();
        const std::size_t sent = SettingsRequests().size();
        box.ident = c.ident;
        box.Click(c.on);
        EXPECT_EQ(Account().block_requests, c.requests);
        EXPECT_EQ(Account().block_gifts, c.gifts);
        EXPECT_EQ(StoredBlockChat(), c.blockChat);
        if (c.field) {
            // An assertion that stops the test, because back() on an empty list below would be
            // undefined.
            ASSERT_EQ(SettingsRequests().size(), sent + 1);
            EXPECT_EQ(SettingsRequests().back()->request.form,
                      (engine::HttpFields{{"authToken", "account-token-1001"},
                                          {c.field, c.on ? "1" : "0"}}));
            // A refusal is not rolled back.
            ReplyLast(R"({"success":false})", 500);
            // A row touches only one of the two blocks and the other stays 0, so their sum is 1
            // after switching on and 0 after switching off, whichever block it was. The value
            // chosen by the player thus survives the server's error 500.
            EXPECT_EQ(Account().block_requests + Account().block_gifts, c.on ? 1 : 0);
            EXPECT_TRUE(heard.empty());
        } else {
            EXPECT_EQ(SettingsRequests().size(), sent);
            // Exactly one event is expected, and heard[0] may be read only once that is certain.
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_EQ(heard[0], std::make_pair(c.on, std::optional<int>()))
                << "the chat hears the lock before it is stored";
        }
    }
}

// A missing or zero rebuy setting shows as off and the value 2 as on. In the Sit and Go row the
// stored 1 is overruled: the toggle is off, cannot be pressed, and its label is dimmed to half
// brightness.
TEST_F(OptionsTest, ThePageShowsTheBlocksAndTheRebuyWhichASitAndGoTableTurnsOff) {
    const struct {
        std::optional<int> autoRebuy, blockChat;
        int requests, gifts;
        CurrentRoom room;
        bool rebuyOn, rebuyInteractable;
    } cases[] = {
        {std::nullopt, 1, 0, 0, CurrentRoom::Public, false, true},
        {0, std::nullopt, 1, 0, CurrentRoom::Public, false, true},
        {2, 0, 0, 1, CurrentRoom::Vip, true, true},
        {1, 1, 1, 1, CurrentRoom::SitnGo, false, false},
    };
    nettest::Calls calls;
    auto& application =
        world.CreateObject("Screens").AddComponent<nettest::FakeApplication>(calls);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.room));
        // A missing value is tested by deleting the key, since the preferences still hold what the
        // previous row wrote.
        if (c.autoRebuy)
            engine::Prefs::Get().SetInt("AutoreBuy", *c.autoRebuy);
        else
            engine::Prefs::Get().DeleteKey("AutoreBuy");
        if (c.blockChat)
            engine::Prefs::Get().SetInt("BlockChat", *c.blockChat);
        else
            engine::Prefs::Get().DeleteKey("BlockChat");
        Account().block_requests = c.requests;
        Account().block_gifts = c.gifts;
        application.currentRoom = c.room;
        engine::GameObject& root = world.CreateObject("Options");
        auto& page = root.AddComponent<OptionsViewController>();
        page.autoRebuy = &world.CreateObject("Rebuy", &root).AddComponent<engine::ui::Toggle>();
        // Starts on, so the rows that expect off pass only if the page writes the toggle itself.
        page.autoRebuy->SetIsOnWithoutNotify(true);
        page.autorebutText = &world.CreateObject("Label", &root).AddComponent<engine::ui::Text>();
        page.blockBuddyRequest =
            &world.CreateObject("Buddies", &root).AddComponent<engine::ui::Toggle>();
        page.blockTableGift = &world.CreateObject("Gifts", &root).AddComponent<engine::ui::Toggle>();
        page.blockChat = &world.CreateObject("Chat", &root).AddComponent<engine::ui::Toggle>();
        // Starts as the opposite of what the row expects: on for a missing or zero block, off for
        // 1. A page that left the toggle alone would fail every row.
        page.blockChat->SetIsOnWithoutNotify(c.blockChat != 1);
        // The page starts in this frame and reads the settings then, so the preferences, the
        // account and the room have to be in place before it.
        Frame();
        EXPECT_EQ(page.autoRebuy->isOn(), c.rebuyOn);
        EXPECT_EQ(page.autoRebuy->interactable, c.rebuyInteractable);
        const float grey = c.rebuyInteractable ? 1.0f : 0.5f;
        EXPECT_EQ(page.autorebutText->color.r, grey);
        EXPECT_EQ(page.blockBuddyRequest->isOn(), c.requests != 0);
        EXPECT_EQ(page.blockTableGift->isOn(), c.gifts != 0);
        EXPECT_EQ(page.blockChat->isOn(), c.blockChat == 1);
        world.DestroyImmediate(root);
    }
}

// Rows run in order on one popup and the last one depends on it: BuyChips has no page of its own,
// so the help page of the row before stays visible although curPage moves on.
TEST(OptionsPopupTest, EachStateShowsItsPageAndTheButtonsSwitchPages) {
    engine::World world;
    engine::GameObject& root = world.CreateObject("Options");
    auto& options = root.AddComponent<TandrelPoker::Options>();
    options.helpPage = &world.CreateObject("Help", &root);
    options.settingsPage = &world.CreateObject("Settings", &root);
    const struct {
        WindowState state;
        bool help, settings;
    } cases[] = {
        {WindowState::Null, false, false},
        {WindowState::Settings, false, true},
        {WindowState::HelpSupport, true, false},
        {WindowState::BuyChips, true, false},  // no page changes
    };
    for (const auto& c : cases) {
        options.InitMessage(c.state, {});
        EXPECT_EQ(options.curPage, c.state);
        EXPECT_EQ(options.helpPage->activeSelf(), c.help) << static_cast<int>(c.state);
        EXPECT_EQ(options.settingsPage->activeSelf(), c.settings) << static_cast<int>(c.state);
    }
    // The help page is still open from the table above, so this click has to hide one page as well
    // as show the other.
    options.OnSettingsButtonClick();
    EXPECT_TRUE(options.settingsPage->activeSelf());
    EXPECT_FALSE(options.helpPage->activeSelf());
    options.OnHelpButtonClick();
    EXPECT_TRUE(options.helpPage->activeSelf());
    EXPECT_FALSE(options.settingsPage->activeSelf());
}

// A sliding switch on `root`, its button beside it, travelling 100 units a second, with its knob
// at the On end (x -20) or without a knob.
SwitchButton& MakeSwitch(engine::World& world, engine::GameObject& root, bool withKnob = true) {
    // The switch shares its object with the button that drives it, so tests fetch the button from
    // the same root and press that instead of calling the switch directly.
    root.AddComponent<engine::ui::RectTransform>();
    root.AddComponent<engine::ui::Button>();
    auto& sliding = root.AddComponent<SwitchButton>();
    if (withKnob) {
        sliding.moveButton =
            &world.CreateObject("Knob", &root).AddComponent<engine::ui::RectTransform>();
        sliding.moveButton->SetLocalPosition({-20, 0});
    }
    // From -20 to 20 is 40 units, so at this speed a journey takes 0.4 seconds, about four of the
    // 0.1 second frames used below.
    sliding.moveSpeed = 100;
    return sliding;
}

// Follows one switch through a full journey and back. The state is Move while the knob is under
// way; the listeners are told only about completed changes.
TEST(SwitchButtonTest, TheKnobTravelsToTheOtherEndAndASecondPressWhileItMovesDoesNothing) {
    engine::World world;
    engine::GameObject& root = world.CreateObject("Switch");
    auto& sliding = MakeSwitch(world, root);
    auto& button = *root.GetComponent<engine::ui::Button>();
    sliding.on = &world.CreateObject("On", &root);
    sliding.off = &world.CreateObject("Off", &root);
    std::vector<std::string> told;
    sliding.OnSetOnState.Add([&] { told.push_back("on"); });
    sliding.OnSetOffState.Add([&] { told.push_back("off"); });
    world.RunFrame(0.1);
    sliding.SetOnState(true);
    // The On end is where the layout put the knob, and the Off end is its mirror image about zero:
    // -20 gives 20.
    EXPECT_EQ(sliding.onPos, -20);
    EXPECT_EQ(sliding.offPos, 20);

    button.Click();  // On: to the Off end, on the right
    EXPECT_EQ(sliding.state, SwitchButton::State::Move);
    // The On and Off pictures change with the press, not with the knob's arrival.
    EXPECT_TRUE(sliding.off->activeSelf());
    EXPECT_FALSE(sliding.on->activeSelf());
    world.RunFrame(0.1);
    button.Click();  // ignored while the knob travels
    // Ten frames are more than twice what the journey needs. The limit makes a knob that never
    // arrives fail the next check instead of hanging the test.
    for (int i = 0; i < 10 && sliding.state == SwitchButton::State::Move; ++i)
        world.RunFrame(0.1);
    EXPECT_EQ(sliding.state, SwitchButton::State::Off);
    EXPECT_EQ(sliding.moveButton->LocalPosition().x, 20);
    // Two presses but one entry, so the second was dropped rather than queued. The earlier
    // SetOnState(true) is not in the list either: setting the state from code was not reported as
    // a change.
    EXPECT_EQ(told, std::vector<std::string>{"off"});

    button.Click();  // and back
    for (int i = 0; i < 10 && sliding.state == SwitchButton::State::Move; ++i)
        world.RunFrame(0.1);
    EXPECT_EQ(sliding.state, SwitchButton::State::On);
    EXPECT_EQ(sliding.moveButton->LocalPosition().x, -20);
    EXPECT_EQ(told, (std::vector<std::string>{"off", "on"}));

    // Shown as off: the knob mirrored to the Off end.
    sliding.SetOnState(false);
    EXPECT_EQ(sliding.state, SwitchButton::State::Off);
    EXPECT_EQ(sliding.moveButton->LocalPosition().x, 20);
}

// Hidden while the knob travels, or without a knob at all, the switch still lands on the new
// state at once, tells it, and takes the next tap.
TEST(SwitchButtonTest, HiddenMidTravelOrWithoutAKnobTheSwitchLandsAndTakesTheNextTap) {
    // Both passes share the same steps and differ only in what ends the change: hiding the object,
    // or having no knob to wait for.
    for (const bool withKnob : {true, false}) {
        SCOPED_TRACE(withKnob ? "hidden mid-travel" : "no knob");
        engine::World world;
        engine::GameObject& root = world.CreateObject("Switch");
        auto& sliding = MakeSwitch(world, root, withKnob);
        auto& button = *root.GetComponent<engine::ui::Button>();
        // Null in the pass without a knob, which is why the position checks below are guarded.
        engine::ui::RectTransform* knob = sliding.moveButton.Get();
        std::vector<std::string> told;
        sliding.OnSetOnState.Add([&] { told.push_back("on"); });
        sliding.OnSetOffState.Add([&] { told.push_back("off"); });
        world.RunFrame(0.1);
        sliding.SetOnState(true);
        // The ends are set by hand because without a knob there is no position to take them from.
        sliding.onPos = -20;
        sliding.offPos = 20;

        button.Click();
        // One frame moves a knob about 10 of its 40 units, so it is still well short of the Off
        // end when the object is hidden.
        world.RunFrame(0.1);  // under way
        // No frame runs between hiding, showing and the checks, so the landing cannot come from
        // the per-frame movement. A switch left in Move here would ignore the tap that follows.
        root.SetActive(false);
        root.SetActive(true);
        EXPECT_EQ(sliding.state, SwitchButton::State::Off);
        EXPECT_EQ(told, std::vector<std::string>{"off"});
        if (knob) {
            EXPECT_EQ(knob->LocalPosition().x, 20);
        }

        button.Click();
        for (int i = 0; i < 10 && sliding.state == SwitchButton::State::Move; ++i)
            world.RunFrame(0.1);
        EXPECT_EQ(sliding.state, SwitchButton::State::On);
        EXPECT_EQ(told, (std::vector<std::string>{"off", "on"}));
        if (knob) {
            EXPECT_EQ(knob->LocalPosition().x, -20);
        }
    }
}

// The sound's switch, shown again and again while the sound is muted, keeps its ends: a tap
// slides the knob to the On end and plays the sound again.
TEST(SwitchButtonTest, AMutedSoundSwitchShownAgainKeepsItsEndsAndATapTurnsTheSoundOn) {
    // Guards the On end against being measured again on each showing. After the first showing the
    // knob rests at 20; taking that as the On end would mirror Off to -20 and reverse the switch.
    engine::World world;
    auto& audio = world.CreateObject("Audio").AddComponent<AudioManager>();
    engine::GameObject& page = world.CreateObject("Page");
    // Hidden while it is being built, so the first showing happens inside the loop, after the
    // sound has been muted.
    page.SetActive(false);
    auto& sliding = MakeSwitch(world, page);
    auto& button = *page.GetComponent<engine::ui::Button>();
    auto& sound = page.AddComponent<TandrelPoker::SoundSwitch>();
    sound.button = &sliding;
    world.RunFrame(0.1);
    audio.SetState(AudioState::MuteAll);

    for (int shown = 0; shown < 3; ++shown) {
        page.SetActive(true);
        world.RunFrame(0.1);
        EXPECT_EQ(sliding.state, SwitchButton::State::Off);
        EXPECT_EQ(sliding.moveButton->LocalPosition().x, 20);
        // The last round leaves the page visible, because the tap below needs an active switch.
        if (shown < 2) page.SetActive(false);
    }

    button.Click();
    for (int i = 0; i < 10 && sliding.state == SwitchButton::State::Move; ++i)
        world.RunFrame(0.1);
    EXPECT_EQ(sliding.state, SwitchButton::State::On);
    EXPECT_EQ(sliding.moveButton->LocalPosition().x, -20);
    // The tap has to reach the audio manager too, not just move the knob.
    EXPECT_EQ(audio.State(), AudioState::PlayAll);
}

// Checks that setting the value already held is silent, and that a toggle with only one of its two
// objects locks itself instead of changing.
TEST(CustomToggleTest, OnlyAChangeOfValueRaisesTheToggleAndWithoutItsObjectsItStays) {
    engine::World world;
    engine::GameObject& root = world.CreateObject("Toggle");
    auto& toggle = root.AddComponent<CustomToggle>();
    toggle.onState = &world.CreateObject("On", &root);
    toggle.offState = &world.CreateObject("Off", &root);
    int raised = 0;
    toggle.OnToggle.Add([&] { ++raised; });
    world.RunFrame(0.1);
    EXPECT_FALSE(toggle.onState->activeSelf());
    EXPECT_TRUE(toggle.offState->activeSelf());
    // The second number is a running total, and each row starts from the value the previous one
    // left. The toggle begins off, so the first false raises nothing, and the repeated true leaves
    // the total at 1.
    const struct {
        bool set;
        int raised;
    } cases[] = {{false, 0}, {true, 1}, {true, 1}, {false, 2}};
    for (const auto& c : cases) {
        toggle.SetIsOn(c.set);
        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(toggle.IsOn(), c.set);
        EXPECT_EQ(toggle.onState->activeSelf(), c.set);
    }
    toggle.Click();
    EXPECT_TRUE(toggle.IsOn());

    auto& broken = world.CreateObject("Broken").AddComponent<CustomToggle>();
    // Only the On object is given. The missing Off object is noticed in the next frame, which sets
    // the lock and makes the click below have no effect.
    broken.onState = &world.CreateObject("On");
    world.RunFrame(0.1);
    EXPECT_TRUE(broken.lockChangeState);
    broken.Click();
    EXPECT_FALSE(broken.IsOn());
}

}  // namespace
}  // namespace socialtest
