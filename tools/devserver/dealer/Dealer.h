#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/devserver/dealer/Table.h"

namespace dealer {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Where the dealer's realtime frames go (every connected realtime client).
class FrameSink {
  public:
    virtual ~FrameSink() = default;
    virtual void Send(const std::string& frame) = 0;
};

// Chips a player has when he first meets the dealer, and the largest amount a request may name.
inline constexpr Chips kStartingBalance = 1'000'000;
inline constexpr Chips kMaxRequestAmount = 1'000'000'000'000;

// The game server's rooms and tables: the room lists, joining and leaving, seats and every table
// action, with the events sent out in the realtime channel's envelopes. Requests name the player
// by his game-server id; the caller has checked his game token.
class Dealer final : public Bank {
  public:
    Dealer(std::vector<RoomSettings> rooms, std::uint64_t seed, FrameSink& sink);

    struct Reply {
        int status = 200;
        std::string body;
    };
    // True for the paths that Handle answers.
    static bool Serves(std::string_view path);
    // `playerToken` is the player's game token, which his realtime channel's target carries.
    Reply Handle(std::string_view path, const FormFields& fields, int playerId,
                 const std::string& playerToken, Millis now);
    // A gift handed over at the table that the player `atTableOf` joined: it lands on the seat
    // of `receiverId` (the room's inbox event). False when he has joined no table or the
    // receiver is not seated there.
    bool GiftAtTable(int atTableOf, const Person& sender, int receiverId, const Json& gift,
                     Millis now);

    // Time-outs, computer players and next hands.
    void Advance(Millis now);
    // Every frame sent from now on is also written to this file, one per line, with the game
    // tokens in player-channel targets left out. False when the file cannot be opened.
    bool RecordTo(const std::string& file);
    // The next hand of that room is dealt from these cards first (tests).
    bool StackNextDeck(const std::string& roomId, std::vector<Card> cards);

    Table* FindTable(const std::string& roomId);

    // A person other than the session's player joins a room with a password, as a second
    // client would (control hook); the reply is the join's.
    Reply JoinAsGuest(const std::string& roomId, const std::string& password, Millis now);

    // Bank
    Chips Balance(int playerId) const override;
    bool Withdraw(int playerId, Chips amount) override;
    void Deposit(int playerId, Chips amount) override;

  private:
    Reply RoomList(const FormFields& fields) const;
    Reply Join(const FormFields& fields, const Person& person, Millis now);
    // "/lobby/create_room": a private room of the player's, announced on the lobby channel.
    Reply CreateRoom(const FormFields& fields, const Person& person, Millis now);
    Reply TableRequest(std::string_view action, const FormFields& fields, const Person& person,
                       Millis now);
    Person PersonFor(int playerId) const;
    void Flush(Table& table, Millis now);
    void SendFrame(std::string target, const std::string& eventType, const Json& data, Millis now,
                   const std::string& recordedTarget);

    std::vector<std::unique_ptr<Table>> tables_;
    std::map<int, std::string> rooms_;   // player id -> the room he joined
    std::map<int, std::string> tokens_;  // player id -> his game token
    std::map<int, Chips> balances_;
    FrameSink& sink_;
    int index_ = 0;
    int createdRooms_ = 0;
    std::ofstream record_;
};

}  // namespace dealer
