/*
 * Copies one room record into a list row, deriving the shown name and the bet range.
 */
#include "lobby/RoomLobbyData.h"

namespace lobby {

std::string_view DisplayName(std::string_view roomName) {
    // Without a bar, find returns npos and substr keeps the whole name. The view points into the
    // caller's characters.
    return roomName.substr(0, roomName.find('|'));
}

RoomLobbyData MakeRoomLobbyData(const PocketRoom& room, CurrentRoom kind) {
    RoomLobbyData data;
    data.roomId = room.roomId;
    data.name = std::string(DisplayName(room.roomName));
    // A smallBet of 10 gives bets from 5 to 10.
    data.minBets = Decimal::Parse("0.5") * room.smallBet;
    data.maxBets = room.smallBet;
    if (kind != CurrentRoom::SitnGo) {
        data.minBuyIn = room.minBuyIn;
        data.maxBuyIn = room.maxBuyIn;
    }
    data.currentPlayers = room.takenPlaces;
    data.maxPlayers = room.maxPlaces;
    data.password = room.password;
    data.payment = room.payment;
    data.prizes = room.prizes;
    return data;
}

}  // namespace lobby
