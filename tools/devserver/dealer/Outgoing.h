#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace dealer {

using Json = nlohmann::ordered_json;

// One event that a table sends out.
struct Outgoing {
    enum class Channel {
        Room,       // a table event: goes out in the room channel's "RoomEvent" batch
        RoomFrame,  // a room-channel frame of its own ("InboxEvent")
        Player,     // to one player's channel ("PocketCardsEvent", "JoinRoomEvent")
        Lobby,      // to the lobby channel ("SitNGoStartedEvent", "SitNGoWinnerEvent")
    };
    Channel channel = Channel::Room;
    std::string eventType;
    Json data;
    int playerId = 0;  // the receiver of a player-channel event
};

}  // namespace dealer
