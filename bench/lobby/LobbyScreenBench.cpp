// The lobby root of the shipped layout with a list of 1,000 rooms as the development server
// sends it. Goals: the reply parsed, filtered, sorted and its rows built in under 30 ms (a fresh
// list); scrolling it redrawn at 1280×720 in software in under 4 ms a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "application/ApplicationComponents.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "data/json/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/render/Draw.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "lobby/LobbyApplication.h"
#include "lobby/LobbyComponents.h"
#include "lobby/RoomsViewManager.h"
#include "tools/devserver/dealer/Dealer.h"
#include "tools/devserver/dealer/RoomSettings.h"
#include "ui/UiComponents.h"

namespace {

constexpr int kRooms = 1000;

class QuietApplication : public engine::Component, public lobby::LobbyApplication {
  public:
    CurrentRoom GetCurrentRoom() const override { return CurrentRoom::Public; }
    void SetCurrentRoom(CurrentRoom) override {}
    bool IsAllInRoom() const override { return false; }
    void SetAllInRoom(bool) override {}
    void SendSimpleLoader(bool, const std::string&) override {}
    void SendAllDataInitEvent() override {}
};

class DropFrames : public dealer::FrameSink {
  public:
    void Send(const std::string&) override {}
};

// The public list of the development server filled with `kRooms` rooms.
std::string Reply() {
    DropFrames sink;
    dealer::Dealer dealer(dealer::LobbyRooms(kRooms), 1, sink);
    return dealer
        .Handle("/lobby/get_rooms",
                {{"subType", "default"}, {"game", "texas"}, {"type", "QZ_POKER"}}, 1, "token", 0)
        .body;
}

// A world with the lobby root, started.
struct Lobby {
    engine::World world;
    engine::ui::UiSystem ui{world};
    lobby::RoomsViewManager* list = nullptr;

    Lobby() {
        engine::Log::SetConsoleEnabled(false);
        const std::filesystem::path assets = POKER_ASSETS_DIR;
        engine::ui::SpriteRegistry::Instance().ScanFolder(assets / "sprites");
        engine::ui::LayoutLibrary::Instance().SetRoot(assets / "layouts");
        RegisterUiComponents();
        RegisterLobbyComponents();
        RegisterApplicationComponents();  // the back button
        world.CreateObject("Application").AddComponent<QuietApplication>();
        engine::GameObject& holders = world.CreateObject("StateHolders");
        holders.AddComponent<PlayerHolder>();
        holders.AddComponent<DirectoryHolder>();
        engine::ui::Instantiate(
            world, engine::ui::LayoutLibrary::Instance().Load("CasinoTandrel/Layouts/Root/Lobby"));
        world.RunFrames(1);
        list = lobby::RoomsViewManager::Instance();
    }

    bool Arrive(const std::string& reply) {
        auto rooms = core::json::Read<CurrentRooms>(reply);
        if (!rooms || !list) return false;
        DirectoryHolder::Instance()->rooms = *std::move(rooms);
        list->GetRoomRequest(RequestStatus::Done);
        return true;
    }
};

void BM_ThousandRoomReplyIntoShownRows(benchmark::State& state) {
    const std::string reply = Reply();
    Lobby lobby;
    for (auto _ : state) {
        if (!lobby.Arrive(reply)) {
            state.SkipWithError("the reply does not read or there is no list");
            return;
        }
        benchmark::DoNotOptimize(lobby.list->ShownRows().data());
    }
    state.SetLabel(std::to_string(lobby.list->DisplayOrder().size()) + " rows, " +
                   std::to_string(lobby.list->ShownRows().size()) + " row objects");
}
BENCHMARK(BM_ThousandRoomReplyIntoShownRows)->Unit(benchmark::kMillisecond);

// One frame of a scroll through the list: the content moves by a third of a row, the rows in
// view are filled again when the first one changes, and the screen is drawn.
void BM_ScrollingTheListRedraws(benchmark::State& state) {
    Lobby lobby;
    if (!lobby.Arrive(Reply())) {
        state.SkipWithError("the reply does not read or there is no list");
        return;
    }
    engine::render::OffscreenTarget target(lobby.world, 1280, 720);
    auto* area = lobby.list->manualScrollableArea.Get();
    float position = 1;
    for (auto _ : state) {
        position -= 1.0f / (3 * kRooms);
        if (position < 0) position = 1;
        area->SetVerticalNormalizedPosition(position);
        target.Draw();
    }
    state.SetLabel(std::string("1280x720, ")
                       .append(std::to_string(lobby.list->ShownRows().size()))
                       .append(" row objects"));
}
BENCHMARK(BM_ScrollingTheListRedraws)->Unit(benchmark::kMillisecond);

}  // namespace
