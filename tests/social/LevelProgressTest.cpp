// What a profile shows of a level, inside the configured table and at and past its ends.
#include <gtest/gtest.h>

#include "social/LevelProgress.h"

namespace {

using social::ProgressOf;

// The second number in a row is the experience at which that level begins. A bar is measured from
// zero to the next row's threshold, not from its own: level 2 with 1000 gives 1000/2000 = 0.5,
// although level 2 begins at 500.
const std::vector<config::Levels::Level> kLevels = {
    {1, 0, 0, "Fish"},
    {2, 500, 0, "Shark"},
    {3, 2000, 0, "Whale"},
};

// The caption prints the level as given, even where the name is borrowed from the first or last
// row, so level 7 reads "7  Whale".
TEST(LevelProgressTest, EachLevelAndWhatItShows) {
    struct Case {
        const char* name;
        int level;
        int experience;
        std::vector<config::Levels::Level> levels;
        std::string caption;
        std::string experienceText;
        float fill;
    };
    // The fill stays within 0 and 1: 900/500 would be 1.8 and gives 1, -50/500 gives 0. The text
    // beside it keeps the raw numbers.
    const Case cases[] = {
        {"the first level, towards the second's threshold", 1, 125, kLevels, "1  Fish", "125/500",
         0.25f},
        {"a middle level", 2, 1000, kLevels, "2  Shark", "1000/2000", 0.5f},
        {"the last level: a full bar, the experience alone", 3, 2500, kLevels, "3  Whale", "2500",
         1.0f},
        {"past the last level: the last one's name", 7, 9000, kLevels, "7  Whale", "9000", 1.0f},
        {"level 0: the first one's name and threshold", 0, 100, kLevels, "0  Fish", "100/500",
         0.2f},
        {"a negative level", -3, 0, kLevels, "-3  Fish", "0/500", 0.0f},
        {"a next threshold of 0: a full bar",
         1,
         40,
         {{1, 0, 0, "Fish"}, {2, 0, 0, "Shark"}},
         "1  Fish",
         "40",
         1.0f},
        {"experience past the threshold fills the bar only once", 1, 900, kLevels, "1  Fish",
         "900/500", 1.0f},
        {"negative experience leaves the bar empty", 1, -50, kLevels, "1  Fish", "-50/500", 0.0f},
        {"no configured levels", 4, 300, {}, "4", "300", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const social::LevelProgress progress = ProgressOf(c.level, c.experience, c.levels);
        EXPECT_EQ(progress.caption, c.caption);
        EXPECT_EQ(progress.experience, c.experienceText);
        // The fill is a quotient such as 100/500, so the comparison allows for float rounding.
        EXPECT_FLOAT_EQ(progress.fill, c.fill);
    }
}

}  // namespace
