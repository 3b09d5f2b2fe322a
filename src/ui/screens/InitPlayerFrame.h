#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

// The player frame of the older screens: the player's whole name, the balance in the short form
// with the money suffixes, and the photo, filled once when it starts.
class InitPlayerFrame : public engine::Component {
  public:
    // Layout-set.
    engine::Ref<engine::ui::Text> my_name;
    engine::Ref<engine::ui::Text> balance;
    engine::Ref<engine::GameObject> photo;

  protected:
    void Start() override;
};
