#pragma once

#include <string>

#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

// The small loader with a message; the application controller shows, hides and words it.
class SimpleLoader : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> message;  // layout-set
    std::string _message;
    int dotCount = 0;

    // Shows the message followed by "...".
    void SetText(const std::string& newMessage);

  protected:
    void Start() override;
};

namespace VelmoraPoker {

// A loader bar: the width of its own sliced sprite grows at moveSpeed units a second up to
// maxValue and starts again from the width it had when the bar started.
class LoaderMove : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> sprite;  // its own, taken when it starts
    int maxValue = 0;                       // layout-set
    float moveSpeed = 10;                   // units a second
    float minValue = 0;                     // the starting width

  protected:
    void Start() override;

  private:
    engine::Task Grow();
};

}  // namespace VelmoraPoker

// A loader bar that shows a growing part of its sprite, filling the bar in 6 s, then again.
class ClippedLoader : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> sprite;  // its own image when not set
    float length = 0;                       // the shown fraction

  protected:
    void OnEnable() override;

  private:
    engine::Task Fill();
};

// The request loader's time-out: 30 s after the loader was first shown, the player is told that
// the connection failed and the loader goes. Hiding the loader ends the wait for good; a loader
// closed before takes its wait with it. The request itself goes on, and its late reply is still
// handled by its caller.
class RequestLoaderLogic : public engine::Component {
  public:
    static constexpr float kTimeOutSeconds = 30;

  protected:
    void Start() override;

  private:
    engine::Task TimeOut();
};
