#pragma once

#include <vector>

#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lobby/RoomsViewManager.h"
#include "ui/widgets/TriplyButton.h"

// The sort headers over the room list and its filter menus. Each control sets a switch of the
// room list and has it rebuild its rows.

namespace lobby {

// The name header: descending, ascending, then the default order.
class CheckListBuyName : public TriplyButton {
  public:
    void SetNoneState() override;
    void SetOneState() override;
    void SetTwoState() override;
};

// The blinds header.
class CheckBetsBuyIn : public TriplyButton {
  public:
    void SetNoneState() override;
    void SetOneState() override;
    void SetTwoState() override;
};

// The seats header.
class SortByPlayers : public TriplyButton {
  public:
    void SetNoneState() override;
    void SetOneState() override;
    void SetTwoState() override;
};

// A buy-in header: the minimum or the maximum column.
class SortByByIn : public TriplyButton {
  public:
    RoomsViewManager::InitBuyIn initBets = RoomsViewManager::InitBuyIn::Min;

    void SetNoneState() override;
    void SetOneState() override;
    void SetTwoState() override;
};

// The show-empty-rooms or show-full-rooms toggle.
class CheckEmptyRoom : public engine::Component {
  public:
    enum class Ident : int { Empty = 0, Full = 1 };

    engine::Ref<engine::ui::Toggle> control;
    Ident ident = Ident::Empty;

    void Click();
    // On again, with its switch; rebuilds nothing.
    void ToDefault();

  private:
    void SetSwitch(bool shown);
};

// Listens to the clickable item of its own object (or the one set) while it is enabled.
class MenuItem : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> component;

    virtual void OnClick() = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Clicked();
};

// Closes an open menu.
class CloseCurrentMenu : public MenuItem {
  public:
    engine::Ref<engine::GameObject> currentMenu;

    void OnClick() override;
};

// One entry of the player-count menu: rebuilds the list and closes the menu.
class CheckPlayerCount : public MenuItem {
  public:
    void OnClick() override;
};

// One entry of the speed menu.
class CheckSpeedPlayer : public MenuItem {
  public:
    Speed speed = Speed::All;

    void OnClick() override;
};

// The marker of the chosen speed: one object per speed, indexed by the speed's number.
class InitSelectedSpeed : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> buttons;

    void InitButton();

  protected:
    void OnEnable() override;
};

// The id header: its click does nothing.
class CheckListById : public MenuItem {
  public:
    void OnClick() override {}

  protected:
    void OnEnable() override;
};

}  // namespace lobby

namespace TandrelPoker {

// The Fast / Slow switch; the chosen speed's text is green, the other one a pale grey-green that
// still reads on the switch's dark green.
class SortBuySpeed : public lobby::MenuItem {
  public:
    static constexpr engine::ui::Color kChosenColor{0, 1, 0, 1};
    static constexpr engine::ui::Color kOtherColor{0.56f, 0.70f, 0.65f, 1};

    engine::Ref<engine::ui::Text> slowText;
    engine::Ref<engine::ui::Text> fastText;

    void OnClick() override;

  protected:
    void Start() override;

  private:
    void SetColors();
    engine::Task ColorsAfterFirstFrame();
};

}  // namespace TandrelPoker
