#pragma once

#include <optional>
#include <string>

#include "data/json/JsonFwd.h"

// "InboxEvent" of a room frame: a gift handed over at the table. Built from the payload's keys;
// `value` is read from the JSON text of "value".
struct InBoxEventData {
    struct Gift {
        std::string id;
        std::string name;
        std::string w;
        std::string h;
        std::string pic;  // the gift's picture name
    };

    struct Sender {
        int id = 0;  // the giver
        std::string name;
    };

    struct Value {
        std::string type;
        std::optional<Gift> gift;
        std::optional<Sender> sender;
        std::string roomId;
    };

    int playerId = 0;  // the receiver of the gift
    std::string gameId;
    std::optional<Value> value;
};

// One gift lying at a seat: an entry of RoomUser.inbox, each a JSON text of this record.
struct InboxGift {
    struct Gift {
        std::string id;
        std::string name;
        std::string pic;
        float w = 0;
        float h = 0;
    };

    struct Sender {
        std::string id;
        std::string name;
    };

    std::string type;  // "gift" for a gift
    std::optional<Gift> gift;
    std::optional<Sender> sender;
};

void ReadJson(core::json::ObjectReader& in, InBoxEventData::Gift& out);
void ReadJson(core::json::ObjectReader& in, InBoxEventData::Sender& out);
void ReadJson(core::json::ObjectReader& in, InBoxEventData::Value& out);
void ReadJson(core::json::ObjectReader& in, InboxGift& out);
void ReadJson(core::json::ObjectReader& in, InboxGift::Gift& out);
void ReadJson(core::json::ObjectReader& in, InboxGift::Sender& out);
