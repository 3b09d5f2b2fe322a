#pragma once

#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"

// The turn clock's animation: one clip, named in the layout ("Timer"), that tints the clock's
// picture from its start colour through its middle colour to its end colour as the clip's time
// goes from 0 to 1. The clock poses it at its fill with speed 0, so the pose shows how much of
// the turn has gone. The clock shows and hides it with its object.
class ClockAnimation : public engine::Component {
  public:
    // Set in the layout.
    std::string clip;
    engine::Ref<engine::ui::Image> target;
    engine::ui::Color startColor{1, 1, 1, 1};
    engine::ui::Color middleColor{1, 1, 1, 1};
    engine::ui::Color endColor{1, 1, 1, 1};

    // Plays the state posed at `time` (0 to 1) and holds it there (the clip's speed is 0). False,
    // with a log line the first time, for a state the animation has no clip of.
    bool Play(std::string_view state, float time);
    // The colour of the clip at `time`, clamped to 0..1.
    engine::ui::Color PoseAt(float time) const;

    // The time of the pose last played.
    float time() const { return time_; }

  private:
    float time_ = 0;
    bool warned_ = false;
};
