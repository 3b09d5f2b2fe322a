#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

// A rising decoration: it moves up at a steady speed, leaves a copy of itself below once it is
// high enough, so the band never runs out, and goes away at the top.
class BubbleMove : public engine::Component {
  public:
    static constexpr float kCloneHeight = 200;
    static constexpr float kEndHeight = 700;

    float _speedMove = 10;  // local units per second
    engine::Ref<engine::GameObject> root;
    bool _clone = false;

  protected:
    void Start() override;
    void Update() override;

  private:
    void MakeFollower();
};
