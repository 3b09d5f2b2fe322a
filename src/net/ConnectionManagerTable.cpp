// ConnectionManager: the table's requests to the game server (seats, the waiting list and every
// action of a hand). The server is authoritative: their replies are only logged, and what came
// of each request arrives on the realtime channel.
#include <algorithm>
#include <iterator>

#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "net/ConnectionManager.h"
#include "net/ConstantData.h"

using engine::Log;

namespace {

// The game kinds of the table paths ("/{game}/...").
constexpr std::string_view kGameKinds[] = {"poker", "sitngo"};

// A reply that is only written to the log.
ConnectionManager::ReplyHandler LogReply(const char* method) {
    return [method](const std::string& reply) {
        std::string line = "[ConnectionManager][";
        line += method;
        line += "] ";
        line += method;
        line += " responce: ";
        line += reply;
        Log::Info(line);
    };
}

FieldSet Amount(const char* name, const Decimal& amount) {
    FieldSet fields;
    fields.AddField(name, amount.ToString());
    return fields;
}

}  // namespace

std::string ConnectionManager::GameToken() {
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    return directory && directory->pockerUser ? directory->pockerUser->authToken : std::string();
}

std::string ConnectionManager::CurrentGame() {
    const PlayerHolder* player = PlayerHolder::Instance();
    return player ? player->gameType : std::string();
}

bool ConnectionManager::PostToTable(std::string_view path, std::string_view game,
                                    const FieldSet& fields, ReplyHandler reply) {
    if (std::find(std::begin(kGameKinds), std::end(kGameKinds), game) == std::end(kGameKinds)) {
        std::string line = "[ConnectionManager][PostToTable] not sent to ";
        line.append(path);
        line += ": the game kind \"";
        line.append(game.substr(0, 32));
        line += "\" is neither poker nor sitngo";
        Log::Error(line);
        return false;
    }
    FieldSet form;
    form.AddField("authToken", GameToken());
    for (const auto& [name, value] : fields.Entries()) form.AppendField(name, value);
    Post(ConstantData::POCKER_PATH, ConstantData::WithGame(path, game), form, std::move(reply));
    return true;
}

void ConnectionManager::SendTableAction(const char* method, std::string_view path,
                                        const FieldSet& fields) {
    PostToTable(path, CurrentGame(), fields, LogReply(method));
}

void ConnectionManager::SitDown(const Decimal& buyIn, int placeId) {
    StartCoroutine(SendSitDown(buyIn, placeId), "SitDown");
}

engine::Task ConnectionManager::SendSitDown(Decimal buyIn, int placeId) {
    co_await engine::WaitSeconds(0.5);
    FieldSet fields = Amount("buyIn", buyIn);
    fields.AddField("placeId", std::to_string(placeId));
    SendTableAction("SitDown", ConstantData::POKER_SIT_IN, fields);
}

void ConnectionManager::StopGame() {
    SendTableAction("StopGame", ConstantData::POKER_STOP_PLAYING);
}

void ConnectionManager::AddToWaitList(const Decimal& buyIn) {
    SendTableAction("AddToWaitList", ConstantData::POKER_JOIN_WAITING_LIST, Amount("buyIn", buyIn));
}

void ConnectionManager::RemoveFromWaitList() {
    SendTableAction("RemoveFromWaitList", ConstantData::POKER_LEAWE_WAITING_LIST);
}

void ConnectionManager::Call() {
    SendTableAction("Call", ConstantData::CALL);
}

void ConnectionManager::Check() {
    SendTableAction("Check", ConstantData::CHECK);
}

void ConnectionManager::Fold() {
    SendTableAction("Fold", ConstantData::FOLD);
}

void ConnectionManager::AllIn() {
    SendTableAction("AllIn", ConstantData::ALL_IN);
}

void ConnectionManager::Bet(const Decimal& amount) {
    SendTableAction("Bet", ConstantData::BET, Amount("amount", amount));
}

void ConnectionManager::SendBet(const char* method, std::string_view path, const Decimal& amount) {
    std::string line = "[ConnectionManager][";
    line += method;
    line += "] <color=red> Send Raise data amount: </color>";
    line += amount.ToString();
    Log::Info(line);
    SendTableAction(method, path, Amount("amount", amount));
}

void ConnectionManager::Raise(const Decimal& amount) {
    SendBet("Raise", ConstantData::REASE, amount);
}

void ConnectionManager::Pot(const Decimal& amount) {
    SendBet("Pot", ConstantData::BET, amount);
}

void ConnectionManager::HalfPot(const Decimal& amount) {
    SendBet("HalfPot", ConstantData::BET, amount);
}

void ConnectionManager::Rebuy(const Decimal& amount) {
    SendTableAction("Rebuy", ConstantData::REBUY, Amount("buyIn", amount));
}

void ConnectionManager::SitOut() {
    SendTableAction("SitOut", ConstantData::SIT_OUT);
}

void ConnectionManager::SitBack() {
    SendTableAction("SitBack", ConstantData::SIT_BACK);
}

void ConnectionManager::ShowMuck(bool show) {
    Log::Error(std::string("[ConnectionManager][ShowMuck] ShowMuck: ") + (show ? "true" : "false"));
    FieldSet fields;
    fields.AddField("data", show ? R"({"show":true})" : R"({"show":false})");
    SendTableAction("ShowMuck", ConstantData::SHOW_MUCK, fields);
}

void ConnectionManager::SendChatMsg(const std::string& message) {
    FieldSet fields;
    fields.AddField("message", message);
    SendTableAction("SendChatMsg", ConstantData::SEND_MESSAGE, fields);
}
