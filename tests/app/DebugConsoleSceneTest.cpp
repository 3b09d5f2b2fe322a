// The debug console in the main scene: present over every screen, drawing the lines appended
// (masked) only when the client was started with it switched on, and only in a debug build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientAssets.h"
#include "ClientScenes.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/ui/Text.h"
#include "support/ClientRoad.h"
#include "ui/widgets/CustomConsole.h"

namespace {

class DebugConsoleSceneTest : public testsupport::ClientRoadTest {
  protected:
    // The texts of the console's lines shown.
    std::vector<std::string> ShownLines() const {
        std::vector<std::string> shown;
        for (engine::ui::Text* text : world.FindObjectsOfType<engine::ui::Text>())
            if (text->gameObject().name() == "ConsoleLine") shown.push_back(text->text);
        return shown;
    }
    void TearDown() override {
        ConsoleLines::Shared().Clear();
        ClientRoadTest::TearDown();
    }
};

TEST_F(DebugConsoleSceneTest, TheSwitchedOnConsoleShowsMaskedLinesOverTheScreens) {
#ifdef NDEBUG
    GTEST_SKIP() << "a release build has no debug console";
#endif
    const std::string secret = "console-scene-secret-42";
    engine::Log::AddSecret(secret);
    for (const bool switchedOn : {false, true}) {
        RegisterClientScenes(world, DefaultAssetsFolder(), switchedOn);
        ASSERT_TRUE(SignInAsGuest()) << log.All();
        ASSERT_NE(world.FindObjectOfType<CustomConsole>(), nullptr);
        CustomConsole::ShowMessage("store: " + secret);
        world.RunFrames(1);
        const auto shown = ShownLines();
        if (!switchedOn) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].rfind("store: ", 0), 0u);
        EXPECT_EQ(shown[0].find(secret), std::string::npos);
    }
    engine::Log::ForgetSecret(secret);
}

}  // namespace
