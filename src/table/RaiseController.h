#pragma once

#include <vector>

#include "core/Singleton.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "table/TableContext.h"

// Swaps the own action row for an amount panel (raise or bet) and back. Opening a panel
// remembers which row buttons were shown and hides them all; EnableButton shows again exactly
// those, forgets them and hides both panels. The table closes the action panel through
// EnableButton too, so a turn that ends while a panel is open leaves the row as it was.
class RaiseController : public Singleton<RaiseController>, public TableContextUser {
  public:
    // Set in the layout.
    std::vector<engine::Ref<engine::GameObject>> uiButtons;  // the action row's buttons
    engine::Ref<engine::GameObject> raiseController;         // the raise panel
    engine::Ref<engine::GameObject> betController;           // the bet panel
    engine::Ref<engine::GameObject> betPotsPanel;            // Pot and Half pot, in the bet panel

    // Without the row or the raise panel: nothing.
    void EnableRaiseController();
    // Without the row or the bet panel: nothing. The pot shortcuts show only while there is a pot.
    void EnableBetController();
    // Back to the action row; without the row or either panel: nothing.
    void EnableButton();

    // A row button and whether it was shown when a panel first opened since the last
    // EnableButton; in the row's order, empty while the row is shown.
    struct Remembered {
        engine::Ref<engine::GameObject> button;
        bool active = false;
    };
    std::vector<Remembered> buttons;

  private:
    void HideRow();
};

// The row button that opens an amount panel.
class RaiseBetMenuController : public engine::Component, public TableContextUser {
  public:
    enum class Init : int { Raise = 0, Bet = 1 };
    Init init = Init::Raise;  // set in the layout

    void Click();
};

// The close button of the amount panels: back to the action row.
class CloseRaiseBetSlider : public engine::Component, public TableContextUser {
  public:
    void Click();
};
