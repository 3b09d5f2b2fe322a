#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace engine {
class World;
}

namespace lobby {

// The entries of the menu panel of the lobby and the start screen.
enum class MenuButtonName : std::int32_t {
    Back = 0,
    OpenProfile = 1,
    BuyChips = 2,
    Achievements = 3,
    Support = 4,
    Settings = 5,
    BuyVip = 6,
};

// The entries of the in-game menu.
enum class MenuButtonIdent : std::int32_t {
    FunPage = 0,
    BuyChips = 1,
    BuyVIP = 2,
    HandHistory = 3,
    Subscribe = 4,
    Achievements = 5,
    CreateClub = 6,
    Support = 7,
    Sound = 8,
    CloseMenu = 9,
    Leaderboard = 10,
    Options = 11,
    Profile = 12,
};

// The game's fan page on the social network, which the in-game menu's fan page entry opens: the
// stored setting kFanPageKey, else kDefaultFanPageUrl.
inline constexpr const char* kFanPageKey = "FanPageUrl";
inline constexpr const char* kDefaultFanPageUrl = "https://www.facebook.com/TandrelPoker";
std::string FanPageUrl();

// The sprites of the in-game menu's sound entry.
inline constexpr const char* kSoundOnSprite = "menu/menu_Sound_On";
inline constexpr const char* kSoundOffSprite = "menu/menu_Sound";

// Does what a panel entry stands for (the popup it opens, the request it sends, the page it
// opens in the browser); the panel's closing is the caller's.
void RunPanelEntry(MenuButtonName name, engine::World& world);
// Does what an in-game entry stands for; true when the menu closes after it. `sprite` is the
// entry's own picture, which the sound entry redraws.
bool RunGameMenuEntry(MenuButtonIdent ident, engine::World& world, engine::ui::Image* sprite);

// One entry of the menu panel: runs its entry and closes the panel.
class MenuButton : public engine::Component {
  public:
    MenuButtonName m_name = MenuButtonName::Back;
    engine::Ref<engine::ui::Button> button;  // its own button, taken when it is enabled

    void OnButtonClick();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The menu button of the lobby and the start screen: asks for the menu panel.
class OpenMenu : public engine::Component {
  public:
    void Click();
};

// One entry of the in-game menu. The menu closes after most entries, when the turn passes to the
// own player, and on the bus's close-menu event.
class MenuButtonLogic : public engine::Component {
  public:
    engine::Ref<engine::GameObject> menu;  // the menu to close
    MenuButtonIdent buttonIdent = MenuButtonIdent::CloseMenu;
    engine::Ref<engine::ui::Image> sprite;  // the entry's picture

    void Click();
    void CloseMenu();
    void TurnHandler(int id);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    bool subscribed_ = false;
};

// The in-game menu: its sound entries show the sound state when it starts.
class GameMenu : public engine::Component {
  public:
    std::vector<engine::Ref<MenuButtonLogic>> menuButton;

  protected:
    void Start() override;
};

// The in-game menu's options button: shows or hides the menu.
class OpenOptions : public engine::Component {
  public:
    engine::Ref<engine::GameObject> menu;

    void Click();
};

}  // namespace lobby
