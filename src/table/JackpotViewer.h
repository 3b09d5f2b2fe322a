#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

class EventManager;

// A label with the current jackpot: asks the game server for it when created and shows every
// jackpot value heard while it is shown.
class JackpotViewer : public engine::Component {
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
