// The table's side panel on the shipped room layout: the sit-out toggle's requests and when it
// is shown, the show-muck and automatic-rebuy preferences, and the table's steps that go
// through the panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFixture.h"
#include "core/holders/PlayerHolder.h"
#include "data/records/SeatEvents.h"
#include "engine/prefs/Prefs.h"
#include "table/LeftUIController.h"
#include "table/RoomHandler.h"
#include "table/UserViewController.h"

namespace {

using table_test::ShippedRoom;

// The sit-out and sit-back requests sent so far, in order.
std::vector<std::string> SitOutRequests(const ShippedRoom& room) {
    // Requests are told apart by the end of their URL; others are skipped, so the tests can
    // compare the whole list whatever else the table has sent.
    std::vector<std::string> sent;
    for (const auto& request : room.http.Sent()) {
        const std::string& url = request.request.url;
        if (url.ends_with("/game/sit_out")) sent.push_back("sit_out");
        if (url.ends_with("/game/sit_back")) sent.push_back("sit_back");
    }
    return sent;
}

// Returns the first toggle with this ident. A missing one throws, which fails the test at once
// instead of handing back a reference to nothing.
LeftUiCheckBoxLogic& Preference(const ShippedRoom& room, LeftUiCheckBoxLogic::Ident ident) {
    for (LeftUiCheckBoxLogic* logic : room.world.FindObjectsOfType<LeftUiCheckBoxLogic>(true))
        if (logic->ident == ident) return *logic;
    throw std::runtime_error("no preference toggle");
}

// The Toggle has to sit on the same object as its logic, since the result is dereferenced
// unchecked.
engine::ui::Toggle& ToggleOf(const LeftUiCheckBoxLogic& logic) {
    return *logic.GetComponent<engine::ui::Toggle>();
}

// The preferences outlive a single room, so both keys are deleted before and after each test. That
// way a test starts with nothing stored and leaves nothing for the next one. The keys are not
// deleted between the rounds of a loop inside a test.
class LeftPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Prefs::Get().DeleteKey(LeftUIController::kAutoRebuyKey);
        engine::Prefs::Get().DeleteKey(LeftUIController::kShowMuckKey);
    }
    void TearDown() override { SetUp(); }
};

TEST_F(LeftPanelTest, TheSitOutToggleSendsOnEveryChangeAfterTheFirstSetting) {
    ShippedRoom room;
    room.Build(4, {ShippedRoom::Player(1, 0), ShippedRoom::Player(2, 1)}, "END_GAME");
    LeftUIController* panel = LeftUIController::Instance();
    ASSERT_NE(panel, nullptr);
    panel->sitOutIsInit = false;  // as the panel starts
    engine::ui::Toggle& sitOut = *panel->sitOut;

    sitOut.SetIsOn(true);  // before any setting by code
    // The first setting clears the tick made above and marks the panel as initialised, yet sends
    // nothing. From here on a change of the toggle sends a request.
    panel->CheckSitOut(false);
    room.world.RunFrames(1);
    EXPECT_TRUE(SitOutRequests(room).empty());
    EXPECT_TRUE(panel->sitOutIsInit);

    sitOut.SetIsOn(true);       // the player ticks it
    sitOut.SetIsOn(true);       // no change
    panel->CheckSitOut(false);  // code clears it
    panel->CheckSitOut(false);
    sitOut.SetIsOn(true);
    room.world.RunFrames(1);
    // Five calls give three requests because two of them change nothing. The clearing by code
    // sends sit_back just as a click would, so a request follows the change and not who made it.
    EXPECT_EQ(SitOutRequests(room), (std::vector<std::string>{"sit_out", "sit_back", "sit_out"}));
}

// Every row starts with the toggle shown and ticked, so the last two columns tell what the call
// took away. Enabling leaves the tick alone even where it hides the toggle; resetting clears the
// tick just in the rows where the toggle stays shown.
TEST_F(LeftPanelTest, WhenTheSitOutToggleIsShown) {
    struct Case {
        const char* name;
        CurrentRoom kind;
        int taken;    // gameInfo.takenPlaces
        int players;  // in gameInfo.players
        bool ownSitsOut;
        void (*call)(LeftUIController&);
        bool shown;
        bool ticked;
    };
    // The lambdas capture nothing, which is what lets them convert to the plain function pointer
    // in Case.
    auto enable = [](LeftUIController& p) { p.EnableSitoutCheckbox(true); };
    auto reset = [](LeftUIController& p) { p.EnableAndResetSitOutCheckbox(); };
    auto disable = [](LeftUIController& p) { p.DisableSitout(); };
    auto all = [](LeftUIController& p) { p.DisableAllCheckboxes(); };
    const std::vector<Case> cases = {
        {"two taken at a cash table", CurrentRoom::Public, 2, 2, false, enable, true, true},
        {"one taken", CurrentRoom::Public, 1, 1, false, enable, false, true},
        {"Sit'n'Go", CurrentRoom::SitnGo, 2, 2, false, enable, false, true},
        {"Spin'n'Go", CurrentRoom::SpinNGo, 2, 2, false, enable, true, true},
        {"reset at a Sit'n'Go table", CurrentRoom::SitnGo, 2, 2, false, reset, false, true},
        {"reset with two players", CurrentRoom::Public, 2, 2, false, reset, true, false},
        {"reset with one player", CurrentRoom::Public, 1, 1, false, reset, false, true},
        {"reset at a Spin'n'Go table", CurrentRoom::SpinNGo, 2, 2, false, reset, true, false},
        {"disable while seated", CurrentRoom::Public, 2, 2, false, disable, false, false},
        {"disable while sitting out", CurrentRoom::Public, 2, 2, true, disable, true, true},
        {"disable all", CurrentRoom::Public, 2, 2, true, all, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShippedRoom room;
        // The kind of room is set before Build, so the table is already built as that kind.
        room.application->currentRoom = c.kind;
        std::vector<RoomUser> players = {ShippedRoom::Player(ShippedRoom::kOwnId, 0)};
        if (c.players > 1) players.push_back(ShippedRoom::Player(2, 1));
        room.Build(4, players, "END_GAME");
        // Set after Build so that the row's number replaces whatever the building left there.
        PlayerHolder::Instance()->gameInfo->takenPlaces = c.taken;
        // The own player is in the list for every row, so his controller must exist; the next line
        // dereferences it.
        ASSERT_TRUE(room.manager->playerController);
        if (c.ownSitsOut) room.manager->playerController->playerState = PlayerState::SitOut;
        LeftUIController& panel = *LeftUIController::Instance();
        // Forces the starting state, because building the table may itself have hidden or cleared
        // the toggle. The tick is set without notifying, so this preparation does not count as a
        // change.
        panel.sitOut->gameObject().SetActive(true);
        panel.sitOut->SetIsOnWithoutNotify(true);
        c.call(panel);
        EXPECT_EQ(panel.sitOut->gameObject().activeSelf(), c.shown);
        EXPECT_EQ(panel.sitOut->isOn(), c.ticked);
    }
}

TEST_F(LeftPanelTest, ThePreferencesAreStoredAndTheTableFollowsTheToggles) {
    ShippedRoom room;
    room.Build(4, {ShippedRoom::Player(1, 0)}, "END_GAME");
    LeftUiCheckBoxLogic& showMuck = Preference(room, LeftUiCheckBoxLogic::Ident::ShowMuck);
    LeftUiCheckBoxLogic& autoRebuy = Preference(room, LeftUiCheckBoxLogic::Ident::AutoRebuy);

    ToggleOf(showMuck).SetIsOn(true);
    // The default of -1 tells a stored 0 from a key that was never written, which matters for the
    // check after unticking.
    EXPECT_EQ(engine::Prefs::Get().GetInt(LeftUIController::kShowMuckKey, -1), 1);
    EXPECT_TRUE(room.manager->showMuck) << "on: the own cards are mucked";
    EXPECT_TRUE(room.log.Contains("save: True"));
    ToggleOf(showMuck).SetIsOn(false);
    EXPECT_EQ(engine::Prefs::Get().GetInt(LeftUIController::kShowMuckKey, -1), 0);
    EXPECT_FALSE(room.manager->showMuck);

    ToggleOf(autoRebuy).SetIsOn(true);
    EXPECT_EQ(engine::Prefs::Get().GetInt(LeftUIController::kAutoRebuyKey, -1), 1);
    EXPECT_TRUE(room.manager->autoRebuy);
    EXPECT_TRUE(LeftUIController::GetAutorebuy());
    ToggleOf(autoRebuy).SetIsOn(false);
    EXPECT_FALSE(room.manager->autoRebuy);
    EXPECT_FALSE(LeftUIController::GetAutorebuy());
}

// A table built later restores the stored preferences onto its toggles and the table, and the
// table acts on show-muck as the toggle shows it.
TEST_F(LeftPanelTest, StoredPreferencesComeBackWithTheNextTable) {
    // The stored value goes into both keys, while autoRebuy is what the table should end up with.
    // They differ for Sit'n'Go: the table does not rebuy there, though its toggle still shows the
    // stored tick.
    struct Case {
        const char* name;
        CurrentRoom kind;
        bool stored;
        bool autoRebuy;
    };
    const std::vector<Case> cases = {
        {"cash table, on", CurrentRoom::Public, true, true},
        {"cash table, off", CurrentRoom::Public, false, false},
        {"Sit'n'Go, on", CurrentRoom::SitnGo, true, false},
        {"Spin'n'Go, on", CurrentRoom::SpinNGo, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::Get().SetInt(LeftUIController::kAutoRebuyKey, c.stored ? 1 : 0);
        engine::Prefs::Get().SetInt(LeftUIController::kShowMuckKey, c.stored ? 1 : 0);
        ShippedRoom room;
        room.application->currentRoom = c.kind;
        room.Build(4, {ShippedRoom::Player(1, 0)}, "END_GAME");
        // Cleared after Build, so a true found below can come from EnableDefaultCheckBoxes alone
        // and not from the building.
        room.manager->autoRebuy = false;
        LeftUIController::Instance()->EnableDefaultCheckBoxes();
        EXPECT_EQ(room.manager->autoRebuy, c.autoRebuy);
        EXPECT_EQ(LeftUIController::Instance()->showMuck->isOn(), c.stored);
        EXPECT_EQ(room.manager->showMuck, c.stored);
        EXPECT_EQ(ToggleOf(Preference(room, LeftUiCheckBoxLogic::Ident::AutoRebuy)).isOn(),
                  c.stored);
    }
}

// The show-muck toggle from the click to the request: ticked, the stored setting and the next
// table keep it ticked and a win at the river shows nothing; unticked, that win sends the show
// request.
TEST_F(LeftPanelTest, ShowMuckTickedMucksTheWinningCardsAlsoAfterARestart) {
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked ? "ticked" : "not ticked");
        {
            // This room lives just for the inner block. It is gone before the next one is built,
            // so the setting can pass between them through the preferences.
            ShippedRoom room;
            room.Build(4, {ShippedRoom::Player(ShippedRoom::kOwnId, 0)}, "END_GAME");
            engine::ui::Toggle& toggle = ToggleOf(Preference(room, LeftUiCheckBoxLogic::Ident::ShowMuck));
            // Setting the opposite first makes the next call a real change in both rounds; a
            // toggle set to the value it already has reports nothing. The second round begins with
            // the 1 stored by the first, as the keys are cleared per test and not per round.
            toggle.SetIsOn(!ticked);
            toggle.SetIsOn(ticked);  // the player's click
        }
        EXPECT_EQ(engine::Prefs::Get().GetInt(LeftUIController::kShowMuckKey, -1), ticked ? 1 : 0);

        // The client starts again: the next table comes with the stored setting.
        ShippedRoom room;
        room.Build(4, {ShippedRoom::Player(ShippedRoom::kOwnId, 0), ShippedRoom::Player(2, 1)},
                   "RIVER");
        EXPECT_EQ(LeftUIController::Instance()->showMuck->isOn(), ticked);
        WinnerEventObject result;
        result.pause = 7;
        Winner own;
        // The win has to belong to the own player, since it is his cards that are shown or mucked.
        own.playerId = ShippedRoom::kOwnId;
        own.amount = Decimal(300);
        result.winners = {own};
        room.root->GetComponent<RoomHandler>()->SetWinnerEvent(result);
        room.world.RunFrames(1);
        const auto requests = room.Sent("show_muck");
        if (ticked) {
            EXPECT_TRUE(requests.empty()) << "the cards are mucked";
        } else {
            // Stops the test here if the count is wrong, because the next line indexes the first
            // request.
            ASSERT_EQ(requests.size(), 1u);
            const engine::HttpFields& form = requests[0].request.form;
            // The form is a list of name and value pairs, so the field is searched by name and its
            // place in the form does not matter.
            const auto data = std::find_if(form.begin(), form.end(),
                                           [](const auto& field) { return field.first == "data"; });
            ASSERT_NE(data, form.end());
            EXPECT_EQ(data->second, R"({"show":true})");
        }
    }
}

TEST_F(LeftPanelTest, TheOwnSeatAndTheStopShowAndHideTheSitOutToggle) {
    ShippedRoom room;
    room.Build(4, {ShippedRoom::Player(ShippedRoom::kOwnId, 0), ShippedRoom::Player(2, 1)},
               "END_GAME");
    LeftUIController& panel = *LeftUIController::Instance();
    EXPECT_TRUE(panel.sitOut->gameObject().activeSelf()) << "a seated player of two may sit out";
    EXPECT_FALSE(panel.sitOut->isOn());

    panel.sitOut->SetIsOn(true);
    room.world.RunFrames(1);
    // An exact list also proves that building the table sent no request of its own.
    ASSERT_EQ(SitOutRequests(room), std::vector<std::string>{"sit_out"});

    // The other player stops: the own player is left alone and not sitting out.
    auto* handler = room.root->GetComponent<RoomHandler>();
    ASSERT_NE(handler, nullptr);
    StopPlayingEventObject other;
    other.playerId = 2;
    other.balance = "100";
    handler->SetStopPlayingEvent(other);
    // With player 2 gone one player remains, and the toggle is hidden and cleared, as in the
    // one-player case of a table that never had a second.
    EXPECT_FALSE(panel.sitOut->gameObject().activeSelf());
    EXPECT_FALSE(panel.sitOut->isOn());

    StopPlayingEventObject own;
    own.playerId = ShippedRoom::kOwnId;
    own.balance = "5000";
    // The toggle is put back by hand so that the own stop has something to undo. Ticking it
    // without notifying keeps a second sit_out from being sent.
    panel.sitOut->gameObject().SetActive(true);
    panel.sitOut->SetIsOnWithoutNotify(true);
    handler->SetStopPlayingEvent(own);
    room.world.RunFrames(1);
    EXPECT_FALSE(panel.sitOut->gameObject().activeSelf());
    EXPECT_FALSE(panel.sitOut->isOn());
    // The sit_out comes from the tick at the start, and the two sit_backs match the two times a
    // stop cleared the toggle. The tick put back by hand leaves no trace in the list.
    EXPECT_EQ(SitOutRequests(room), (std::vector<std::string>{"sit_out", "sit_back", "sit_back"}));
}

}  // namespace
