// The Spin'n'Go prize spinner: the possible prizes as the server sends them, the letters a reel's
// cells show, the picture of a letter, and a whole spin in a world, which ends with every reel on
// the prize drawn (also when no possible prize was sent) and the spinner gone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/World.h"
#include "lobby/SpinnerController.h"

namespace {

using lobby::SpinnerController;
using lobby::SpinnerElement;
using ::testing::AnyOf;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

engine::ui::SpritePtr Picture(const std::string& name) {
    return engine::ui::Sprite::FromPixels(name, std::make_shared<engine::ui::Pixels>());
}

TEST(SpinnerTest, ThePossiblePrizesAreAListOfAmounts) {
    std::string many = "[";
    for (int i = 0; i < 70; ++i) many += (i ? ",\"" : "\"") + std::to_string(i) + "\"";
    many += "]";
    const struct {
        const char* what;
        std::string json;
        std::vector<std::string> read;
    } cases[] = {
        {"texts", R"(["100","200"])", {"100", "200"}},
        {"numbers", "[100, 250]", {"100", "250"}},
        {"no entry that is an amount", R"([true, {"a":1}, "5"])", {"5"}},
        {"empty", "[]", {}},
        {"no list", R"({"a":1})", {}},
        {"no JSON", "100,200", {}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(lobby::ReadPossiblePrizes(c.json), c.read) << c.what;
    EXPECT_EQ(lobby::ReadPossiblePrizes(many).size(), lobby::kMostPossiblePrizes);
}

TEST(SpinnerTest, ACellShowsItsCharacterOrTheEmptyLetter) {
    EXPECT_THAT(lobby::CellLetters("2K", 4), ElementsAre("2", "K", "", ""));
    EXPECT_THAT(lobby::CellLetters("1,25M", 3), ElementsAre("1", ",", "2"));
    EXPECT_THAT(lobby::CellLetters("", 2), ElementsAre("", ""));
    EXPECT_THAT(lobby::CellLetters("5", 0), IsEmpty());
}

class SpinnerWorldTest : public ::testing::Test {
  protected:
    // A spinner of `reels` reels of `cells` cells, with pictures for these letters ("" blank).
    SpinnerController& Spinner(int reels, int cells, const std::vector<std::string>& letters) {
        engine::GameObject& root = world.CreateObject("PrizeSpinner");
        root.SetActive(false);
        auto& spinner = root.AddComponent<SpinnerController>();
        engine::GameObject& pictures = world.CreateObject("Letters", &root);
        for (const std::string& letter : letters)
            world.CreateObject(letter.empty() ? "Blank" : letter, &pictures)
                .AddComponent<engine::ui::Image>()
                .sprite = Picture("picture " + letter);
        spinner.letters = &pictures;
        for (int r = 0; r < reels; ++r) {
            engine::GameObject& reelObject = world.CreateObject("Reel", &root);
            auto& reel = reelObject.AddComponent<SpinnerElement>();
            for (int c = 0; c < cells; ++c)
                reel.images.emplace_back(
                    &world.CreateObject("Cell", &reelObject).AddComponent<engine::ui::Image>());
            spinner.elements.emplace_back(&reel);
        }
        return spinner;
    }
    static std::vector<std::string> Shown(const SpinnerController& spinner) {
        std::vector<std::string> shown;
        for (const auto& reel : spinner.elements) shown.push_back(reel->Shown());
        return shown;
    }
    static std::vector<std::string> Pictures(const SpinnerElement& reel) {
        std::vector<std::string> names;
        for (const auto& cell : reel.images)
            names.push_back(cell->sprite ? cell->sprite->name() : "");
        return names;
    }
    // Runs frames of 1/30 s until the spinner is gone, collecting what its reels showed in
    // each frame; false when it is still there after a minute of game time.
    bool SpinToTheEnd(SpinnerController& spinner, std::vector<std::vector<std::string>>& seen) {
        const engine::Ref<SpinnerController> handle = &spinner;
        for (int frame = 0; frame < 60 * 30; ++frame) {
            if (!handle) return true;
            seen.push_back(Shown(*handle));
            world.RunFrame(1.0 / 30);
        }
        return false;
    }

    engine::World world;
};

TEST_F(SpinnerWorldTest, ALetterWithoutAPictureShowsTheFirstPicture) {
    SpinnerController& withBlank = Spinner(1, 5, {"", "1", "2", "K"});
    withBlank.SetValues("[]", "12000");  // "12K" in the plain money form's digits
    EXPECT_EQ(withBlank.GetImageByLetter("K")->name(), "picture K");
    EXPECT_EQ(withBlank.GetImageByLetter("")->name(), "picture ");
    EXPECT_EQ(withBlank.GetImageByLetter("M")->name(), "picture ") << "no M: the first picture";

    SpinnerController& noBlank = Spinner(1, 4, {"5", "0"});
    noBlank.SetValues("[]", "50");
    EXPECT_THAT(Pictures(*noBlank.elements[0]),
                ElementsAre("picture 5", "picture 0", "picture 5", "picture 5"))
        << "trailing cells take the first picture when there is no blank";
}

TEST_F(SpinnerWorldTest, TheReelsSpinThroughThePossiblePrizesAndAllStopOnTheOneDrawn) {
    SpinnerController& spinner = Spinner(3, 5, {"", "1", "2", "3", "5", "0"});
    spinner.SetValues(R"(["100","200","300"])", "500");
    spinner.gameObject().SetActive(true);
    std::vector<std::vector<std::string>> seen;
    ASSERT_TRUE(SpinToTheEnd(spinner, seen)) << "the spinner goes once it has stopped";
    ASSERT_FALSE(seen.empty());
    EXPECT_THAT(seen.back(), Each(std::string("500"))) << "the reels end on the prize drawn";
    EXPECT_THAT(seen.front(), Each(AnyOf("100", "200", "300")));
    // The reels stop in order: a reel never spins again once stopped, and no reel stops before
    // the one left of it.
    for (const auto& frame : seen)
        for (std::size_t reel = 1; reel < frame.size(); ++reel)
            if (frame[reel] == "500") {
                EXPECT_EQ(frame[reel - 1], "500");
            }
}

TEST_F(SpinnerWorldTest, WithNoPossiblePrizeTheReelsShowThePrizeDrawnThroughout) {
    SpinnerController& spinner = Spinner(3, 5, {"", "7", "0"});
    spinner.SetValues("[]", "700");
    spinner.gameObject().SetActive(true);
    std::vector<std::vector<std::string>> seen;
    ASSERT_TRUE(SpinToTheEnd(spinner, seen));
    ASSERT_FALSE(seen.empty());
    EXPECT_THAT(seen, Each(Each(std::string("700"))));
}

}  // namespace
