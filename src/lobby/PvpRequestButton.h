#pragma once

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"

namespace lobby {

// The challenge button on another player's profile: challenges the player whose profile is open
// and shows the wait for his answer, or, while he refused one of this player's challenges within
// the anti-spam hold, the declined notice at once without sending anything. In both cases the
// profile leaves the popup stack.
class PvpRequestButton : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> component;  // its own object's when not set
    // The challenged player's photo address; the viewed profile's photo when not set.
    std::string receiverPhoto;

    void OnClick();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace lobby
