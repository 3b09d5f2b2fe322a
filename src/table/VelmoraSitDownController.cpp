/*
 * Turns scroll positions into a buy-in and sends the chosen amount when the player confirms. Start
 * fixes the limits, the step and the balance, on which all later scrolling depends. Each scroll
 * goes through ScrollTo, which only calculates, and scrollbar_OnScroll then writes the outcome
 * back to the window. The click sends rate, the last amount accepted, which can differ from
 * curRate, the amount under the scroll bar. Money is kept in Decimal throughout, and only the
 * position arrives as a float.
 */
#include "table/VelmoraSitDownController.h"

#include <charconv>
#include <optional>

#include "core/EventManager.h"
#include "core/Helper.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "net/ConnectionManager.h"
#include "table/BuyInWindows.h"
#include "table/RoomGameManager.h"
#include "table/WindowContext.h"

namespace VelmoraPoker {

namespace {

// A scroll position as an exact decimal: its shortest text, the same in every locale.
Decimal PositionOf(float position) {
    // The shortest text that reads back as the same float fits easily in 32 characters. It turns
    // 0.29f into exactly 0.29, not its slightly different binary value. Text that is no decimal
    // counts as 0.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, position);
    if (written.ec != std::errc()) return Decimal(0);
    return Decimal::TryParse(std::string_view(text, written.ptr - text)).value_or(Decimal(0));
}

// The position in whole hundredths, halves away from zero.
int HundredthsOf(const Decimal& position) {
    // Rounds on the absolute value and restores the sign last: 0.125 gives 12.5 + 0.5 = 13, 0.124
    // gives 12, and -0.125 gives -13. Anything beyond 1 is capped at 100.
    const Decimal hundredths = position.Abs() * Decimal(100) + Decimal::Parse("0.5");
    const std::int64_t whole = hundredths.Truncate().ToInt64();
    const std::int64_t kept = whole > 100 ? 100 : whole;
    return static_cast<int>(position.IsNegative() ? -kept : kept);
}

Decimal OwnChips(const TableContext& context) {
    RoomGameManager* table = context.Table();
    return table ? table->GetUserChips() : Decimal(0);
}

}  // namespace

// With limits of 1000 and 5000, delta 40, balance 20000 and no chips, position 0.5 gives percent
// 50 and a candidate of 1000 + 40 * 50 = 3000, leaving 17000. The result starts from the window's
// old values, so an early return keeps the former rate and balance, with shown false.
SitDownController::Scroll SitDownController::ScrollTo(const SitDownController& window,
                                                      float position, const Decimal& chips) {
    Scroll out{window.rate,        window.curRate, window.curBalance,
               window.sliderValue, window.percent, false};
    const Decimal& balance = window.balance;
    out.percent = HundredthsOf(PositionOf(position));
    out.sliderValue = static_cast<float>(out.percent) / 100.0f;
    Decimal candidate = window.minRate + window.delta * Decimal(out.percent);
    // True for upward moves and for downward ones of less than minStep. From a rate of 3000, a
    // candidate of 2960 enters this branch, while 2900 goes to the else branch.
    if (candidate + Decimal(window.minStep) > out.rate) {
        if (candidate + chips <= window.maxRate) {
            if (balance - candidate > Decimal(0)) {
                // The end of the bar yields the maximum itself, whatever rounding delta may carry.
                if (out.percent == 100) candidate = window.maxRate;
                out.rate = candidate;
            } else {
                // The candidate would use up the balance or exceed it, so the rate grows by the
                // whole units still left. With balance 2500.75 and rate 1000, 1500 is added,
                // giving 2500 and leaving 0.75.
                out.rate = candidate = out.rate + window.curBalance.Truncate();
            }
        } else {
            candidate = window.maxRate;
            if (balance - window.maxRate < Decimal(0)) {
                out.curRate = candidate;
                return out;
            }
            out.rate = candidate;
        }
    } else {
        out.rate = candidate;
        if (balance <= Decimal(0)) {
            out.curRate = candidate;
            return out;
        }
    }
    out.curRate = candidate;
    out.curBalance = balance - out.rate;
    out.shown = true;
    return out;
}

// The context has to be in place before OnEnable and Start, which take the bus and the holder from
// it.
void SitDownController::Awake() {
    // The window takes the context of the table it opens over.
    UseTableContext(table::ContextForWindow(world()));
    minStep = 100;
}

void SitDownController::OnEnable() {
    if (EventManager* bus = context().Bus())
        bus->OnSitInClick.Add(this, &SitDownController::EventManager_OnSitInClick);
    if (scrollbar) scrollbar->onValueChanged.Add(this, &SitDownController::scrollbar_OnScroll);
}

void SitDownController::OnDisable() {
    if (EventManager* bus = context().Bus())
        bus->OnSitInClick.Remove(this, &SitDownController::EventManager_OnSitInClick);
    if (scrollbar) scrollbar->onValueChanged.Remove(this, &SitDownController::scrollbar_OnScroll);
}

void SitDownController::Start() {
    PlayerHolder* holder = context().Holder();
    if (!holder || !holder->roomInfo) {
        engine::Log::Error("no room: no buy-in to offer");
        return;
    }
    const RoomInfo& room = *holder->roomInfo;
    const Decimal live = holder->Balance();
    if (context().IsSitAndGo()) {
        // In a sit-and-go the entry fee serves as the upper limit. Text that is no amount is
        // logged and counts as 0.
        const std::optional<Decimal> fee = Decimal::TryParse(room.payment);
        if (!fee)
            engine::Log::Error("the entry fee '" + room.payment +
                               "' is no amount");
        maxRate = fee.value_or(Decimal(0));
        Show(maxRateText, maxRate);
    } else {
        minRate = room.minBuyIn;
        maxRate = room.maxBuyIn;
        Show(minRateText, minRate);
        Show(maxRateText, maxRate);
        const Decimal chips = OwnChips(context());
        // The label above keeps the room's maximum, while the limit for scrolling allows for chips
        // already on the table. With a maximum of 5000 and 1500 in chips, a balance of 10000 gives
        // 3500, but one of 2000 gives just 2000.
        maxRate = live + chips >= maxRate ? maxRate - chips : live;
        engine::Log::Info(" MaxRate: " + maxRate.ToString());
    }
    // Needs both limits in their final form: 1000 to 5000 gives steps of 40.
    delta = (maxRate - minRate) / Decimal(100);
    rate = minRate;
    Show(textRate, rate);
    InitBalance(live);
    RefreshBalance();
}

void SitDownController::InitBalance(const Decimal& money) {
    balance = money;
    Show(textBalance, balance);
}

void SitDownController::RefreshBalance() {
    // An empty balance stays on display as it is, without the buy-in being taken off.
    if (balance <= Decimal(0)) return;
    curBalance = balance - rate;
    Show(textBalance, curBalance);
}

void SitDownController::scrollbar_OnScroll(float position) {
    const Scroll next = ScrollTo(*this, position, OwnChips(context()));
    sliderValue = next.sliderValue;
    percent = next.percent;
    curRate = next.curRate;
    // The bar has moved, but the amount was not accepted: the texts and the rate to be sent stay
    // as they were.
    if (!next.shown) return;
    rate = next.rate;
    curBalance = next.curBalance;
    Show(textRate, rate);
    Show(textBalance, curBalance);
}

void SitDownController::EventManager_OnSitInClick(UserState) {
    if (!buy_in_windows::Answers(*this)) return;
    PlayerHolder* holder = context().Holder();
    ConnectionManager* connection = context().Requests();
    if (!holder || !connection) return;
    const UserState state = holder->userState;
    // In these states the own player already has a seat, so the amount is added to his chips. This
    // includes a sat-out player, whom the holder records as SitIn. Otherwise a seat is requested,
    // with -1 standing for no table.
    if (state == UserState::Fold || state == UserState::Play || state == UserState::SitIn ||
        state == UserState::NoMoney) {
        connection->Rebuy(rate);
        return;
    }
    RoomGameManager* table = context().Table();
    connection->SitDown(rate, table ? table->selectedPlace : -1);
}

void SitDownController::Show(const engine::Ref<engine::ui::Text>& label,
                             const Decimal& amount) const {
    if (!label) return;
    const Helper* helper = context().Formatter();
    label->text = helper ? helper->ConvertMoney(amount.ToString(), MoneyDisplayMode::MODE_FLOAT, 0)
                         : amount.ToString();
}

}  // namespace VelmoraPoker
