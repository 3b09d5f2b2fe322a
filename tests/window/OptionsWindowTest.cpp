// The options popup in a real window, with the mouse: from the lobby's menu panel the in-game
// menu's OPTIONS opens it on its help page; SETTINGS shows the settings page, where the player
// blocks the table chat and buddy requests and slides the sound off. What the window shows is
// saved as a picture.
#include <gtest/gtest.h>

#include <string>

#include "WindowRoad.h"
#include "core/AudioManager.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Toggle.h"
#include "ui/PopupViewManager.h"
#include "ui/widgets/Switches.h"

namespace {

class OptionsWindowTest : public WindowRoadTest {
  protected:
    OptionsWindowTest() : WindowRoadTest("Poker options test") {}

    static std::string Opened() {
        const engine::GameObject* popup = PopupViewManager::Instance()->GetOpenedPopup();
        return popup ? popup->name() : std::string();
    }
};

TEST_F(OptionsWindowTest, ThePlayerBlocksTheChatAndBuddyRequestsAndSlidesTheSoundOff) {
    ASSERT_TRUE(OpenTheTexasLobby()) << log.All();
    ASSERT_TRUE(OpenTheGameMenu()) << log.All();
    ASSERT_TRUE(ClickOn("MenuPanel/Panel/GameMenu/Options"));
    ASSERT_TRUE(RunUntil([] { return Opened() == "Options"; })) << log.All();
    EXPECT_TRUE(At("Options/Panel/HelpPage").activeInHierarchy());
    EXPECT_FALSE(At("Options/Panel/SettingsPage").activeInHierarchy());

    ASSERT_TRUE(ClickOn("Options/Panel/SettingsButton"));
    ASSERT_TRUE(RunUntil([&] { return At("Options/Panel/SettingsPage").activeInHierarchy(); }));
    EXPECT_FALSE(At("Options/Panel/HelpPage").activeInHierarchy());

    ASSERT_TRUE(ClickOn("Options/Panel/SettingsPage/BlockChat"));
    ASSERT_TRUE(RunUntil([] { return engine::Prefs::Get().GetInt("BlockChat", 0) == 1; }));
    ASSERT_TRUE(ClickOn("Options/Panel/SettingsPage/BlockBuddyRequest"));
    ASSERT_TRUE(RunUntil([] {
        const auto& data = DirectoryHolder::Instance()->userData;
        return data && data->settings && data->settings->block_requests == 1;
    }));

    auto* sound = At("Options/Panel/SettingsPage/Sound/Switch").GetComponent<TandrelPoker::SwitchButton>();
    ASSERT_TRUE(sound);
    ASSERT_TRUE(ClickOn("Options/Panel/SettingsPage/Sound/Switch"));
    ASSERT_TRUE(RunUntil([&] { return sound->state == TandrelPoker::SwitchButton::State::Off; }));
    EXPECT_EQ(AudioManager::Instance()->State(), AudioState::MuteAll);
    world.RunFrames(3);
    EXPECT_TRUE(SavePicture("options.png"));

    ASSERT_TRUE(ClickOn("Options/Panel/Header/Close"));
    EXPECT_TRUE(RunUntil([] { return Opened().empty(); }));
}

}  // namespace
