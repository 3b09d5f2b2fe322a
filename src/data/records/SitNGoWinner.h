/*
 * Holds one tournament result as plain values, filled either in one go by the constructor or
 * member by member after default construction.
 */
#pragma once

#include <string>
#include <utility>

// A Sit'n'Go result waiting to be shown, built from the lobby's winner event.
struct SitNGoWinner {
    SitNGoWinner() = default;
    // Takes the strings by value and moves them into the members. The first seven parameters are
    // all strings, so swapping two of them still compiles; keep calls in the declared order.
    SitNGoWinner(std::string amount, std::string balance, std::string playerId, std::string name,
                 std::string gameId, std::string roomId, std::string experience, int place,
                 std::string photo)
        : amount(std::move(amount)),
          balance(std::move(balance)),
          playerId(std::move(playerId)),
          name(std::move(name)),
          gameId(std::move(gameId)),
          roomId(std::move(roomId)),
          experience(std::move(experience)),
          place(place),
          photo(std::move(photo)) {}

    // Members are initialized in this declaration order, which the constructor's list follows.
    std::string amount;
    std::string balance;
    std::string playerId;
    std::string name;
    std::string gameId;
    std::string roomId;
    std::string experience;
    int place = 0;  // 1 for the winner
    std::string photo;
};
