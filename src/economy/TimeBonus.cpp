/*
 * Runs the time bonus from count-down to collection and fills the popup that announces its amount.
 * A changed due date reaches the timer as an event; the handler turns the date into a moment on
 * the engine's clock and restarts one named task, which redraws the digits and, once the time is
 * up, sends the collect request. The button sends the same request by hand, gated by the ready
 * flag in the user data. The timer must be subscribed before it asks for the bonuses, since the
 * answer comes back through that event.
 */
#include "economy/TimeBonus.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/Services.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "economy/RewardPopups.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/ui/ComponentRegistry.h"
#include "net/ConnectionManager.h"

namespace {

constexpr int kSecondsInMinute = 60;
constexpr int kSecondsInHour = 3600;

void ShowDigit(const engine::Ref<engine::ui::Text>& label, char digit) {
    if (engine::ui::Text* text = label.Get()) text->SetText(std::string(1, digit));
}

}  // namespace

// TimeBonusTimer --------------------------------------------------------------------------------

std::pair<int, int> TimeBonusTimer::MinutesAndSeconds(double secondsLeft) {
    // Written as a negated test so that NaN also gives zeros; a plain "<= 0" would let it through
    // to the integer cast, which is undefined for it.
    if (!(secondsLeft > 0)) return {0, 0};
    // The cap of 1e9 fits a 32-bit long, so the cast stays defined however far off the due date
    // is.
    const long whole = static_cast<long>(std::min(secondsLeft, 1e9));
    // 7325 s leaves 125 s within the hour, which splits into 2 minutes and 5 seconds.
    const int withinHour = static_cast<int>(whole % kSecondsInHour);
    return {withinHour / kSecondsInMinute, withinHour % kSecondsInMinute};
}

void TimeBonusTimer::ShowTimeData(int sec, int min) {
    const auto twoDigits = [](int value) {
        // The clamp keeps both characters real digits: 7 becomes "07", 120 becomes "99" and a
        // negative value "00".
        value = std::clamp(value, 0, 99);
        return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    };
    const std::string seconds = twoDigits(sec);
    const std::string minutes = twoDigits(min);
    ShowDigit(lSec, seconds[0]);
    ShowDigit(rSec, seconds[1]);
    ShowDigit(lMin, minutes[0]);
    ShowDigit(rMin, minutes[1]);
}

void TimeBonusTimer::Awake() {
    ConnectionManager* connection = services::Connection();
    if (!connection) {
        engine::Log::Warning("no connection: the time bonus does not count down");
        return;
    }
    connection_ = engine::Ref<ConnectionManager>(connection);
    // The handler goes on before the request below, so the reply cannot fire the event unheard.
    connection->TimeBonusDateChanged.Add(this, &TimeBonusTimer::RestartCountDown);
    connection->GetUserTimeBonus();
}

void TimeBonusTimer::OnDestroy() {
    // Uses the reference kept by Awake, so the handler comes off the same object it was added to;
    // it is null when Awake found no connection.
    if (ConnectionManager* connection = connection_.Get())
        connection->TimeBonusDateChanged.Remove(this, &TimeBonusTimer::RestartCountDown);
}

void TimeBonusTimer::RestartCountDown() {
    const PlayerHolder* holder = PlayerHolder::Instance();
    if (!holder) return;
    const std::chrono::duration<double> left =
        holder->timeBonusDate - std::chrono::system_clock::now();
    // With the engine clock at 40 s and the bonus due in 90 s, this gives 130. A date already past
    // lands behind the clock, and the task then shows zeros and goes on to the collect delay.
    dueAt_ = world().clock().RealTime() + left.count();
    // Stopped before the activity test, so an inactive object is not left with a task counting to
    // the old date. It gets no new one until the next change while active.
    StopCoroutine(kTaskName);
    if (gameObject().activeInHierarchy()) StartCoroutine(TimerUpdater(), kTaskName);
}

engine::Task TimeBonusTimer::TimerUpdater() {
    for (;;) {
        const double left = dueAt_ - world().clock().RealTime();
        const auto [minutes, seconds] = MinutesAndSeconds(left);
        // Drawn before the end test, so the last thing shown is 00:00.
        ShowTimeData(seconds, minutes);
        if (left <= 0) break;
        // Until the whole seconds left change.
        const double fraction = left - std::floor(left);
        // With 12.3 s left the task sleeps 0.3 s. A whole number of seconds has no fraction, and a
        // wait of zero would not move the display on, so it sleeps a full second. The time left is
        // worked out afresh from dueAt_ on each pass, so late wake-ups do not add up.
        co_await engine::WaitSecondsRealtime(fraction > 0 ? fraction : 1.0);
    }
    co_await engine::WaitSecondsRealtime(kCollectDelay);
    ConnectionManager* connection = services::Connection();
    if (!connection) {
        engine::Log::Warning("no connection: the time bonus is not collected");
        co_return;
    }
    connection->CollectBonus("time");
}

// TimeBonusButton -------------------------------------------------------------------------------

void TimeBonusButton::Click() {
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    // Each link of the chain may be absent, and an absent one counts as not ready.
    const bool ready = directory && directory->userData && directory->userData->bonuses &&
                       directory->userData->bonuses->time_bonus &&
                       directory->userData->bonuses->time_bonus->ready;
    if (!ready) {
        engine::Log::Info("the time bonus is not ready yet");
        return;
    }
    if (ConnectionManager* connection = services::Connection()) connection->CollectBonus("time");
}

// GetTimeBonusPopUp -----------------------------------------------------------------------------

void GetTimeBonusPopUp::InitMessage(WindowState, const std::vector<std::string>& msg) {
    if (msg.empty()) {
        engine::Log::Warning("opened without an amount");
        return;
    }
    const std::optional<std::string> line =
        rewards::FreeChipsText(services::FormatterOrPlain(), msg[0], rewards::FeedMoneyWords());
    if (!line) {
        engine::Log::Warning("no feed word for the amount " + msg[0] + ": the layout's text stays");
        return;
    }
    rewards::ShowPlain(chips, *line);
}

void RegisterTimeBonusComponents() {
    using engine::ui::ComponentRegistry;
    // The strings are separate from the C++ names: renaming a member does not change the name it
    // is bound under.
    ComponentRegistry::Register<TimeBonusTimer>("TimeBonusTimer", [](auto& b) {
        b.Field("lMin", &TimeBonusTimer::lMin);
        b.Field("rMin", &TimeBonusTimer::rMin);
        b.Field("lSec", &TimeBonusTimer::lSec);
        b.Field("rSec", &TimeBonusTimer::rSec);
    });
    ComponentRegistry::Register<TimeBonusButton>(
        "TimeBonusButton", [](auto& b) { b.Handler("Click", &TimeBonusButton::Click); });
    ComponentRegistry::Register<GetTimeBonusPopUp>(
        "GetTimeBonusPopUp", [](auto& b) { b.Field("chips", &GetTimeBonusPopUp::chips); });
}
