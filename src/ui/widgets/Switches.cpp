/*
 * Runs a sliding switch, its link to the sound state and a plain toggle of two objects. A tap on
 * the switch stores the target, marks the switch as moving and starts a coroutine that carries the
 * knob a little each frame; the arrival then commits the state and raises its event. The sound
 * switch listens to those events to set the audio state and, when enabled, places the knob from
 * that state. A tap's travel uses the two ends that SetOnState works out on its first call.
 */
#include "ui/widgets/Switches.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

namespace TandrelPoker {

void SwitchButton::Start() {
    SetupState(state);
    if (!button) button = GetComponent<engine::ui::Button>();
    if (button) button->onClick.Add(this, &SwitchButton::Click);
}

void SwitchButton::OnDestroy() {
    if (button) button->onClick.Remove(this, &SwitchButton::Click);
}

void SwitchButton::SetupState(State shown) {
    if (shown == State::Move) return;
    if (on) on->SetActive(shown == State::On);
    if (off) off->SetActive(shown == State::Off);
}

void SwitchButton::OnDisable() {
    // The travel ends with the object; the knob lands at once so later taps still work.
    if (state == State::Move) Arrive();
}

void SwitchButton::SetOnState(bool enable) {
    if (!moveButton) return;
    engine::ui::Vec2 knob = moveButton->LocalPosition();
    // Measured once only, because on a later call the knob may stand at the Off end. A first x of
    // -40 gives On at -40 and Off at 40.
    if (!endsKnown) {
        onPos = knob.x;
        offPos = -onPos;
        endsKnown = true;
    }
    // No event is raised here, so InitButton can show the sound state without setting it again.
    state = enable ? State::On : State::Off;
    knob.x = enable ? onPos : offPos;
    moveButton->SetLocalPosition(knob);
}

void SwitchButton::Click() {
    if (state == State::Move) return;
    target = state == State::Off ? State::On : State::Off;
    state = State::Move;
    SetupState(target);
    StartCoroutine(Move(target == State::On ? onPos : offPos), "Move");
}

void SwitchButton::Arrive() {
    if (moveButton) {
        engine::ui::Vec2 at = moveButton->LocalPosition();
        at.x = target == State::On ? onPos : offPos;
        moveButton->SetLocalPosition(at);
    }
    state = target;
    if (target == State::Off)
        OnSetOffState.Raise();
    else
        OnSetOnState.Raise();
}

engine::Task SwitchButton::Move(float position) {
    engine::Ref<engine::ui::RectTransform> knob = moveButton;
    if (!knob) {
        Arrive();
        co_return;
    }
    // The direction is fixed before the loop, and the clamp below makes the last step land exactly
    // on the end: from 38 with a step of 5 towards 40, the knob stops at 40, not 43.
    const bool right = position > knob->LocalPosition().x;
    while (knob && (right ? knob->LocalPosition().x < position
                          : knob->LocalPosition().x > position)) {
        engine::ui::Vec2 at = knob->LocalPosition();
        const float step = static_cast<float>(world().clock().DeltaTime()) * moveSpeed;
        at.x = right ? std::min(position, at.x + step) : std::max(position, at.x - step);
        knob->SetLocalPosition(at);
        co_await engine::NextFrame();
    }
    Arrive();
}

void SoundSwitch::OnEnable() {
    InitButton();
    if (!button) return;
    button->OnSetOffState.Add(this, &SoundSwitch::SetOff);
    button->OnSetOnState.Add(this, &SoundSwitch::SetOn);
}

void SoundSwitch::OnDisable() {
    if (!button) return;
    button->OnSetOffState.Remove(this, &SoundSwitch::SetOff);
    button->OnSetOnState.Remove(this, &SoundSwitch::SetOn);
}

void SoundSwitch::InitButton() {
    const AudioManager* audio = AudioManager::Instance();
    if (!audio || !button) return;
    if (audio->State() == AudioState::PlayAll) button->SetOnState(true);
    if (audio->State() == AudioState::MuteAll) button->SetOnState(false);
}

void SoundSwitch::SetOn() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetState(AudioState::PlayAll);
}

void SoundSwitch::SetOff() {
    if (AudioManager* audio = AudioManager::Instance()) audio->SetState(AudioState::MuteAll);
}

void CustomToggle::Start() {
    if (!onState || !offState) {
        engine::Log::Error("Null State! :" + gameObject().name());
        lockChangeState = true;
        return;
    }
    onState->SetActive(isOn);
    offState->SetActive(!isOn);
}

void CustomToggle::ChangeState() {
    if (onState) onState->SetActive(!isOn);
    if (offState) offState->SetActive(isOn);
    // Flipped after both objects have used the old value and before the event, so listeners read
    // the new one.
    isOn = !isOn;
    OnToggle.Raise();
}

void CustomToggle::Click() {
    if (!lockChangeState) ChangeState();
}

void CustomToggle::SetIsOn(bool value) {
    if (value != isOn) ChangeState();
}

}  // namespace TandrelPoker
