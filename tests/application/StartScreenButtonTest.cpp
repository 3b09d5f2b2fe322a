// The start screen's buttons other than Play Now's room choice (which the loopback test of the
// client follows): the lobby of each game, the tournament kind, the chips shop and the jackpot.
#include <optional>
#include <string>
#include <vector>

#include "ApplicationFixture.h"
#include "application/StartScreenButton.h"
#include "core/holders/PlayerHolder.h"
#include "ui/IInAppStore.h"
#include "ui/screens/StartScreenUserData.h"

namespace {

using apptest::ApplicationFixture;
using Button = StartScreenButton::InitButton;

// A store whose readiness the test decides. When it is not ready, OpenWhenReady counts an Init and
// drops the callback, so the shop page can't open during the test.
class FakeStore final : public engine::Component, public IInAppStore {
  public:
    bool IsInitialized() const override { return initialized; }
    void Init() override { ++inits; }
    void OpenWhenReady(std::function<void()> open) override {
        if (initialized) {
            open();
        } else {
            Init();
        }
    }
    // Set by the test alone; Init leaves it false, so a row stays unready throughout its click.
    bool initialized = false;
    int inits = 0;
};

// Clicks one button per row and checks every effect, including those that must not happen, such as
// a popup or a store start from a lobby button.
TEST_F(ApplicationFixture, EachButtonDoesWhatItsKindSays) {
    struct Case {
        const char* what;
        Button button;
        bool storeReady;
        ApplicationState state;
        CurrentRoom currentRoom;
        std::string pokerType;
        std::vector<std::string> popups;  // kinds asked of the popup manager
        int storeInits;
        // Whether the panel remembers that the chips page was asked for before the store was
        // ready.
        bool chipsPageKept;
    };
    const auto Start = ApplicationState::StartScreen;
    // No button here selects Vip, so a row that expects Vip says that the room kind was left
    // alone. An empty poker type says the same of the stored setting.
    const Case cases[] = {
        {"Texas",
         Button::TexasHoldemTable,
         false,
         ApplicationState::Lobby,
         CurrentRoom::Public,
         "texas",
         {},
         0,
         false},
        {"Omaha",
         Button::OmahaHoldemTable,
         false,
         ApplicationState::Lobby,
         CurrentRoom::Public,
         "omaha",
         {},
         0,
         false},
        {"Sit'n'Go only chooses the kind",
         Button::SitnGo,
         false,
         Start,
         CurrentRoom::SitnGo,
         "",
         {},
         0,
         false},
        {"the leaderboard",
         Button::Leaderboard,
         false,
         Start,
         CurrentRoom::Vip,
         "",
         {"Leaderboard"},
         0,
         false},
        {"the jackpot window",
         Button::Jackpot,
         false,
         Start,
         CurrentRoom::Vip,
         "",
         {"Jackpot"},
         0,
         false},
        {"the chips shop with the store ready",
         Button::BuyChips,
         true,
         Start,
         CurrentRoom::Vip,
         "",
         {"BuyChips"},
         0,
         false},
        {"the chips shop before the store is ready",
         Button::BuyChips,
         false,
         Start,
         CurrentRoom::Vip,
         "",
         {},
         1,
         true},
    };
    // The rows share one world and one controller, so whatever a click can change is reset first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        application->state = Start;
        application->currentRoom = CurrentRoom::Vip;
        // Removes the value left by an earlier row; otherwise "omaha" would still be there when
        // Sit'n'Go expects an empty type.
        engine::Prefs::Get().DeleteKey("pokerType");
        popupManager->openedType.clear();
        // Store and panel are not handed to the button, so they must exist in the world before the
        // click.
        auto& store = world.CreateObject("Store").AddComponent<FakeStore>();
        store.initialized = c.storeReady;
        auto& panel = world.CreateObject("StartScreen").AddComponent<StartScreenUserData>();
        auto& button = world.CreateObject("Button").AddComponent<StartScreenButton>();
        button.initButton = c.button;

        button.Click();
        EXPECT_EQ(application->state, c.state);
        EXPECT_EQ(application->currentRoom, c.currentRoom);
        EXPECT_EQ(PlayerHolder::Instance()->pokerType(), c.pokerType);
        EXPECT_EQ(popupManager->openedType, c.popups);
        EXPECT_EQ(store.inits, c.storeInits);
        EXPECT_EQ(panel.openBeforeInitInApp, c.chipsPageKept);
        // None of these kinds starts the wait for a room list.
        EXPECT_FALSE(button.WaitingForRooms());
        // Destroyed at once, not at the end of a frame, because no frame runs between rows and the
        // next click could otherwise find the old store or panel.
        for (engine::GameObject* object :
             {&store.gameObject(), &panel.gameObject(), &button.gameObject()})
            world.DestroyImmediate(*object);
    }
}

}  // namespace
