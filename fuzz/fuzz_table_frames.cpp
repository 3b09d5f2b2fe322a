// Whole frames of the realtime channel through the channel's routing and the envelope dispatch
// into a table of a nine-place room at which four players sit, the own player among them. The
// input is up to kMaxFrames frames, one a line. After each frame, and the frame tasks that it
// started, the table keeps its invariants while the player is at it: one player a place and each
// player listed once, no stack below zero, and the players the hand lists are the players the
// seats show, each at the seat of his place.
//
// Frames of the player channel are left out: its login and join snapshots describe the table
// afresh and have the application build it again, which this target has no stand-in for.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "data/records/RealtimeFrame.h"
#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "engine/ws/FakeWebSocketClient.h"
#include "net/ApplicationControl.h"
#include "net/ConnectionPopups.h"
#include "net/PlayerPopups.h"
#include "net/SocketIOManager.h"
#include "net/StompMessageHandler.h"
#include "support/NetWiring.h"
#include "table/Mask.h"
#include "table/RoomGameManager.h"
#include "table/RoomHandler.h"
#include "table/TableContext.h"
#include "table/UserViewController.h"

namespace {

constexpr std::size_t kMaxFrames = 16;
constexpr int kOwnId = 5001;
constexpr int kPlaces = 9;
// The players at the table when each input starts: id, place, stack.
struct Sitting {
    int id;
    int place;
    int stack;
};
constexpr Sitting kSitting[] = {
    {kOwnId, 0, 1000}, {900001, 2, 1500}, {900002, 4, 800}, {900003, 6, 2000}};

// Every request fails at the next pump, as with no network: a request's task ends and nothing is
// kept of it.
class OfflineHttpClient final : public engine::HttpClient {
  public:
    engine::HttpRequestId Send(engine::HttpRequest, engine::HttpCallback callback) override {
        pending_.emplace(next_, std::move(callback));
        return next_++;
    }
    void Cancel(engine::HttpRequestId id) override { pending_.erase(id); }
    bool IsDone(engine::HttpRequestId id) const override { return !pending_.contains(id); }
    void Pump() override {
        std::map<engine::HttpRequestId, engine::HttpCallback> ended;
        ended.swap(pending_);
        for (auto& [id, callback] : ended) {
            engine::HttpResponse response;
            response.error = "offline";
            if (callback) callback(response);
        }
    }
    engine::HttpResponse FetchBlocking(const std::string&, std::chrono::milliseconds) override {
        engine::HttpResponse response;
        response.error = "offline";
        return response;
    }

  private:
    engine::HttpRequestId next_ = 1;
    std::map<engine::HttpRequestId, engine::HttpCallback> pending_;
};

class QuietConnectionPopups final : public ConnectionPopups {
  public:
    void OpenConnectionError() override {}
    void OpenCantLoginToServer(const std::string&) override {}
    void RemoveConnectionError() override {}
    void RemoveCantLoginToServer() override {}
    void OpenUpdateApp(const std::string&) override {}
    void OpenViewMessage(const std::string&) override {}
    void ShowServerError(const BaseResponse&) override {}
    void ShowLoginScreen() override {}
    void HideLoginScreen() override {}
    void ShowLoader() override {}
    void OpenRequestLoader() override {}
    void CloseRequestLoader() override {}
    std::string OpenedPopupName() const override { return {}; }
    void OpenProfileWindow(bool) override {}
    void ClearGamePopups() override {}
};

class QuietPlayerPopups final : public PlayerPopups {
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
    void OpenPvpRequest(std::vector<std::string>) override {}
    void RemovePvpRequestPopup(const std::string&) override {}
    void ClosePvpRequestWait() override {}
    void OpenPvpDeclined(std::vector<std::string>) override {}
    void RemoveSitnGoMessage() override {}
};

// The application at the table: leaving it for the lobby ends the Room state.
class TableApplication final : public engine::Component, public ApplicationControl {
  public:
    ApplicationState state = ApplicationState::Room;
    ApplicationState State() const override { return state; }
    void SetApplicationState(ApplicationState value) override { state = value; }
    void SetStateOnly(ApplicationState value) override { state = value; }
    void SetCurrentState(CurrentState) override {}
    CurrentRoom GetCurrentRoom() const override { return CurrentRoom::Public; }
    void SetCurrentRoom(CurrentRoom) override {}
    void SetRoom() override {}
    void LoadStartScreen() override { state = ApplicationState::StartScreen; }
    void SetLobby(const std::string&) override { state = ApplicationState::Lobby; }
    bool IsAllInRoom() const override { return false; }
    void SetAllInRoom(bool) override {}
    void SendLoader(bool) override {}
    void SendAllDataInitEvent() override {}
    void ReconnectToServer(int, const std::string&) override {}
};

// The main scene's network side and a table screen without its layout, as the room handler's
// tests build it; made once, set back to the four seated players for every input.
struct Scene {
    OfflineHttpClient http;
    engine::ws::FakeWebSocketClient webSocket;
    QuietConnectionPopups connectionPopups;
    QuietPlayerPopups playerPopups;
    ServerAddresses addresses;
    engine::World world;
    SocketIOManager* socket = nullptr;
    TableApplication* application = nullptr;
    RoomGameManager* table = nullptr;
    RoomHandler* handler = nullptr;
    engine::GameObject* stompObject = nullptr;

    Scene() {
        engine::Log::SetConsoleEnabled(false);
        Provider::SetWiring(testsupport::NetWiring(http, webSocket, connectionPopups, addresses));
        Provider& provider = world.CreateObject("Provider").AddComponent<Provider>();
        socket = provider.SocketIOManager();
        world.AddFrameHook(engine::FrameStage::Input, [this] { http.Pump(); });
        application = &world.CreateObject("Main").AddComponent<TableApplication>();
        DirectoryHolder::Instance()->pokerUser->authToken = "tok";
        BuildTable();
    }

    engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
        return world.CreateObject(name, &parent);
    }

    void BuildTable() {
        // Built as a table screen is: its components awake once they hold the table's context.
        std::optional<engine::World::BuildScope> scope(std::in_place, world);
        engine::GameObject& room = world.CreateObject("Room");
        table = &room.AddComponent<RoomGameManager>();
        table->gameUI = &Child(room, "GameUI");
        table->waitUi = &Child(room, "WaitUI");
        table->rebuyButton = &Child(room, "Rebuy");
        for (auto* button :
             {&table->Call, &table->Check, &table->Bet, &table->AllIn, &table->Fold, &table->Raise})
            *button = &Child(*table->gameUI, "Button");
        for (int slot = 0; slot < Mask::kMaxPlaces; ++slot) {
            engine::GameObject& place = Child(room, "Place" + std::to_string(slot));
            auto& seat = place.AddComponent<UserViewController>();
            seat.stack.money = &Child(place, "Money").AddComponent<engine::ui::Text>();
            seat.identity.myName = &Child(place, "Name").AddComponent<engine::ui::Text>();
            seat.stack.shapeData = &Child(place, "ShapeData").AddComponent<engine::ui::Text>();
            seat.stack.shape = &Child(place, "Shape");
            seat.stack.targetChips = &Child(place, "TargetChips");
            table->placesGame.push_back(PlaceGame{&place});
        }
        handler = &room.AddComponent<RoomHandler>();
        ::table::HandTableContext(world, room);
        scope.reset();
        world.RunFrame(1.0 / 60);
    }

    // The table as each input finds it: a fresh dispatch, the four players seated.
    void Reset() {
        if (stompObject) world.DestroyImmediate(*stompObject);
        stompObject = &world.CreateObject("StompMessageHandler");
        StompMessageHandler& stomp = stompObject->AddComponent<StompMessageHandler>(playerPopups);
        stomp.Init();
        socket->dispatch = [&stomp]() -> EnvelopeDispatch* { return &stomp; };
        // No task of the input before runs on into this one.
        for (engine::Component* component : world.FindObjectsOfType<engine::Component>(true))
            component->StopAllCoroutines();
        application->state = ApplicationState::Room;

        PlayerHolder& holder = *PlayerHolder::Instance();
        UserInfo me;
        me.id = kOwnId;
        me.balance = 10000;
        holder.SetUserInfo(me);
        holder.gameType = "poker";
        holder.userState = UserState::Room;
        RoomInfo room;
        room.roomId = "7";
        room.roomType = "texas";
        room.gameType = "QZ_POKER";
        room.maxPlaces = kPlaces;
        room.smallBet = 10;
        room.minBuyIn = 200;
        room.maxBuyIn = 2000;
        room.autoFold = 15;
        holder.roomInfo = room;
        holder.gameInfo = GameInfo{};
        holder.gameInfo->smallBet = 10;

        table->winnerState = WinnerState::None;
        table->userSequence.clear();
        table->roomIsInit = true;
        table->playerController = {};
        for (int slot = 0; slot < Mask::kMaxPlaces; ++slot) {
            UserViewController* seat = table->ViewOfSlot(slot);
            seat->gameObject().SetActive(true);
            seat->SetPlaceToDefault();
            seat->isDisable = false;
        }
        for (const Sitting& sitting : kSitting) {
            UserViewController& seat = *table->ViewOfSlot(Mask::SlotOf(kPlaces, sitting.place));
            seat.userId = sitting.id;
            seat.placeId = sitting.place;
            seat.playerState = PlayerState::Play;
            seat.SetName("Player" + std::to_string(sitting.id));
            seat.SetUserStack(Decimal(sitting.stack));
            if (sitting.id == kOwnId) table->playerController = &seat;
            RoomUser user;
            user.id = sitting.id;
            user.placeId = sitting.place;
            user.stack = RoomUser::UserStack{Decimal(sitting.stack)};
            user.state = RoomUser::State{{}, "", "player"};
            holder.gameInfo->players.push_back(user);
        }
    }

    // The invariants of a table the player is at.
    void Check() const {
        const PlayerHolder& holder = *PlayerHolder::Instance();
        if (application->state != ApplicationState::Room || !holder.gameInfo || !holder.roomInfo)
            return;
        const int places = holder.roomInfo->maxPlaces;
        std::map<int, int> listed;  // id -> slot
        std::map<int, int> byPlace;
        for (const RoomUser& player : holder.gameInfo->players) {
            if (!listed.emplace(player.id, Mask::SlotOf(places, player.placeId)).second)
                __builtin_trap();  // listed twice
            if (!byPlace.emplace(player.placeId, player.id).second) __builtin_trap();  // one place
            if (player.stack && player.stack->value.IsNegative()) __builtin_trap();
        }
        std::map<int, int> seated;
        for (int slot = 0; slot < Mask::kMaxPlaces; ++slot) {
            const UserViewController* seat = table->ViewOfSlot(slot);
            if (!seat || seat->userId == 0 || !seat->gameObject().activeInHierarchy()) continue;
            if (seat->GetUserStack().IsNegative()) __builtin_trap();
            if (!seated.emplace(seat->userId, slot).second) __builtin_trap();  // two seats
        }
        if (seated != listed) __builtin_trap();
    }
};

Scene& TheScene() {
    static Scene* scene = [] {
        // Stored settings go to a file of this run's own.
        const std::filesystem::path prefs =
            std::filesystem::temp_directory_path() /
            ("fuzz-table-frames-" + std::to_string(::getpid()) + ".json");
        engine::Prefs::Get().Open(prefs);
        return new Scene();
    }();
    return *scene;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Scene& scene = TheScene();
    scene.Reset();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    for (std::size_t frame = 0; frame < kMaxFrames && !input.empty(); ++frame) {
        const std::size_t end = input.find('\n');
        const std::string text(input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        if (auto frame = ReadRealtimeFrame(text); frame && frame->channel == FrameChannel::Player)
            continue;
        scene.socket->OnMessageReceived(text);
        scene.Check();
        // The frame tasks it started: bets landing, chips flying, the result's steps.
        for (int i = 0; i < 2; ++i) scene.world.RunFrame(1.25);
        scene.Check();
    }
    return 0;
}
