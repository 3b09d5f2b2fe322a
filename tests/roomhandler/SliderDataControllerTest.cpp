/*
 * Checks the amount model behind the raise and bet panel, in a small world of its own with a
 * provider, a text and a slider instead of the whole table. A slider move goes through SetData to
 * the amount, which is cut to whole steps, written to the text and reported as maximum or not. The
 * step buttons work the other way: they change the amount first and then move the slider, whose
 * own event must not change the amount again. Bounds and state have to be set before Init, which
 * picks the opening amount and the step.
 */
#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "table/SliderDataController.h"
#include "table/TableContext.h"

namespace {

class SliderDataControllerTest : public ::testing::Test {
  protected:
    SliderDataControllerTest() {
        Provider::SetWiring({});
        world.CreateObject("Provider").AddComponent<Provider>();
        PlayerHolder::Instance()->gameInfo->smallBet = 100;
        slider = &world.CreateObject("Slider").AddComponent<SliderDataController>();
        slider->meshRaise = &world.CreateObject("meshRase").AddComponent<engine::ui::Text>();
        slider->raiseSlider = &world.CreateObject("raseSlider").AddComponent<engine::ui::Slider>();
        // The slider's event is wired to the model by hand, so SetValue on the slider in a test
        // acts like a drag by the player.
        slider->raiseSlider->onValueChanged.Add(slider, &SliderDataController::SetData);
        slider->OnMaxAmount.Add([this](bool max) { maxima.push_back(max); });
        context = table::HandTableContext(world, slider->gameObject());
    }

    // A raise turn of the panel with these bounds, opened.
    void OpenRaise(const std::string& min, const std::string& max) {
        // Init comes last because it opens the amount from the bounds set here. They go through
        // Decimal::Parse, so a test can give fractions exactly.
        slider->SetSliderState(SliderState::Raise);
        slider->SetMinAmount(Decimal::Parse(min));
        slider->SetMaxAmount(Decimal::Parse(max));
        slider->Init();
    }

    std::string Amount() const { return slider->amount.ToString(); }

    engine::World world;
    SliderDataController* slider = nullptr;
    std::shared_ptr<const TableContext> context;
    std::vector<bool> maxima;
};

TEST_F(SliderDataControllerTest, ClampKeepsWholeStepsWithinTheBounds) {
    struct Case {
        const char* min;
        const char* max;
        const char* step;
        const char* value;
        const char* expected;
    };
    // Steps are counted from zero, not from the minimum: 715 / 50 = 14.3 gives 14 steps, 700. With
    // a minimum of 75, 120 gives 100, where counting from 75 would give 75. The maximum is let
    // through before the cut, or 1230 would become 1200. In the last case 3.3 / 0.25 = 13.2 gives
    // 13 steps, 3.25.
    const Case cases[] = {
        {"200", "1230", "50", "715", "700"},    // truncated to whole steps
        {"200", "1230", "50", "1230", "1230"},  // the exact maximum, off the grid
        {"200", "1230", "50", "150", "200"},    // below the minimum
        {"200", "1230", "50", "200", "200"},
        {"75", "1000", "50", "90", "75"},        // an odd minimum (an all-in): never below it
        {"75", "1000", "50", "120", "100"},      // above it the grid holds
        {"200", "1230", "0", "715.5", "715.5"},  // no small bet: no grid, no division
        {"0.5", "10", "0.25", "3.3", "3.25"},
    };
    for (const Case& c : cases) {
        // The fields are set directly, without Init, so that the step can differ from half the
        // small bet and can also be zero.
        slider->minAmount = Decimal::Parse(c.min);
        slider->maxAmount = Decimal::Parse(c.max);
        slider->changeValueStep = Decimal::Parse(c.step);
        EXPECT_EQ(slider->Clamp(Decimal::Parse(c.value)).ToString(), c.expected)
            << c.value << " in " << c.min << ".." << c.max << " step " << c.step;
    }
}

TEST_F(SliderDataControllerTest, InitOpensARaiseAtItsMinimumOnHalfSmallBetSteps) {
    OpenRaise("200", "1230");
    EXPECT_EQ(Amount(), "200");
    // Half of the small bet of 100 set in the constructor.
    EXPECT_EQ(slider->changeValueStep.ToString(), "50");
    EXPECT_EQ(slider->meshRaise->text, "200");

    OpenRaise("0", "1230");
    EXPECT_EQ(Amount(), "100") << "a raise without a minimum starts at the small bet";
}

TEST_F(SliderDataControllerTest, TheSliderMovesTheAmountAndReportsTheMaximum) {
    OpenRaise("200", "1230");
    struct Move {
        float percent;
        const char* amount;
        bool max;
    };
    // The share is laid linearly over the bounds and then cut: 200 + 1030 * 0.5 = 715 gives 700,
    // and 200 + 1030 * 0.9 = 1127 gives 1100. The move to 0.9 comes after the maximum so that the
    // report has to go back to false.
    const Move moves[] = {
        {0.5f, "700", false}, {1.0f, "1230", true}, {0.9f, "1100", false}, {0.0f, "200", false}};
    for (const Move& m : moves) {
        slider->raiseSlider->SetValue(m.percent);
        EXPECT_EQ(Amount(), m.amount) << m.percent;
        ASSERT_FALSE(maxima.empty());
        EXPECT_EQ(maxima.back(), m.max) << m.percent;
    }
    EXPECT_EQ(slider->meshRaise->text, "200");
}

TEST_F(SliderDataControllerTest, StepButtonsAreInvertedAndStayWithinTheBounds) {
    OpenRaise("200", "1230");
    engine::GameObject& buttons = world.CreateObject("Buttons");
    auto& up = buttons.AddComponent<ChangeBetRaise>();
    up.upDown = ChangeBetRaise::UpDown::Up;
    auto& down = buttons.AddComponent<ChangeBetRaise>();
    down.upDown = ChangeBetRaise::UpDown::Down;
    up.UseTableContext(context);
    down.UseTableContext(context);

    slider->raiseSlider->SetValue(0.97f);  // 1199.1: 23 steps
    ASSERT_EQ(Amount(), "1150");
    down.Click();
    EXPECT_EQ(Amount(), "1200") << "Down raises the amount";
    // 1200 + 50 would pass 1230. The step is then refused, not shortened to end at the maximum.
    down.Click();
    EXPECT_EQ(Amount(), "1200") << "1,250 is above the maximum";
    slider->raiseSlider->SetValue(1.0f);
    ASSERT_EQ(Amount(), "1230");
    up.Click();
    // 1230 - 50 = 1180 is kept as it is. The button moves the slider, and if that event were
    // handled like a drag, the amount would be cut to 1150.
    EXPECT_EQ(Amount(), "1180") << "Up lowers the amount, off the grid";
    EXPECT_FALSE(slider->blockSliderUpdateData) << "the slider's own echo was ignored once";
    // The slider shows the amount's share of the range: (1180 - 200) / (1230 - 200).
    EXPECT_NEAR(slider->raiseSlider->value(), 980.0 / 1030.0, 1e-6);

    slider->raiseSlider->SetValue(0.5f);
    EXPECT_EQ(Amount(), "700") << "the next slider move snaps back to whole steps";
}

TEST_F(SliderDataControllerTest, AStepWithEqualBoundsDoesNotDivideByZero) {
    OpenRaise("500", "500");
    slider->SetValue(Decimal());
    EXPECT_EQ(Amount(), "500");
    EXPECT_EQ(slider->raiseSlider->value(), 0.0f);
    // The flag makes the model skip the next slider event. Left set with no echo on its way, it
    // would swallow the player's next real move.
    EXPECT_FALSE(slider->blockSliderUpdateData) << "a slider that did not move sends no echo";
}

// A locale whose decimal point is a comma, as German or French formats have it.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(SliderDataControllerTest, TheAmountIsWrittenWithAPointWhateverTheLocale) {
    // The new locale owns the facet and deletes it, so nothing here has to. The global locale
    // belongs to the whole process, which is why the old one is kept.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    // The small bet has to be set before the panel opens, since Init takes the step of 0.5 from
    // it.
    PlayerHolder::Instance()->gameInfo->smallBet = 1;
    OpenRaise("1", "20");
    slider->raiseSlider->SetValue(0.25f);  // 1 + 19 * 0.25 = 5.75: 11 steps of 0.5
    // The text is made while the comma locale is in force, and the old locale is restored before
    // the check, so the check and later tests run under the usual one.
    const std::string amount = Amount();
    std::locale::global(previous);
    EXPECT_EQ(amount, "5.5");
}

}  // namespace
