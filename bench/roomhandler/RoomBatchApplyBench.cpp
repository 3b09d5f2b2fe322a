// One "RoomEvent" frame of 20 table events (bets, raises, calls, checks, turns and shown hands at
// a six-handed table) taken through the room dispatch and applied by the room handler to the
// game state, the table's state and the nine seat views, also with four of its events folds. Each
// batch is applied whole: it is newer than the last, and the seats' stacks are refilled between
// batches, so that no bet is refused for going beyond a drained stack. The goal: under 200 µs a
// batch.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/ui/Text.h"
#include "net/ApplicationControl.h"
#include "net/PlayerPopups.h"
#include "net/StompMessageHandler.h"
#include "net/TableView.h"
#include "table/RoomGameManager.h"
#include "table/RoomHandler.h"
#include "table/TableContext.h"
#include "table/UserViewController.h"

namespace {

constexpr int kFirstPlayer = 900001;
constexpr int kPlayers = 6;
constexpr int kStack = 1'000'000;

class SilentPopups final : public PlayerPopups {
  public:
    void OpenBuddyRequest(std::vector<std::string>) override {}
    void OpenBuddyNotification(bool, std::vector<std::string>) override {}
    void RemoveBuddyRequestPopup(const std::string&) override {}
    void OpenNewGift(std::vector<std::string>) override {}
    void OpenNewChips(std::vector<std::string>) override {}
    void OpenGetTimeBonus(const std::string&) override {}
    void OpenLogOut() override {}
    void OpenServerReload() override {}
    void ShowPlayerError(int) override {}
    void CheckWinCards(const std::string&, const std::string&) override {}
    void SaveNewAchievement(const std::string&, const std::string&, const std::string&,
                            const std::string&) override {}
    void RemoveSitnGoMessage() override {}
    void OpenPvpRequest(std::vector<std::string>) override {}
    void RemovePvpRequestPopup(const std::string&) override {}
    void ClosePvpRequestWait() override {}
    void OpenPvpDeclined(std::vector<std::string>) override {}
};

class AtTheTable final : public engine::Component, public ApplicationControl, public TableView {
  public:
    ApplicationState State() const override { return ApplicationState::Room; }
    void SetApplicationState(ApplicationState) override {}
    void SetStateOnly(ApplicationState) override {}
    void SetCurrentState(CurrentState) override {}
    CurrentRoom GetCurrentRoom() const override { return CurrentRoom::Public; }
    void SetCurrentRoom(CurrentRoom) override {}
    void SetLobby(const std::string&) override {}
    bool IsAllInRoom() const override { return false; }
    void SetAllInRoom(bool) override {}
    void SetRoom() override {}
    void LoadStartScreen() override {}
    void SendLoader(bool) override {}
    void SendAllDataInitEvent() override {}
    void ReconnectToServer(int, const std::string&) override {}
    bool RoomIsInit() const override { return true; }
    bool HasPlaces() const override { return true; }
    void SetGameIsStarted() override {}
    void InitPlace(int) override {}
    bool HasPlayerController() const override { return false; }
    bool ShowsWinner() const override { return false; }
    int TexasCardSlots() const override { return 2; }
    int OmahaCardSlots() const override { return 4; }
    void HideDealtCards() override {}
    void ShowTexasCard(int, const std::string&) override {}
    void ShowOmahaCard(int, const std::string&) override {}
};

std::string Event(const std::string& type, const std::string& data) {
    return R"({"target":"room_104","eventType":")" + type +
           R"(","index":1,"timestamp":"1700000000000","data":)" + data + "}";
}

std::string Player(int seat) {
    return std::to_string(kFirstPlayer + seat);
}

std::string Turn(int seat) {
    return Event("NextPlayerEvent",
                 R"({"roomId":"104","lastRaiseAmount":100,"currentBetAmount":100,"playerId":)" +
                     Player(seat) +
                     R"(,"actions":{"call":true,"check":false,"raise":true,"bet":false,)"
                     R"("all_in":true,"fold":true},"gameId":"104-7"})");
}

std::string Amount(const std::string& type, int seat, int amount) {
    return Event(type, R"({"amount":)" + std::to_string(amount) +
                           R"(,"roomId":"104","currentBetAmount":100,"raisedAmount":50,)"
                           R"("playerId":)" +
                           Player(seat) + R"(,"gameId":"104-7"})");
}

// The batch of that index; with `folds`, that many of its last events are seats folding instead
// of showing.
std::string Batch(int index, int folds) {
    std::vector<std::string> events;
    for (int seat = 0; seat < kPlayers; ++seat) {
        events.push_back(Turn(seat));
        switch (seat % 3) {
            case 0:
                events.push_back(Amount("CallEvent", seat, 100));
                break;
            case 1:
                events.push_back(Amount("RaiseEvent", seat, 150));
                break;
            default:
                events.push_back(Amount("BetEvent", seat, 200));
        }
    }
    for (int seat = 0; seat < 4; ++seat) {
        events.push_back(Event("CheckEvent", R"({"currentBetAmount":0,"playerId":)" + Player(seat) +
                                                 R"(,"roomId":"104","gameId":"104-7"})"));
    }
    for (int seat = 0; seat < 4; ++seat) {
        if (seat >= 4 - folds) {
            events.push_back(Event("FoldEvent", R"({"gameId":"104-7","playerId":)" + Player(seat) +
                                                    R"(,"roomId":"104"})"));
            continue;
        }
        events.push_back(Event("ShowHandEvent",
                               R"({"pocketCards":["ACE_SPADES","TEN_HEARTS"],"communityCards":[],)"
                               R"("shortDescription":"","playerId":)" +
                                   Player(seat) + R"(,"description":"","gameId":"104-7"})"));
    }
    std::string joined;
    for (const std::string& event : events) joined += (joined.empty() ? "" : ",") + event;
    return R"({"target":"room_104","eventType":"RoomEvent","index":)" + std::to_string(index) +
           R"(,"timestamp":"1700000000000","data":{"events":[)" + joined + "]}}";
}

// The batch has state.range(0) folds: a fold greys a seat whose photo never loads.
void BM_ApplyRoomBatchOf20Events(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    Provider::SetWiring({});
    SilentPopups popups;
    engine::World world;
    world.CreateObject("Provider").AddComponent<Provider>();
    world.CreateObject("Application").AddComponent<AtTheTable>();
    auto& stomp = world.CreateObject("Stomp").AddComponent<StompMessageHandler>(popups);
    stomp.Init();
    stomp.viewRoomMessage = false;

    engine::GameObject& room = world.CreateObject("Room");
    std::optional<engine::World::BuildScope> scope(std::in_place, world);
    auto& table = room.AddComponent<RoomGameManager>();
    room.AddComponent<RoomHandler>();
    // As the table screen is built: its parts awake holding the table's context.
    ::table::HandTableContext(world, room);
    scope.reset();
    PlayerHolder& holder = *PlayerHolder::Instance();
    holder.userState = UserState::Room;
    // The player is at the batch's room: a frame of another room's channel is not applied.
    holder.roomInfo->roomId = "104";
    holder.roomInfo->maxPlaces = 9;
    table.State().Reset(9);
    for (int slot = 0; slot < 9; ++slot) {
        engine::GameObject& place = world.CreateObject("Place", &room);
        auto& seat = place.AddComponent<UserViewController>();
        seat.stack.money = &world.CreateObject("Money", &place).AddComponent<engine::ui::Text>();
        seat.stack.shapeData = &world.CreateObject("Bet", &place).AddComponent<engine::ui::Text>();
        table.placesGame.push_back(PlaceGame{&place});
        if (slot >= kPlayers) continue;
        seat.userId = kFirstPlayer + slot;
        seat.SetUserStack(kStack);
        RoomUser player;
        player.id = seat.userId;
        player.placeId = slot;
        player.stack = RoomUser::UserStack{Decimal(kStack)};
        holder.gameInfo->players.push_back(player);
        table.State().Seat(player);
    }
    ::table::HandTableContext(world, room);  // the seats, made after the scope, too
    world.RunFrame(1.0 / 60);

    // Every batch takes chips: the stacks go back to where they were before each, so that no bet
    // goes beyond its stack and is refused instead of applied.
    auto refill = [&] {
        for (int slot = 0; slot < kPlayers; ++slot)
            table.State().SetStack(kFirstPlayer + slot, slot, Decimal(kStack));
    };
    refill();

    const int folds = static_cast<int>(state.range(0));
    // Each batch is newer than the last, so that the room's gate lets it through.
    int index = 2;
    std::string batch = Batch(index, folds);
    const std::size_t bytes = batch.size();
    for (auto _ : state) {
        stomp.RoomMessage(batch);
        state.PauseTiming();
        const SeatState* first = table.State().SeatOf(kFirstPlayer);
        if (stomp.LastRoomIndex() != index) {
            state.SkipWithError("the batch was not applied");
            break;
        }
        if (!first || first->stack >= Decimal(kStack)) {
            state.SkipWithError("the first seat's call was refused");
            break;
        }
        refill();
        world.RunFrame(1.0);  // the bets' chip flights and bet growths land
        world.RunFrame(1.0);
        batch = Batch(++index, folds);
        state.ResumeTiming();
    }
    std::string label = "20 events, ";
    label += std::to_string(folds);
    label += " folds, ";
    label += std::to_string(bytes);
    label += " bytes";
    state.SetLabel(label);
    Provider::SetWiring({});
}
BENCHMARK(BM_ApplyRoomBatchOf20Events)->Arg(0)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
