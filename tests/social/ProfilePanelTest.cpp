// The older profile panel, and the texts of other players on it shown as written.
#include "ProfileFixture.h"
#include "social/ProfilePanel.h"

namespace {

using socialtest::ProfileFixture;

class ProfilePanelTest : public ProfileFixture {
  protected:
    // Builds the panel with every text it fills, then runs a frame so it starts. The viewed
    // profile must be stored beforehand, since the texts are read from the panel right after this
    // returns.
    VelmoraPoker::Profile& Panel() {
        engine::GameObject& root = world.CreateObject("Panel");
        auto& panel = root.AddComponent<VelmoraPoker::Profile>();
        panel.playerName = &Child<engine::ui::Text>(root, "Name");
        panel.playerSince = &Child<engine::ui::Text>(root, "Since");
        panel.maxGain = &Child<engine::ui::Text>(root, "Gain");
        panel.maxChips = &Child<engine::ui::Text>(root, "Chips");
        panel.level = &Child<engine::ui::Text>(root, "Level");
        panel.buddies = &Child<engine::ui::Text>(root, "Buddies");
        panel.country = &Child<engine::ui::Text>(root, "Country");
        panel.exp = &Child<engine::ui::Text>(root, "Exp");
        Frame();
        return panel;
    }
};

// Names, countries and buddy texts come from other players, so tags in them must appear as
// characters and not style the label.
TEST_F(ProfilePanelTest, OtherPlayersTextsShowAsWrittenAndTheLevelKeepsToTheTable) {
    UserProfile& viewed = View(ProfileOf(77, "<color=red>Eve</color>"));
    viewed.info->country = "<b>DE</b>|Germany";
    viewed.info->buddies = "<color=#FF0000>12</color>";
    // Given in seconds since 1970 and shown as month, day and year without leading zeros.
    viewed.info->createTime = 1735689600;  // 2025-01-01
    viewed.info->level = 0;
    viewed.info->experience = 100;
    VelmoraPoker::Profile& panel = Panel();
    // Shown removes markup before comparing, so the tags appear here only if the panel escaped
    // them; unescaped, the result would be just "Eve".
    EXPECT_EQ(Shown(panel.playerName.Get()), "<color=red>Eve</color>");
    EXPECT_EQ(Shown(panel.country.Get()), "<b>DE</b>|Germany");
    EXPECT_EQ(Shown(panel.buddies.Get()), "<color=#FF0000>12</color>");
    EXPECT_EQ(Shown(panel.playerSince.Get()), "1/1/2025");
    EXPECT_EQ(Shown(panel.level.Get()), "0  Fish") << "level 0 shows the table's first level";
    // Level 0 also uses the first level's target, the 500 at which level 2 begins.
    EXPECT_EQ(Shown(panel.exp.Get()), "100/500");
    EXPECT_EQ(Shown(panel.maxGain.Get()), "0") << "no statistics: no best gain";
}

}  // namespace
