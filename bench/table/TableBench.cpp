// Frames of a full nine-seat table at 1280×720 in the software renderer: while cards and chips
// fly (every seat named, with its stack, two card backs gliding in from the deck and a bet's
// chips flying to the pot over the five community cards; the goal is 2 ms a frame), and while
// only one seat's turn clock runs (the goal is 0.5 ms a frame).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/object/World.h"
#include "engine/render/Draw.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "table/RoomGameManager.h"
#include "table/RoomHelper.h"
#include "table/TableComponents.h"
#include "table/TableContext.h"
#include "table/UserViewController.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "ui/UiComponents.h"

namespace {

using engine::GameObject;
using engine::ui::RectOf;

struct FullTable {
    engine::World world;
    RoomGameManager* manager = nullptr;
    RoomHelper* helper = nullptr;
    std::vector<GameObject*> seats;

    FullTable() {
        RegisterUiComponents();
        RegisterTableComponents();
        // The state holders that the locator adds: the seats read the room's turn time there.
        GameObject& holders = world.CreateObject("StateHolders");
        holders.AddComponent<PlayerHolder>();
        holders.AddComponent<DirectoryHolder>();
        holders.AddComponent<ConfigurationData>();
        engine::ui::SpriteRegistry::Instance().ScanFolder(std::string(POKER_ASSETS_DIR) +
                                                          "/sprites");
        auto& library = engine::ui::LayoutLibrary::Instance();
        library.SetRoot(std::string(POKER_ASSETS_DIR) + "/layouts");
        GameObject* root =
            engine::ui::Instantiate(world, library.Load("CasinoTandrel/Layouts/Root/Room"));
        if (!root) return;
        table::HandTableContext(world, *root);
        manager = root->GetComponent<RoomGameManager>();
        helper = root->GetComponent<RoomHelper>();
        world.RunFrames(1);
        for (const char* card :
             {"ACE_SPADES", "TEN_HEARTS", "QUEEN_DIAMONDS", "TWO_CLUBS", "NINE_HEARTS"})
            manager->SetCommunityCard(manager->GetCard(card));
        manager->SetShapeData(Decimal(123450));
        for (const PlaceGame& place : manager->placesGame) {
            GameObject* seat = place.rootObject.Get();
            seat->SetActive(true);  // the slots start hidden until a room's places show them
            seats.push_back(seat);
            auto* name = seat->FindInChildren("Name")->GetComponent<engine::ui::Text>();
            name->text = "Player" + std::to_string(seats.size());
            seat->FindInChildren("Money")->GetComponent<engine::ui::Text>()->text = "12.5K";
            seat->FindInChildren("Timer")->SetActive(seats.size() == 4);
        }
    }

    // Starts every seat's card flights and a bet's chips from each seat to the pot.
    void StartFlights() {
        for (GameObject* seat : seats) {
            GameObject* backs = seat->FindInChildren("MovingCards");
            GameObject* places = seat->FindInChildren("CardPositons");
            for (int i = 0; i < 2; ++i) {
                GameObject* back = backs->children()[static_cast<std::size_t>(i)];
                back->SetActive(true);
                helper->StartCoroutine(RoomHelper::MoveCard(
                    0.01f, manager->cardDeck, RectOf(*places->children()[i]), back, true));
            }
            GameObject& carrier = world.CreateObject("carrier", &manager->gameObject());
            carrier.AddComponent<engine::ui::RectTransform>().SetPosition(
                RectOf(*seat)->Position());
            manager->ViewChips(carrier, Decimal(27500));
            engine::ui::Tween::MoveTo(carrier, RectOf(*manager->bankChips)->Position(), 0.5,
                                      [this, &carrier] { world.Destroy(carrier); });
        }
    }
};

// Says why a table frame cannot be measured, when it cannot.
bool ReadyToDraw(benchmark::State& state, const FullTable& table,
                 const engine::render::OffscreenTarget& target) {
    if (!table.manager) {
        state.SkipWithError("the room layout did not build");
        return false;
    }
    if (!target.ok()) {
        state.SkipWithError("no offscreen surface");
        return false;
    }
    return true;
}

void BM_FullTableFrameDuringFlights(benchmark::State& state) {
    FullTable table;
    engine::render::OffscreenTarget target(table.world, 1280, 720);
    if (!ReadyToDraw(state, table, target)) return;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 30 == 0)
            table.StartFlights();  // flights last 34 frames: always some in the air
        table.world.RunFrames(1);
        target.Draw();
    }
}
BENCHMARK(BM_FullTableFrameDuringFlights)->Unit(benchmark::kMillisecond);

// The fourth seat's turn clock runs from a 30 s turn, as the server starts it; nothing else moves.
// The clock poses itself only when its rim has moved by a pixel (every 68 ms or so), so each
// frame here steps the world by 75 ms: every frame measured is one in which the clock moves.
void BM_FullTableFrameWithOneClock(benchmark::State& state) {
    constexpr double kClockStep = 0.075;
    FullTable table;
    engine::render::OffscreenTarget target(table.world, 1280, 720);
    if (!ReadyToDraw(state, table, target)) return;
    PlayerHolder::Instance()->roomInfo->autoFold = 30;
    auto* clock = table.seats[3]->GetComponent<UserViewController>();
    if (!clock) {
        state.SkipWithError("the seat has no view controller");
        return;
    }
    table.world.RunFrames(1);
    target.Draw();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 360 == 0) {  // a turn of 30 s lasts 400 such frames: it never runs out
            clock->SetStaticWheel(false);
            clock->SetStaticWheel(true);
            clock->SetRadialTimer(30);
        }
        table.world.RunFrames(1, kClockStep);
        target.Draw();
    }
}
BENCHMARK(BM_FullTableFrameWithOneClock)->Unit(benchmark::kMillisecond);

}  // namespace
