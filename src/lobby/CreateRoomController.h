#pragma once

#include <string>

#include "core/Singleton.h"
#include "data/Decimal.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/CreateRoomSteps.h"
#include "lobby/CreateRoomWindow.h"

namespace lobby {

// The create-room popup's form: the room's name and password as typed, and three choices, each
// stepped by its buttons: the bet (from the configured bets), the seats and the turn time (from
// the configured speeds). The confirm asks the game server for the room; the room-created event
// then joins it with the password still typed here.
class CreateRoomController : public Singleton<CreateRoomController>, public CreateRoomWindow {
  public:
    // Layout-set.
    engine::Ref<engine::ui::InputField> roomName;
    engine::Ref<engine::ui::InputField> password;
    engine::Ref<engine::ui::Text> speed;        // the turn time's name
    engine::Ref<engine::ui::Text> playerCount;  // the seats
    engine::Ref<engine::ui::Text> smallBets;    // the blinds and buy-ins of the bet

    int currentSpeedIndex = 0;
    int currentPlayers = 5;
    int currentBetsIndex = 0;

    // The form at its defaults: 5 seats, the first speed, the first bet.
    void InitViewData();
    void InitBets(ButtonDirection direction);
    void InitPlayerCount(ButtonDirection direction);
    void InitSpeed(ButtonDirection direction);
    // Checks the name and the password and asks for the room; the popup stays open.
    void CreateRoom();
    std::string CalculateBetsText(const Decimal& bet) const;

    std::string Password() const override;

    // Whether the bet and speed choices can be stepped (enough of them configured).
    bool BetsStepper() const { return betsStepper_; }
    bool SpeedStepper() const { return speedStepper_; }

  protected:
    void Start() override;

  private:
    void ShowBet();
    void ShowSpeed();

    bool betsStepper_ = false;
    bool speedStepper_ = false;
};

// Base of the form's buttons: each follows the taps of the button on its own object while it is
// enabled.
class CreateRoomFormButton : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> component;
    virtual void OnClick() = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The lobby's button that opens the create-room popup.
class CreateRoom final : public CreateRoomFormButton {
  public:
    void OnClick() override;
};

// The popup's confirm button.
class CreateRoomButton final : public CreateRoomFormButton {
  public:
    void OnClick() override;
};

// A step button of one of the three choices.
class CreateRoomStepButton : public CreateRoomFormButton {
  public:
    ButtonDirection direction = ButtonDirection::Left;
};

class InitBetsButton final : public CreateRoomStepButton {
  public:
    void OnClick() override;
};

class InitPlayersCountButton final : public CreateRoomStepButton {
  public:
    void OnClick() override;
};

class InitSpeedButton final : public CreateRoomStepButton {
  public:
    void OnClick() override;
};

}  // namespace lobby
