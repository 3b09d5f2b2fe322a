/*
 * Steps a state round a ring of three and shows it. A click only starts a coroutine; at the end of
 * the frame the state advances, then its hook is called and the two objects are shown or hidden.
 * The return to the default takes the same display path with the hooks off, and the start uses it,
 * so a state set beforehand gives way to None.
 */
#include "ui/widgets/TriplyButton.h"

#include "engine/object/GameObject.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void TriplyButton::Start() {
    ToDefault();
}

void TriplyButton::ToDefault() {
    state = TriplyButtonState::None;
    CheckState(false);
}

void TriplyButton::UpdateState() {
    switch (state) {
        case TriplyButtonState::None:
            state = TriplyButtonState::StateOne;
            break;
        case TriplyButtonState::StateOne:
            state = TriplyButtonState::StateTwo;
            break;
        case TriplyButtonState::StateTwo:
            state = TriplyButtonState::None;
            break;
    }
}

void TriplyButton::Click() {
    StartCoroutine(AdvanceAtEndOfFrame(), "AdvanceAtEndOfFrame");
}

engine::Task TriplyButton::AdvanceAtEndOfFrame() {
    co_await engine::EndOfFrame();
    UpdateState();
    CheckState(true);
}

void TriplyButton::CheckState(bool send) {
    switch (state) {
        case TriplyButtonState::None:
            // In each case the hook runs before the objects change.
            if (send) SetNoneState();
            Show(StateOneObject, false);
            Show(StateTwoObject, false);
            break;
        case TriplyButtonState::StateOne:
            if (send) SetOneState();
            Show(StateOneObject, true);
            Show(StateTwoObject, false);
            break;
        case TriplyButtonState::StateTwo:
            if (send) SetTwoState();
            Show(StateOneObject, false);
            Show(StateTwoObject, true);
            break;
    }
}
