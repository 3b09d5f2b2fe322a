/*
 * Holds the rules of the create-room form as functions without state: the caller passes the
 * current value and gets back the next value, a label or a refusal. Bets and seats stop at their
 * ends, whereas speeds go round.
 */
#include "lobby/CreateRoomSteps.h"

#include "core/Helper.h"

namespace lobby {

int StepBet(int index, ButtonDirection direction, std::size_t count) {
    // Without this, `last` would be -1 and a step right would return it as an index.
    if (count == 0) return 0;
    const int last = static_cast<int>(count) - 1;
    if (direction == ButtonDirection::Right) return index < last ? index + 1 : last;
    return index > 0 ? index - 1 : 0;
}

int StepSeats(int seats, ButtonDirection direction) {
    if (direction == ButtonDirection::Right) return seats < kMostSeats ? seats + 1 : kMostSeats;
    return seats > kFewestSeats ? seats - 1 : kFewestSeats;
}

int StepSpeed(int index, ButtonDirection direction, std::size_t count) {
    if (count == 0) return 0;
    const int last = static_cast<int>(count) - 1;
    // Testing with ">=" also brings an index beyond a shortened list back to 0.
    if (direction == ButtonDirection::Right) return index >= last ? 0 : index + 1;
    return index <= 0 ? last : index - 1;
}

// A bet of 100 gives "50/100 - " followed by the money forms of 1000 and 20000.
std::string CalculateBetsText(const Decimal& bet, const Helper& formatter) {
    std::string text = (bet / Decimal(2)).ToString();
    text.append("/").append(bet.ToString()).append(" - ");
    text.append(formatter.ConvertMoney(Decimal(10) * bet, 0, false));
    text.append("/").append(formatter.ConvertMoney(Decimal(200) * bet, 0, false));
    return text;
}

std::optional<std::string> CreateRoomRefusal(const std::string& roomName,
                                             const std::string& password) {
    if (roomName.empty()) return "Room name is empty!";
    // An empty password passes, so a room can be asked for without one.
    if (password.find(' ') != std::string::npos)
        return "Please enter a valid Password \n (Password sould not contain spaces)";
    return std::nullopt;
}

}  // namespace lobby
