/*
 * Runs a table's buy-in, from the tap on a free seat to the request sent. The seat's control
 * checks the player's level and chips and opens the window; the window works out the amount,
 * taking bounds and steps from the buy_in functions. Awake takes the table's context, OnEnable
 * listens on that context's bus, and Start fills balance, step, bounds and first amount. The
 * confirm button does not call the window: it raises the sit-in click on the bus, and the window
 * answers with a rebuy or a sit-down. The chosen seat travels through the table's selectedPlace.
 */
#include "table/SitDownController.h"

#include <array>
#include <charconv>
#include <optional>

#include "core/EventManager.h"
#include "core/Helper.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "net/ConnectionManager.h"
#include "table/BuyInWindows.h"
#include "table/RoomGameManager.h"
#include "table/UserViewController.h"
#include "table/WindowContext.h"
#include "ui/PopupViewManager.h"

namespace {

std::string StateText(UserState state) {
    static constexpr std::array<const char*, 9> kNames = {
        "None", "StartScreen", "Lobby", "Room", "Play", "Fold", "SitIn", "NoMoney", "AllIn"};
    const auto index = static_cast<std::size_t>(state);
    return index < kNames.size() ? kNames[index] : std::to_string(static_cast<int>(state));
}

// A slider position as an exact decimal: its shortest text, the same in every locale.
Decimal PercentOf(float percent) {
    // The way through text keeps a slider value such as 0.1 at exactly 0.1, where widening the
    // float to double would bring in 0.100000001490116. A value that does not convert counts as
    // position 0.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, percent);
    if (written.ec != std::errc()) return Decimal(0);
    return Decimal::TryParse(std::string_view(text, written.ptr - text)).value_or(Decimal(0));
}

std::string MoneyText(const TableContext& context, const Decimal& value) {
    const Helper* helper = context.Formatter();
    if (!helper) return value.ToString();
    return helper->ConvertMoney(value.ToString(), MoneyDisplayMode::MODE_FLOAT, 0);
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

Decimal OwnBalance(const PlayerHolder& holder) {
    return holder.userInfo() ? holder.userInfo()->balance : holder.Balance();
}

// Zero without a table or an own seat, so the rebuy bounds then count no chips on the table.
Decimal OwnStack(const TableContext& context) {
    RoomGameManager* table = context.Table();
    return table && table->playerController ? table->playerController->GetUserStack() : Decimal(0);
}

// Decides between rebuy and sit-down on confirm: None, StartScreen, Lobby and Room count as not
// seated, while a folded player or one without money still holds his seat.
bool Seated(UserState state) {
    return state == UserState::Fold || state == UserState::Play || state == UserState::SitIn ||
           state == UserState::NoMoney || state == UserState::AllIn;
}

void ShowMessage(const TableContext& context, const std::string& text) {
    if (PopupViewManager* popups = context.Popups())
        popups->OpenPopup(WindowType::ViewMessage, WindowState::Null, {text});
}

}  // namespace

std::string SitDownController::BalanceText(const Decimal& money) {
    // Whole chips, grouped by threes; nothing for none. A part of a chip is left off, so the
    // balance shown is never more than the player has.
    Decimal floor = money.Truncate();
    // Truncate cuts toward zero, which would raise a negative balance: -1.5 becomes -1, so one
    // more is taken off to give -2.
    if (floor > money) floor -= Decimal(1);
    const Decimal whole = floor.Abs();
    const std::string digits = whole.IsZero() ? "" : whole.ToString();
    std::string text = "$ ";
    if (money.IsNegative() && !whole.IsZero()) text += "-";
    // Built by appending: inserting into the digits trips g++'s false overlap warning at -O3.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: for 1230 only i = 1 leaves
        // three, giving 1,230.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

void SitDownController::Awake() {
    Singleton::Awake();
    UseTableContext(table::ContextForWindow(world()));
}

void SitDownController::OnEnable() {
    if (EventManager* bus = context().Bus())
        bus->OnSitInClick.Add(this, &SitDownController::EventManager_OnSitInClick);
}

void SitDownController::OnDisable() {
    if (EventManager* bus = context().Bus())
        bus->OnSitInClick.Remove(this, &SitDownController::EventManager_OnSitInClick);
}

void SitDownController::Start() {
    PlayerHolder* holder = context().Holder();
    if (!holder || !holder->roomInfo || !holder->gameInfo) {
        engine::Log::Error("no room or game state: no buy-in to offer");
        return;
    }
    const RoomInfo& roomInfo = *holder->roomInfo;
    // Balance and step are set first, because both kinds of bounds are computed from them.
    InitBalance(OwnBalance(*holder));
    bigBlind = holder->gameInfo->smallBet;
    if (bigBlind <= Decimal(0))
        engine::Log::Warning("the table's small bet is " +
                             bigBlind.ToString() + ": the amount moves without steps");
    // In the Room state the bounds come from the balance and the room's limits; in any other state
    // the chips already in the stack enter the calculation too.
    const buy_in::Bounds bounds =
        holder->userState == UserState::Room
            ? buy_in::SitDownBounds(balance, roomInfo.minBuyIn, roomInfo.maxBuyIn, bigBlind)
            : buy_in::RebuyBounds(balance, OwnStack(context()), roomInfo.maxBuyIn, bigBlind);
    minRate = bounds.minRate;
    maxRate = bounds.maxRate;

    if (context().IsSitAndGo()) {
        // The entry fee is a fixed amount, so the slider and the limit labels are left alone; a
        // fee that does not parse is logged and leaves the amount at 0.
        const std::optional<Decimal> fee = Decimal::TryParse(roomInfo.payment);
        if (!fee)
            engine::Log::Error("the entry fee '" + roomInfo.payment +
                               "' is no amount");
        maxRate = rate = fee.value_or(Decimal(0));
    } else {
        rate = minRate;
        InitMinMaxRateView();
        if (scrollBar) {
            // The window opens with the slider at its top. The position is set silently and
            // UpdateRate called by hand, so the amount is worked out once, even if the slider
            // already stood at 1. Without a slider the minimum stands.
            scrollBar->SetValueWithoutNotify(1);
            UpdateRate(1);
        }
    }
    ShowRate();
}

void SitDownController::InitBalance(const Decimal& money) {
    balance = money;
    SetText(textBalance, BalanceText(money));
}

// Shows the room's own limits, not minRate and maxRate, which also depend on the balance and the
// step. Both labels must be present, or neither is filled.
void SitDownController::InitMinMaxRateView() {
    if (!minRateText || !maxRateText) return;
    const PlayerHolder* holder = context().Holder();
    if (!holder || !holder->roomInfo) return;
    minRateText->text = MoneyText(context(), holder->roomInfo->minBuyIn);
    maxRateText->text = MoneyText(context(), holder->roomInfo->maxBuyIn);
}

void SitDownController::UpdateRate(float percent) {
    rate = buy_in::RateAt(Bounds(), bigBlind, PercentOf(percent));
    ShowRate();
}

void SitDownController::InitRate(int money) {
    const Decimal next = buy_in::StepRate(rate, Bounds(), bigBlind, balance, money);
    if (next != rate) {
        rate = next;
        ShowRate();
    }
    // The slider is set again even when the amount did not change, so that handle and amount
    // agree.
    MoveSlider();
}

void SitDownController::EventManager_OnSitInClick(UserState) {
    if (!buy_in_windows::Answers(*this)) return;
    PlayerHolder* holder = context().Holder();
    ConnectionManager* connection = context().Requests();
    if (!holder || !connection) return;
    const UserState state = holder->userState;
    engine::Log::Info("PlayerHolder.Instance.userState: " + StateText(state));
    RoomGameManager* table = context().Table();
    if (Seated(state)) {
        // The stack may have changed since the window opened, so the amount is fitted again to the
        // maximum buy-in. The result goes back into rate, the figure that is tested and sent
        // below.
        if (table && table->playerController && holder->roomInfo)
            rate = buy_in::RebuyAmount(rate, OwnStack(context()), holder->roomInfo->maxBuyIn);
        if (rate <= Decimal(0)) {
            engine::Log::Warning(
                "the stack leaves no room "
                "below the maximum buy-in: no rebuy of " +
                rate.ToString());
            return;
        }
        connection->Rebuy(rate);
        return;
    }
    engine::Log::Error("RATE: " + rate.ToString());
    // The balance is read anew here, as the balance field still holds the value from Start. Place
    // -1 goes out when there is no table to name a seat.
    rate = buy_in::SitDownAmount(rate, OwnBalance(*holder));
    connection->SitDown(rate, table ? table->selectedPlace : -1);
}

void SitDownController::ShowRate() {
    SetText(textRate, MoneyText(context(), rate));
}

void SitDownController::MoveSlider() {
    if (!scrollBar) return;
    // Without a position from PositionOf the slider stays where it is. The silent set keeps this
    // move from coming back as a slider change that would recompute the amount.
    if (const std::optional<float> position = buy_in::PositionOf(rate, Bounds()))
        scrollBar->SetValueWithoutNotify(*position);
}

// ---- the confirm and cancel buttons -------------------------------------------------------------

void SitInButton::Awake() {
    UseTableContext(table::ContextForWindow(world()));
}

void SitInButton::Click() {
    PlayerHolder* holder = context().Holder();
    if (state == State::SitIn) {
        EventManager* bus = context().Bus();
        // The window listens only while enabled, so the click has to go out before the popup is
        // closed below.
        if (bus && holder) bus->SitInClick(holder->userState);
    } else if (RoomGameManager* table = context().Table()) {
        table->CancelBuyIn();
    }
    if (PopupViewManager* popups = context().Popups()) popups->ClosePopup();
}

// ---- the free seat's control
// ---------------------------------------------------------------------

void SitDown::Click() {
    PlayerHolder* holder = context().Holder();
    if (!holder || !holder->userInfo() || !holder->roomInfo) {
        engine::Log::Error("no player or room: the seat cannot be taken");
        return;
    }
    const RoomInfo& roomInfo = *holder->roomInfo;
    const ConfigurationData* configuration = context().Configuration();
    // The level is checked before the chips, and the check is skipped when no level table is
    // configured.
    if (configuration && configuration->pokerConfiguration &&
        configuration->pokerConfiguration->levels &&
        !buy_in::LevelAllows(configuration->pokerConfiguration->levels->levels,
                             holder->userInfo()->level, roomInfo.smallBet)) {
        ShowMessage(context(), kNoExperience);
        return;
    }
    const Decimal balance = holder->userInfo()->balance;
    const Helper* helper = context().Formatter();
    auto need = [&](const Decimal& amount) {
        std::string text = kBalanceTooLow;
        text += helper ? helper->ConvertMoney(amount, 0, false) : amount.ToString();
        return text;
    };
    PopupViewManager* popups = context().Popups();
    if (context().IsSitAndGo()) {
        const std::optional<Decimal> fee = Decimal::TryParse(roomInfo.payment);
        if (!fee) {
            engine::Log::Error("the entry fee '" + roomInfo.payment +
                               "' is no amount: the seat cannot be taken");
        } else if (balance >= *fee) {
            if (popups && !popups->ContainPopup(WindowType::SitInSitnGo))
                popups->OpenPopup(WindowType::SitInSitnGo);
        } else {
            ShowMessage(context(), need(*fee));
        }
    } else if (balance < roomInfo.minBuyIn) {
        ShowMessage(context(), need(roomInfo.minBuyIn));
    } else if (popups && !popups->ContainPopup(WindowType::SitIn)) {
        popups->OpenPopup(WindowType::SitIn);
    }
    // The place is read only when the player confirms, so setting it after OpenPopup is early
    // enough; -1 stands for a control without a seat.
    if (RoomGameManager* table = context().Table())
        table->selectedPlace = controller ? controller->placeId : -1;
}
