// At the development server's heads-up table, on the client's own scenes over loopback, headless:
// a guest sits down and, on his turns, raises with the slider, calls and folds by tapping the
// action panel's buttons where they are drawn; the dealer takes each of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "application/ApplicationManager.h"
#include "engine/object/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/ClientRoad.h"
#include "table/RoomGameManager.h"
#include "table/SliderDataController.h"

namespace {

using namespace std::chrono_literals;

// The heads-up room of the development server: one computer player, a big blind of 50.
constexpr const char* kHeadsUpRoom = "103";

class BettingRoadTest : public testsupport::ClientRoadTest {
  protected:
    static RoomGameManager* Table() { return RoomGameManager::Instance(); }

    static bool OwnTurnShown() {
        RoomGameManager* table = Table();
        return table && table->userMove && table->isGameUIActive();
    }

    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }

    // A tap in the middle of the object as it is drawn.
    void Tap(engine::GameObject& object) {
        const engine::ui::Rect rect = engine::ui::RectOf(object)->WorldRect();
        const engine::ui::Vec2 point{rect.x + rect.width / 2, rect.y + rect.height / 2};
        ui.input().QueuePointerDown(point);
        ui.input().QueuePointerUp(point);
        world.RunFrames(2);
    }

    std::size_t Count(const std::string& text) const {
        const std::vector<std::string> lines = log.lines();
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(),
            [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    // Taps the button and waits for the dealer's answer to the request it sent.
    bool TapAndAnswered(engine::GameObject& button, const std::string& method) {
        const std::string answer = method + R"( responce: {"result":true})";
        const std::size_t before = Count(answer);
        Tap(button);
        return RunUntil([&] { return Count(answer) > before; });
    }

    engine::ui::UiSystem ui{world};
};

TEST_F(BettingRoadTest, ThePlayerRaisesWithTheSliderCallsAndFolds) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    Provider::Instance()->ApplicationManager()->PutInRoom(kHeadsUpRoom, Decimal(1000), "", "poker");
    ASSERT_TRUE(RunUntil([] { return Table() && Table()->playerController; }, 30s)) << log.All();

    bool raised = false, called = false, folded = false;
    int turns = 0;
    while (!folded) {
        ASSERT_LT(++turns, 30) << log.All();
        ASSERT_TRUE(RunUntil([&] { return OwnTurnShown(); }, 40s)) << log.All();
        RoomGameManager& table = *Table();
        if (!raised && Shown(table.Rase)) {
            Tap(*table.Rase);
            SliderDataController& amount = *SliderDataController::Instance();
            ASSERT_TRUE(amount.raseSlider && amount.raseSlider->gameObject().activeInHierarchy())
                << "the raise panel is open";
            // Half way along the slider, on whole steps of half the big blind.
            engine::ui::Slider& slider = *amount.raseSlider;
            const engine::ui::Rect track = engine::ui::RectOf(slider.gameObject())->WorldRect();
            const engine::ui::Vec2 middle{track.x + track.width / 2, track.y + track.height / 2};
            ui.input().QueuePointerDown(middle);
            ui.input().QueuePointerUp(middle);
            world.RunFrames(2);
            EXPECT_GT(amount.amount, amount.minAmount);
            EXPECT_LT(amount.amount, amount.maxAmount);
            EXPECT_EQ(amount.amount, (amount.amount / Decimal(25)).Truncate() * Decimal(25));
            EXPECT_EQ(amount.meshRase->text.rfind(amount.amount.ToString(), 0), 0u)
                << amount.meshRase->text;
            engine::GameObject* send = slider.gameObject().parent()->FindChild("Raise");
            ASSERT_NE(send, nullptr);
            ASSERT_TRUE(TapAndAnswered(*send, "Raise")) << log.All();
            raised = true;
        } else if (raised && !called && Shown(table.Call)) {
            ASSERT_TRUE(TapAndAnswered(*table.Call, "Call")) << log.All();
            called = true;
        } else if (raised && called && Shown(table.Fold)) {
            ASSERT_TRUE(TapAndAnswered(*table.Fold, "Fold")) << log.All();
            folded = true;
        } else if (Shown(table.Check)) {
            ASSERT_TRUE(TapAndAnswered(*table.Check, "Check")) << log.All();
        } else if (Shown(table.Call)) {
            ASSERT_TRUE(TapAndAnswered(*table.Call, "Call")) << log.All();
        } else {
            ASSERT_TRUE(TapAndAnswered(*table.Fold, "Fold")) << log.All();
        }
        ASSERT_TRUE(RunUntil([&] { return !OwnTurnShown(); })) << log.All();
    }
    EXPECT_FALSE(log.Contains("responce: {\"result\":false")) << log.All();
}

}  // namespace
