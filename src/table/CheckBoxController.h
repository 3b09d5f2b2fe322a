#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Toggle.h"
#include "table/TableContext.h"
#include "table/TableFollowing.h"

// The own next action chosen in advance, while it is not the own turn.
enum class CheckBoxState : int {
    None = 0,
    ChkFd = 1,  // check, else fold
    Check = 2,
    Call = 3,  // check, else call, else all-in
    Fold = 4,
    AllIn = 5,
};

// The state's name as it is stored: "None", "ChkFd", "Check", "Call", "Fold", "AllIn".
std::string_view CheckBoxStateName(CheckBoxState state);
// The state of a stored name; none for a name of no state.
std::optional<CheckBoxState> CheckBoxStateFromName(std::string_view name);

class CheckBoxButton;
struct Actions;

// The group of pre-selection boxes and the choice they hold. The choice is kept in the stored
// settings "waitui" (its name) and "gameid" (the hand it was made in), so that a reconnect within
// the same hand can restore it; a choice that is cleared, by a second click or by the table, is
// stored as "None" and so is not restored. It follows the table's state of the context it is
// handed: when the turn passes to the own player while he plays, the choice is sent as the turn
// allows it and cleared (a turn under way when the table is rebuilt fires nothing).
class CheckBoxController : public Singleton<CheckBoxController>, public TableContextUser {
  public:
    static constexpr std::string_view kChoiceKey = "waitui";
    static constexpr std::string_view kHandKey = "gameid";

    std::vector<engine::Ref<engine::ui::Toggle>> boxes;  // set in the layout
    CheckBoxState checkBoxState = CheckBoxState::None;

    // A click on a box: only that box keeps its tick; clicking the chosen box again clears the
    // choice.
    void SetData(CheckBoxButton& button);
    // Restores a stored choice: only that box is ticked.
    void SetEnableData(CheckBoxButton& button);
    // Clears the choice and every tick.
    void AllToDefault();
    // A stored choice comes back on the shown box of the group that offers it; nothing when none
    // does.
    void Restore(std::string_view choice);

  protected:
    void TableContextHanded() override;
    void OnDestroy() override;

  private:
    void UntickAllBut(const engine::Ref<engine::ui::Toggle>& kept, bool keptOn);
    void OnTableNews(const TableState& state, const TableNews& news);
    // Sends the chosen action as the allowed actions give it (nothing when they allow none of
    // it), then clears the choice.
    void FirePreSelectedAction(const Actions& actions);

    TableFollowing following_;
};

// One pre-selection box; its toggle, on the same object, calls Click on every change.
class CheckBoxButton : public engine::Component, public TableContextUser {
  public:
    CheckBoxState state = CheckBoxState::None;  // set in the layout
    engine::Ref<engine::ui::Toggle> toggleController;

    // Chooses (or, when chosen already, clears) this box's action and stores the choice with the
    // running hand's id.
    void Click();
    // Chooses this box's action without a click (a restored choice).
    void SetState();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnToggle(bool on);
};
