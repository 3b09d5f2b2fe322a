#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class LeaderboardFrame;

// The row of the live leaderboard: playerCount frames in view and one spare, recycled as the row
// slides by one frame, so a board of any length needs playerCount + 1 frames. The row's
// position runs from 0 (frames 0 to playerCount - 1 in view) to 1 (frames 1 to playerCount).
class LeaderboardList : public engine::Component {
  public:
    engine::Ref<engine::GameObject> content;  // holds the frames, in their order on screen
    engine::Ref<engine::GameObject> frame;    // the template of one frame
    int playerCount = 4;
    float frameWidth = 290;  // the distance between two frames
    float timer = 0.3f;      // seconds of one slide
    int smooth = 12;         // steps of one slide
    engine::Ref<engine::GameObject> tabsBlock;     // shown while a slide runs
    engine::Ref<engine::GameObject> profileBlock;  // shown while a slide runs

    // The frames in their order on screen; made the first time they are asked for.
    const std::vector<engine::Ref<LeaderboardFrame>>& Frames();
    bool isMoving() const { return moving_; }
    float Position() const { return position_; }
    void ToStartPosition() { SetPosition(0); }
    // Starts a slide by one frame (+1 shows a later entry, -1 an earlier one); its first step,
    // which may move the frame at one end to the other, runs at once.
    void MoveElements(int direction);

  protected:
    void OnDisable() override;

  private:
    std::vector<engine::Ref<LeaderboardFrame>> frames_;
    bool built_ = false;
    bool moving_ = false;
    float position_ = 0;
    float slideEnd_ = 0;
    float contentStartX_ = 0;  // where the layout places the row at position 0

    void Build();
    void Rebuild();
    void SetPosition(float position);
    engine::Task Slide(int direction);
    void EndSlide();
};
