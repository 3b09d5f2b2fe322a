#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "table/TableContext.h"

class EventManager;

// A label of the table with the current jackpot: asks the game server for it when it awakes and
// shows every jackpot value heard while it is shown, through the table's context.
class JackpotViewer : public engine::Component, public TableContextUser {
  public:
    engine::Ref<engine::ui::Text> jackpotValue;  // layout-set

    // Shows the value with all its digits, grouped, followed by " $".
    void UpdateJackpot(const std::string& value);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    EventManager* bus_ = nullptr;
};
