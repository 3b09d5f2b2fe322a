#pragma once

#include <string_view>

#include "core/Singleton.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Toggle.h"
#include "table/TableContext.h"

// The table's side panel: the sit-out toggle and the show-muck toggle, and the automatic-rebuy
// preference. The preferences are kept in the stored settings "AutoreBuy" and "ShowMuck" (1 on,
// 0 off, absent off) and copied onto the table manager; the table's showMuck always equals the
// show-muck toggle, whether the player ticked it or it was restored from the stored setting: on,
// the own cards are mucked when the player wins at the river; off, the table shows them.
//
// The sit-out toggle sends the sit-out or sit-back request on every change of its value, by the
// player or by code, except the change made by the very first CheckSitOut.
class LeftUIController : public Singleton<LeftUIController>, public TableContextUser {
  public:
    static constexpr std::string_view kAutoRebuyKey = "AutoreBuy";
    static constexpr std::string_view kShowMuckKey = "ShowMuck";

    engine::Ref<engine::ui::Toggle> showMuck;  // layout
    engine::Ref<engine::ui::Toggle> sitOut;    // layout
    bool sitOutIsInit = false;

    // The stored preferences onto the table (no automatic rebuy at a tournament table).
    void EnableDefaultCheckBoxes();
    void CheckShowMuck(bool check);
    void CheckSitOut(bool check);
    void CheckRebuy(bool) {}
    // Clears and hides the sit-out toggle unless the own seat is sitting out.
    void DisableSitout();
    // Shows the sit-out toggle while more than one place is taken (never at a tournament
    // table); ticks it when asked.
    void EnableSitoutCheckbox(bool enable);
    // Shows and clears the sit-out toggle while more than one player is listed (never at a
    // tournament table).
    void EnableAndResetSitOutCheckbox();
    void DisableAllCheckboxes();

    static void SaveAutoRebuy(bool isOn);
    static bool GetAutorebuy();
    static void SaveShowMuck(bool isOn);
    static bool GetShowMuck();

  protected:
    void Awake() override;

  private:
    void ShowSitOut(bool shown);
};

// The handler of a preference toggle of the side panel.
class LeftUiCheckBoxLogic : public engine::Component, public TableContextUser {
  public:
    enum class Ident : int { AutoRebuy = 0, ShowMuck = 1 };
    Ident ident = Ident::AutoRebuy;  // layout

    // The toggle changed to isOn.
    void Click(bool isOn);

  protected:
    // The automatic-rebuy toggle shows the stored preference.
    void Awake() override;
};

// The handler of the sit-out toggle.
class SitOutButton : public engine::Component, public TableContextUser {
  public:
    void OnToggle(bool isOn);
};
