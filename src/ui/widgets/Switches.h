#pragma once

#include "engine/event/Event.h"
#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace TandrelPoker {

// A sliding on/off switch: a tap sends the knob to the other end, showing the new state's
// object at once; the state and its callback follow when the knob arrives. The On end lies left
// of the Off end. A tap while the knob travels does nothing; hidden mid-travel, the knob lands
// at once.
class SwitchButton : public engine::Component {
  public:
    enum class State { On = 0, Off = 1, Move = 2 };

    engine::Ref<engine::ui::Button> button;  // its own, taken when it starts
    State state = State::On;
    float moveSpeed = 1;  // knob travel, local units per second
    engine::Ref<engine::GameObject> on;
    engine::Ref<engine::GameObject> off;
    engine::Ref<engine::ui::RectTransform> moveButton;  // the knob
    engine::Event<> OnSetOnState;
    engine::Event<> OnSetOffState;
    float onPos = 0;
    float offPos = 0;

    // The first call takes the knob's x as the On end (the knob stands there then) and its
    // mirror as the Off end; every call puts the knob at the state's end.
    void SetOnState(bool enable);
    // Shows the state's object: On shows `on`, Off shows `off`; Move changes nothing.
    void SetupState(State shown);
    void Click();

  protected:
    void Start() override;
    void OnDestroy() override;
    void OnDisable() override;

  private:
    engine::Task Move(float position);
    // Puts the knob at the target's end, takes the target state and raises its event.
    void Arrive();

    State target = State::On;
    bool endsKnown = false;
};

// The sound's sliding switch: it shows the sound state when it is shown (all on, all muted;
// any other state leaves it as it is) and sets it, in memory only.
class SoundSwitch : public engine::Component {
  public:
    engine::Ref<SwitchButton> button;

    void InitButton();
    void SetOn();
    void SetOff();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// A toggle of two objects, one shown for each state. Without both objects it logs once and
// never changes.
class CustomToggle : public engine::Component {
  public:
    engine::Ref<engine::GameObject> onState;
    engine::Ref<engine::GameObject> offState;
    engine::Event<> OnToggle;
    bool isOn = false;
    bool lockChangeState = false;

    bool IsOn() const { return isOn; }
    // A different value changes the state (and raises OnToggle); the same one does nothing.
    void SetIsOn(bool value);
    void Click();
    void ChangeState();

  protected:
    void Start() override;
};

}  // namespace TandrelPoker
