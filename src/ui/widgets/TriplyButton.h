#pragma once

#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

enum class TriplyButtonState : int { None = 0, StateOne = 1, StateTwo = 2 };

// A three-state toggle: each click moves it, at the end of the frame, from None to StateOne to
// StateTwo and back to None, shows the state's object (none in None) and calls the state's hook.
// The sort headers of the room list derive from it.
class TriplyButton : public engine::Component {
  public:
    TriplyButtonState state = TriplyButtonState::None;
    engine::Ref<engine::GameObject> StateOneObject;
    engine::Ref<engine::GameObject> StateTwoObject;

    void Click();
    // Back to None, shown without calling a hook.
    void ToDefault();
    // Advances the state without showing it.
    void UpdateState();

    virtual void SetNoneState() {}
    virtual void SetOneState() {}
    virtual void SetTwoState() {}

  protected:
    void Start() override;

  private:
    void CheckState(bool send);
    engine::Task AdvanceAtEndOfFrame();
};
