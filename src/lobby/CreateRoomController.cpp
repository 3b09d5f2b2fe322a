/*
 * Drives the create-room form: it keeps the chosen bet, seat count and speed, shows them as
 * labels, and sends the finished request to the server. Start checks the layout's references and
 * sets the defaults; after that each step button calls the form, which gets the new value from the
 * step functions and redraws one label. The choices are held as indices into the loaded
 * configuration, which is looked up again at each use, so an index is checked against the current
 * count before it is used. The button classes hold no form state and reach the form through its
 * singleton.
 */
#include "lobby/CreateRoomController.h"

#include <memory>
#include <string>

#include "core/Services.h"
#include "core/config/ConfigurationData.h"
#include "engine/log/Log.h"
#include "engine/ui/ButtonListening.h"
#include "net/ConnectionManager.h"
#include "ui/PopupViewManager.h"

using engine::Log;

namespace lobby {
namespace {

// Returns shared ownership, so a caller's bets and speeds stay alive while it uses them, even if
// the configuration is replaced meanwhile. Null when nothing is loaded.
std::shared_ptr<const config::PokerConfiguration> Loaded() {
    const ConfigurationData* data = ConfigurationData::Instance();
    return data ? data->pokerConfiguration : nullptr;
}

// A configuration that is not loaded and one without bets both count as zero, so callers need a
// single range test and no null checks of their own.
std::size_t BetCount(const config::PokerConfiguration* loaded) {
    return loaded && loaded->bets ? loaded->bets->bets.size() : 0;
}

std::size_t SpeedCount(const config::PokerConfiguration* loaded) {
    return loaded && loaded->speeds ? loaded->speeds->speeds.size() : 0;
}

void SetLabel(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (engine::ui::Text* shown = label.Get()) shown->SetText(std::move(text));
}

}  // namespace

void CreateRoomController::Start() {
    // With a reference missing the defaults are not set up and both stepper flags stay false,
    // which keeps the bet and speed buttons from stepping.
    if (!roomName || !password || !speed || !playerCount || !smallBets) {
        Log::Error("Field is empty!");
        return;
    }
    InitViewData();
}

void CreateRoomController::InitViewData() {
    const auto loaded = Loaded();
    const std::size_t bets = BetCount(loaded.get());
    const std::size_t speeds = SpeedCount(loaded.get());
    // The two limits differ: 3 configured bets leave the choice fixed on the first, while a single
    // speed already counts as steppable and wraps onto itself.
    betsStepper_ = bets >= kBetChoices;
    speedStepper_ = speeds > 0;
    if (!betsStepper_)
        Log::Warning(std::to_string(bets) + " bets configured, the bet choice needs " +
                     std::to_string(kBetChoices) + ": it stays on the first");
    if (!speedStepper_) Log::Warning("no speeds configured: the turn time cannot be chosen");
    currentPlayers = 5;
    SetLabel(playerCount, std::to_string(currentPlayers));
    currentSpeedIndex = 0;
    ShowSpeed();
    currentBetsIndex = 0;
    ShowBet();
}

void CreateRoomController::ShowBet() {
    const auto loaded = Loaded();
    // Passing this test also proves that `loaded` and its bets are not null, which the line after
    // relies on. An index out of range clears the label instead of leaving an old bet on show.
    if (currentBetsIndex < 0 ||
        static_cast<std::size_t>(currentBetsIndex) >= BetCount(loaded.get()))
        return SetLabel(smallBets, "");
    SetLabel(smallBets, CalculateBetsText(
                            loaded->bets->bets[static_cast<std::size_t>(currentBetsIndex)].value));
}

void CreateRoomController::ShowSpeed() {
    const auto loaded = Loaded();
    if (currentSpeedIndex < 0 ||
        static_cast<std::size_t>(currentSpeedIndex) >= SpeedCount(loaded.get()))
        return SetLabel(speed, "");
    SetLabel(speed, loaded->speeds->speeds[static_cast<std::size_t>(currentSpeedIndex)].name);
}

void CreateRoomController::InitBets(ButtonDirection direction) {
    if (!betsStepper_) {
        Log::Warning("the bet choice is fixed: too few bets configured");
        return;
    }
    // Stops at the ends: with 5 bets, a step right from index 4 stays at 4.
    currentBetsIndex = StepBet(currentBetsIndex, direction, BetCount(Loaded().get()));
    ShowBet();
}

void CreateRoomController::InitPlayerCount(ButtonDirection direction) {
    // The seat limits are constants, so unlike the other two choices this one works without any
    // configuration.
    currentPlayers = StepSeats(currentPlayers, direction);
    SetLabel(playerCount, std::to_string(currentPlayers));
}

void CreateRoomController::InitSpeed(ButtonDirection direction) {
    if (!speedStepper_) {
        Log::Warning("the turn time is fixed: no speeds configured");
        return;
    }
    // Goes round at the ends: with 3 speeds, a step right from index 2 returns to 0.
    currentSpeedIndex = StepSpeed(currentSpeedIndex, direction, SpeedCount(Loaded().get()));
    ShowSpeed();
}

std::string CreateRoomController::CalculateBetsText(const Decimal& bet) const {
    // The qualification is needed: inside the class the plain name finds this one-argument member
    // and hides the free function.
    return lobby::CalculateBetsText(bet, services::FormatterOrPlain());
}

std::string CreateRoomController::Password() const {
    return password ? password->text() : std::string();
}

// Runs its checks from the player's input outwards: name and password, then the choices, then the
// connection. A refused input is the one failure shown to the player; the others are logged, and
// nothing is sent in either case.
void CreateRoomController::CreateRoom() {
    const std::string name = roomName ? roomName->text() : std::string();
    const std::string typed = Password();
    if (const auto refusal = CreateRoomRefusal(name, typed)) {
        if (PopupViewManager* popups = PopupViewManager::Instance())
            popups->OpenPopup(WindowType::ViewMessage, WindowState::Null, {*refusal});
        return;
    }
    const auto loaded = Loaded();
    // A negative index would turn into a huge unsigned value here, so the range test below rejects
    // it too.
    const auto bet = static_cast<std::size_t>(currentBetsIndex);
    const auto chosenSpeed = static_cast<std::size_t>(currentSpeedIndex);
    if (bet >= BetCount(loaded.get()) || chosenSpeed >= SpeedCount(loaded.get())) {
        Log::Error("no bet or no speed configured: the room is not asked for");
        return;
    }
    ConnectionManager* connection = services::Connection();
    if (!connection) {
        Log::Error("no connection manager: the room is not asked for");
        return;
    }
    // Everything is sent as text. The bet is sent as its configured value, not as the label with
    // blinds and buy-ins, and the speed as its value, not the name on the form.
    connection->CreateRoom(name, loaded->bets->bets[bet].value.ToString(),
                           std::to_string(currentPlayers),
                           std::to_string(loaded->speeds->speeds[chosenSpeed].value), typed);
}

void CreateRoomFormButton::OnEnable() {
    // The flag adds the listener here and removes it in OnDisable; the two calls must stay paired
    // so that a button switched off and on again answers a tap once.
    engine::ui::ListenToClicks(engine::ui::OwnButton(*this, component), this,
                               &CreateRoomFormButton::OnClick, true);
}

void CreateRoomFormButton::OnDisable() {
    engine::ui::ListenToClicks(component.Get(), this, &CreateRoomFormButton::OnClick, false);
}

void CreateRoom::OnClick() {
    if (PopupViewManager* popups = PopupViewManager::Instance())
        popups->OpenPopup(WindowType::CreateRoom);
}

void CreateRoomButton::OnClick() {
    // No instance means the form is not there, and the tap then does nothing; the step buttons
    // below follow the same rule.
    if (CreateRoomController* form = CreateRoomController::Instance()) form->CreateRoom();
}

void InitBetsButton::OnClick() {
    if (CreateRoomController* form = CreateRoomController::Instance()) form->InitBets(direction);
}

void InitPlayersCountButton::OnClick() {
    if (CreateRoomController* form = CreateRoomController::Instance())
        form->InitPlayerCount(direction);
}

void InitSpeedButton::OnClick() {
    if (CreateRoomController* form = CreateRoomController::Instance()) form->InitSpeed(direction);
}

}  // namespace lobby
