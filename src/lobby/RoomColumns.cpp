#include "lobby/RoomColumns.h"

#include <charconv>

#include "core/Helper.h"
#include "engine/log/Log.h"

namespace lobby {
namespace {

using View = RoomsViewManager::ViewState;

constexpr std::size_t kShortIdLength = 3;

// The last characters of the id; an id shorter than that is shown whole.
std::string ShortId(const std::string& roomId) {
    return roomId.size() <= kShortIdLength ? roomId : roomId.substr(roomId.size() - kShortIdLength);
}

std::string Fee(const Decimal& amount, const Helper& helper) {
    return helper.ConvertMoney(amount.ToString(), MoneyDisplayMode::MODE_FLOAT, 0);
}

// "50/30/20" becomes "50% 30% 20%": one line, which the row's height shows at the size of the
// other columns (three lines would each be a third of it).
std::string PrizeSplit(const std::string& prizes) {
    std::string split;
    for (char c : prizes) {
        if (c == '/') {
            split += "% ";
        } else {
            split += c;
        }
    }
    split += '%';
    return split;
}

// 100 divided by the number of prizes, whole; nothing (logged) for a count that is not a whole
// number.
std::string WinShare(const RoomLobbyData& data) {
    int count = 0;
    const char* begin = data.prizes.data();
    const char* end = begin + data.prizes.size();
    const auto [stop, error] = std::from_chars(begin, end, count);
    if (error != std::errc() || stop != end || data.prizes.empty()) {
        engine::Log::Warning("room " + data.roomId + ": the prize count '" + data.prizes +
                             "' is no whole number");
        return {};
    }
    return std::to_string(count == 0 ? 0 : 100 / count);
}

}  // namespace

RoomColumns MakeRoomColumns(const RoomLobbyData& data, View view, const Helper& helper) {
    RoomColumns columns;
    columns.roomId = ShortId(data.roomId);
    columns.roomName = data.name;
    columns.bets = helper.ConvertMoney(data.minBets, 0, false);
    columns.bets += '/';
    columns.bets += helper.ConvertMoney(data.maxBets, 0, false);
    columns.players = std::to_string(data.currentPlayers);
    columns.players += '/';
    columns.players += std::to_string(data.maxPlayers);
    switch (view) {
        case View::Sitngo:
            columns.min = Fee(data.payment, helper);
            columns.max = PrizeSplit(data.prizes);
            break;
        case View::SpinNGo:
            columns.min = Fee(data.payment, helper);
            columns.max = WinShare(data);
            break;
        default:
            columns.min = Fee(data.minBuyIn, helper);
            columns.max = Fee(data.maxBuyIn, helper);
            break;
    }
    return columns;
}

}  // namespace lobby
