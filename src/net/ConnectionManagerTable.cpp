// ConnectionManager: the table's requests to the game server (seats, the waiting list and every
// action of a hand). The server is authoritative: their replies are only logged, and what came
// of each request arrives on the realtime channel.
#include "engine/log/Log.h"
#include "net/ConnectionManager.h"
#include "net/TableRequests.h"

using engine::Log;
using namespace requests::table;

// Returns before the request is sent: SendSitDown waits first, and Send runs later in the
// coroutine.
void ConnectionManager::SitDown(const Decimal& buyIn, int placeId) {
    StartCoroutine(SendSitDown(buyIn, placeId), "SitDown");
}

// Takes the buy-in by value on purpose. The coroutine resumes after SitDown has returned, when a
// reference to the caller's amount might no longer be valid.
engine::Task ConnectionManager::SendSitDown(Decimal buyIn, int placeId) {
    co_await engine::WaitSeconds(0.5);
    Send(kSitDown, {buyIn.ToString(), std::to_string(placeId)});
}

void ConnectionManager::StopGame() {
    Send(kStopGame);
}

void ConnectionManager::AddToWaitList(const Decimal& buyIn) {
    Send(kAddToWaitList, {buyIn.ToString()});
}

void ConnectionManager::RemoveFromWaitList() {
    Send(kRemoveFromWaitList);
}

void ConnectionManager::Call() {
    Send(kCall);
}

void ConnectionManager::Check() {
    Send(kCheck);
}

void ConnectionManager::Fold() {
    Send(kFold);
}

void ConnectionManager::AllIn() {
    Send(kAllIn);
}

// Sends directly and so, unlike the raises below, does not write the amount to the log.
void ConnectionManager::Bet(const Decimal& amount) {
    Send(kBet, {amount.ToString()});
}

// Common path of Raise, Pot and HalfPot. The log line says "Raise" for all three, and the
// request's name in brackets tells them apart.
void ConnectionManager::SendBet(const requests::Request& bet, const Decimal& amount) {
    Log::Info("Send Raise data amount: " + amount.ToString() + " (" + std::string(bet.name) +
              ")");
    Send(bet, {amount.ToString()});
}

void ConnectionManager::Raise(const Decimal& amount) {
    SendBet(kRaise, amount);
}

void ConnectionManager::Pot(const Decimal& amount) {
    SendBet(kPot, amount);
}

void ConnectionManager::HalfPot(const Decimal& amount) {
    SendBet(kHalfPot, amount);
}

void ConnectionManager::Rebuy(const Decimal& amount) {
    Send(kRebuy, {amount.ToString()});
}

void ConnectionManager::SitOut() {
    Send(kSitOut);
}

void ConnectionManager::SitBack() {
    Send(kSitBack);
}

void ConnectionManager::ShowMuck(bool show) {
    Log::Info(std::string("show muck: ") + (show ? "true" : "false"));
    // The request has a single value, a small JSON object written out by hand: for true it is
    // {"show":true}.
    Send(kShowMuck, {show ? R"({"show":true})" : R"({"show":false})"});
}

void ConnectionManager::SendChatMsg(const std::string& message) {
    Send(kSendChatMsg, {message});
}
