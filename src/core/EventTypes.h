#pragma once

#include <optional>
#include <string>
#include <utility>

#include "data/Decimal.h"

// The types that travel on the event bus between the network handlers, the table and the screens.

// The step a hand has reached.
enum class PlayStep : int {
    StartGame = 0,
    Preflop = 1,
    Flop = 2,
    Turn = 3,
    River = 4,
    Showdown = 5,
    Endgame = 6,
    Winner = 7,
    CheckState = 8,
};

// A seat's state.
enum class PlayerState : int {
    None = 0,
    SitIn = 1,
    Play = 2,
    NoMoney = 3,
    Fold = 4,
    AllIn = 5,
    SitOut = 6,
    SitOutNextRound = 7,
};

// The sub-step of the hand-result display.
enum class WinnerCheckState : int {
    None = 0,
    MoveChipsToUser = 1,
    CheckShape = 2,
    checkMoney = 3,
    TableToDefault = 4,
};

// What a seat view is told by MessageData.
enum class IncomingMessage : int {
    StopPlaying = 0,
    Raise = 1,
    ShowHand = 2,
    AllIn = 3,
    Bet = 4,
    Fold = 5,
    Check = 6,
    Call = 7,
    NextPlayer = 8,
    DisableWheel = 9,
    BigBlind = 10,
    SmallBlind = 11,
    Dealer = 12,
    SitOut = 13,
    SitBack = 14,
    SitOutNow = 15,
    SitIn = 16,
    Winner = 17,
    StartGame = 18,
    NoMoney = 19,
    EnableUser = 20,
    EnableWheel = 21,
    Gets = 22,
    UpdateUserShape = 23,
    SetUserShape = 24,
    BigBlindIcon = 25,
    SmallBlindIcon = 26,
};

// The empty event-arguments record.
struct EventArgs {};

// One instruction for the seat views: every seat acts only on records with its own player's id.
struct MessageData : EventArgs {
    IncomingMessage message = IncomingMessage::StopPlaying;
    int userId = 0;
    Decimal amount;
    std::optional<std::string> text;
    Decimal raiseAmount;

    MessageData(IncomingMessage message, int userId) : message(message), userId(userId) {}
    MessageData(IncomingMessage message, int userId, Decimal amount)
        : message(message), userId(userId), amount(amount) {}
    MessageData(IncomingMessage message, int userId, Decimal amount, Decimal raiseAmount)
        : message(message), userId(userId), amount(amount), raiseAmount(raiseAmount) {}
    MessageData(IncomingMessage message, int userId, std::string text)
        : message(message), userId(userId), text(std::move(text)) {}
};

// The colour of a dealer-chat line.
enum class TextColor : int { empty = 0, green = 1, yellow = 2, blue = 3, red = 4 };

// One dealer-chat line; a system line has no speaker name.
struct ChatData : EventArgs {
    std::string text;
    std::optional<std::string> name;
    TextColor color = TextColor::empty;

    ChatData(std::string text, TextColor color) : text(std::move(text)), color(color) {}
    ChatData(std::string name, std::string text, TextColor color)
        : text(std::move(text)), name(std::move(name)), color(color) {}
};
