/*
 * Keeps the amount of the player's bet or raise and runs the controls that move it. Table news
 * only stores or clears the own turn; Init later turns it into panel, bounds and starting amount.
 * From then on the slider enters through SetData and the step buttons through SetValue; both show
 * the amount and raise OnMaxAmount, on which ChangeButton swaps the bet-or-raise button for the
 * all-in one. Slider moves made by the code itself are marked by blockSliderUpdateData, so that
 * they are not taken for the player's.
 */
#include "table/SliderDataController.h"

#include <charconv>
#include <optional>

#include "core/Helper.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "table/RoomGameManager.h"
#include "table/TurnRules.h"
#include "table/UserViewController.h"

namespace {

Decimal TableSmallBet(const TableContext& context) {
    const PlayerHolder* holder = context.Holder();
    return holder && holder->gameInfo ? holder->gameInfo->smallBet : Decimal();
}

const UserViewController* OwnSeat(const TableContext& context) {
    const RoomGameManager* table = context.Table();
    return table ? table->playerController.Get() : nullptr;
}

// A slider position as an exact decimal: its shortest text, which is the same in every locale.
std::optional<Decimal> PercentOf(float percent) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, percent);
    if (written.ec != std::errc()) return std::nullopt;
    return Decimal::TryParse(std::string_view(text, written.ptr - text));
}

std::string AmountText(const TableContext& context, const Decimal& value) {
    const Helper* helper = context.Formatter();
    if (!helper) return value.ToString();
    return helper->ConvertMoney(value.ToString(), MoneyDisplayMode::MODE_FLOAT, 0);
}

void SetShown(const engine::Ref<engine::ui::Text>& text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}

}  // namespace

void SliderDataController::Awake() {
    Singleton<SliderDataController>::Awake();
    following_.Follow(context().Table(),
                      [this](const TableState& state, const TableNews&) { OnTable(state); });
}

void SliderDataController::OnDestroy() { following_.Stop(); }

void SliderDataController::OnTable(const TableState& table) {
    const TurnState& turn = table.Turn();
    // Id 0 is ruled out first; without this test it would match an own id that is 0 as well.
    if (turn.playerId != 0 && turn.playerId == context().OwnId()) {
        ownTurn_ = turn;
    } else {
        ownTurn_.reset();
    }
}

void SliderDataController::TakeTurn(const TurnState& turn) {
    // The panel depends on the allowed actions alone.
    if (const std::optional<SliderState> panel = TurnAmountOf(turn.actions, {}, {}).sliderState)
        sliderState = *panel;
    minAmount = turn.minAmount;
    if (OwnSeat(context())) SetMaxAmount(turn.maxAmount);
}

void SliderDataController::SetMaxAmount(const Decimal& value) {
    const UserViewController* seat = OwnSeat(context());
    // With 50 already bet, a given maximum of 500 becomes 550.
    maxAmount = seat ? value + seat->GetShapeData() : value;
}

void SliderDataController::Init() {
    // The order matters: the turn's bounds go in first, RefreshBounds then fits them to the panel,
    // and only after that is the minimum ready to be the starting amount.
    if (ownTurn_) TakeTurn(*ownTurn_);
    DisableViewerText();
    RefreshBounds();
    amount = minAmount;
    changeValueStep = TableSmallBet(context()) / 2;
    ShowAmount();
}

void SliderDataController::RefreshBounds() {
    const Decimal smallBet = TableSmallBet(context());
    // A raise keeps the turn's bounds and only fills in a zero minimum; a bet replaces both, with
    // the small bet and the own stack.
    if (sliderState == SliderState::Raise) {
        if (minAmount.IsZero()) minAmount = smallBet;
        return;
    }
    minAmount = smallBet;
    if (const UserViewController* seat = OwnSeat(context())) maxAmount = seat->GetUserStack();
}

void SliderDataController::SetData(float percent) {
    // The flag is good for one change: it swallows the one caused by MoveSlider and is cleared, so
    // the player's next move counts.
    if (blockSliderUpdateData) {
        blockSliderUpdateData = false;
        return;
    }
    const std::optional<Decimal> part = PercentOf(percent);
    if (!part) {
        engine::Log::Warning("slider position not a number");
        return;
    }
    // With bounds 20 and 500 and a step of 10, position 0.33 gives 178.4, which Clamp cuts to 170.
    amount = Clamp(minAmount + (maxAmount - minAmount) * *part);
    ShowAmount();
    OnMaxAmount.Raise(amount == maxAmount);
}

Decimal SliderDataController::Clamp(const Decimal& value) const {
    if (value <= minAmount) return minAmount;
    // The maximum is tested before the grid: with a maximum of 505 and a step of 10, cutting to
    // steps would give 500 and the top could not be reached.
    if (value == maxAmount) return maxAmount;
    if (changeValueStep <= 0) return value;
    const Decimal stepped = (value / changeValueStep).Truncate() * changeValueStep;
    // Cutting can fall below an off-grid minimum: minimum 25, value 28 and step 10 give 20, so 25
    // is returned.
    return stepped < minAmount ? minAmount : stepped;
}

void SliderDataController::SetValue(const Decimal& value) {
    const Decimal next = amount + value;
    if (next < minAmount || next > maxAmount) return;
    engine::Log::Error("step " + value.ToString());
    amount = next;
    RefreshBounds();
    ShowAmount();
    OnMaxAmount.Raise(amount == maxAmount);
    MoveSlider();
}

void SliderDataController::MoveSlider() {
    const engine::Ref<engine::ui::Slider>& slider =
        sliderState == SliderState::Raise ? raiseSlider : betSlider;
    if (!slider) return;
    const Decimal range = maxAmount - minAmount;
    // An empty range would mean a division by zero, so the slider then goes to 0; an amount of 260
    // between 20 and 500 gives 240 / 480 = 0.5.
    const float position =
        range > 0 ? static_cast<float>(((amount - minAmount) / range).ToDouble()) : 0.0f;
    const float before = slider->value();
    // Raised before the move, because the slider's change may arrive while SetValue is still
    // running.
    blockSliderUpdateData = true;
    slider->SetValue(position);
    // A slider that stays where it was sends no change: nothing is left to ignore.
    if (slider->value() == before) blockSliderUpdateData = false;
}

void SliderDataController::ShowAmount() {
    const std::string text = AmountText(context(), amount);
    if (meshRaise) meshRaise->SetText(text);
    if (meshBet) meshBet->SetText(text);
}

void SliderDataController::DisableViewerText() {
    SetShown(meshRaise, true);
    SetShown(meshBet, true);
    SetShown(viewerMeshRaise, false);
    SetShown(viewerMeshBet, false);
}

void SliderDataController::SetViewerText(const std::string& text) {
    SetShown(meshRaise, false);
    SetShown(meshBet, false);
    for (const auto* viewer : {&viewerMeshRaise, &viewerMeshBet}) {
        if (!*viewer) continue;
        (*viewer)->gameObject().SetActive(true);
        (*viewer)->SetText(text);
    }
}

void ChangeBetRaise::Click() {
    SliderDataController* slider = context().AmountModel();
    if (!slider) return;
    const Decimal step = TableSmallBet(context()) / 2;
    slider->SetValue(upDown == UpDown::Down ? step : -step);
}

void ChangeButton::OnEnable() {
    // The model is kept so that OnDisable unsubscribes from the very one subscribed to here,
    // whatever the context gives by then.
    slider_ = context().AmountModel();
    if (slider_) slider_->OnMaxAmount.Add(this, &ChangeButton::EnableEndButton);
}

void ChangeButton::OnDisable() {
    if (slider_) slider_->OnMaxAmount.Remove(this, &ChangeButton::EnableEndButton);
    slider_ = nullptr;
}

void ChangeButton::EnableEndButton(bool max) {
    // The all-in button's own active flag is the memory of the last swap, so a repeated true while
    // it is shown changes nothing.
    const bool allInShown = allinButton && allinButton->activeSelf();
    SliderDataController* slider = slider_.Get();
    if (max && !allInShown) {
        if (raiseBetButton) raiseBetButton->SetActive(false);
        if (allinButton) allinButton->SetActive(true);
        if (slider) slider->SetViewerText(kAllInText);
    } else if (!max && allInShown) {
        allinButton->SetActive(false);
        if (raiseBetButton) raiseBetButton->SetActive(true);
        if (slider) slider->DisableViewerText();
    }
}

void SliderToDefault::OnEnable() {
    if (engine::ui::Slider* slider = gameObject().GetComponent<engine::ui::Slider>())
        slider->SetValue(0);
}
