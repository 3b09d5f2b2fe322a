// A Spin'n'Go at the development server over loopback, headless: the guest registers at the
// three-seat Spin'n'Go, the computer players fill it, and the tournament's start shows the prize
// spinner, whose reels end on the prize fund the server drew before the spinner goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "application/ApplicationManager.h"
#include "lobby/SpinnerController.h"
#include "support/SeatedRoad.h"

namespace {

class SpinnerRoadTest : public testsupport::SeatedRoadTest {
  protected:
    SpinnerRoadTest()
        : SeatedRoadTest({"--seed", "3", "--record", TestFile("spinner-", ".jsonl").string()}),
          record_(TestFile("spinner-", ".jsonl")) {}
    ~SpinnerRoadTest() override { std::filesystem::remove(record_); }

    std::filesystem::path record_;
};

TEST_F(SpinnerRoadTest, TheStartOfASpinAndGoSpinsTheReelsToThePrizeDrawn) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    Application()->PutInRoom("501", Decimal(500), "", "sitngo");

    // The spinner is a copy of the hidden template, shown once the tournament starts.
    engine::Ref<lobby::SpinnerController> spinner;
    ASSERT_TRUE(RunUntil([&] {
        for (lobby::SpinnerController* found : world.FindObjectsOfType<lobby::SpinnerController>())
            if (found->gameObject().activeInHierarchy()) spinner = found;
        return static_cast<bool>(spinner);
    })) << log.All();
    const auto started = testsupport::RecordedEvents(record_, "SitNGoStartedEvent");
    ASSERT_EQ(started.size(), 1u);
    const std::string drawn = started[0]["prizeFund"].dump();
    EXPECT_EQ(spinner->realValue, drawn);
    EXPECT_EQ(spinner->possibleValues, (std::vector<std::string>{"1000", "1500", "2500", "5000"}));

    // Every reel ends on the prize drawn; then the spinner goes.
    std::vector<std::string> last;
    ASSERT_TRUE(RunUntil([&] {
        if (!spinner) return true;
        last.clear();
        for (const auto& reel : spinner->elements) last.push_back(reel->Shown());
        return false;
    })) << log.All();
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last, std::vector<std::string>(last.size(), drawn));
}

}  // namespace
