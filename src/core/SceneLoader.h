#pragma once

#include "engine/loop/Task.h"
#include "engine/object/Component.h"

// The first scene's only job: register for push messages when no token is stored yet, free the
// assets no longer in use and load the main scene "StartGame".
class SceneLoader : public engine::Component {
  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Task LoadMainScene();
};
