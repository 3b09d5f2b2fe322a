#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

// The parts of one seat's view, for a seat layout to point at; the seat's own code finds its
// parts itself, so nothing reads these.
class UserUI : public engine::Component {
  public:
    std::vector<engine::Ref<engine::ui::Image>> photos;
    std::vector<engine::Ref<engine::ui::Button>> buttons;
    engine::Ref<engine::GameObject> chips;
    engine::Ref<engine::GameObject> gift;
    engine::Ref<engine::GameObject> firstCard;
    engine::Ref<engine::GameObject> secondCard;
    engine::Ref<engine::ui::Image> timer;
    engine::Ref<engine::GameObject> timerAnimation;
    std::vector<engine::Ref<engine::GameObject>> effects;
    engine::Ref<engine::ui::Text> userName;
    engine::Ref<engine::ui::Text> money;
    engine::Ref<engine::ui::Text> chatField;
};
