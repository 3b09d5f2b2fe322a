/*
 * Sets up a table that tests can drive without a server. The constructor wires the Provider, fills
 * the player holder with the own player and builds the room screen; Build then writes a room and a
 * game into the holder and lets the manager lay the seats from them. The other methods read the
 * result back, from the manager's slots or from the requests the fake HTTP client recorded.
 */
#include "TableFixture.h"

#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "net/ConnectionManager.h"
#include "table/UserViewController.h"
#include "ui/DataLoadManager.h"
#include "ui/ErrorHandler.h"
#include "ui/PopupViewManager.h"
#include "ui/ResourcesLoader.h"

namespace table_test {

ShippedRoom::ShippedRoom(const MainScene& mainScene) {
    Provider::Wiring wiring;
    // This function keeps a pointer to the fixture and uses its members, which is why the
    // destructor has to take the wiring back.
    wiring.addConnectionManager = [this](engine::GameObject& o) {
        return &o.AddComponent<ConnectionManager>(http, popups, addresses);
    };
    wiring.addResourcesLoader = [](engine::GameObject& o) {
        return &o.AddComponent<ResourcesLoader>();
    };
    // The wiring is in place before the Provider component exists, so the Provider cannot come up
    // without it.
    Provider::SetWiring(std::move(wiring));
    world.CreateObject("Provider").AddComponent<Provider>();
    world.AddFrameHook(engine::FrameStage::Input, [this] { http.Pump(); });
    application = &world.CreateObject("Application").AddComponent<nettest::FakeApplication>(calls);
    application->state = ApplicationState::Room;
    PlayerHolder* holder = PlayerHolder::Instance();
    UserInfo own;
    own.id = kOwnId;
    own.balance = Decimal(50000);
    holder->SetUserInfo(own);
    holder->gameType = "poker";
    // The test's own objects go in before the lookups below, which add a default only where none
    // is found.
    if (mainScene) mainScene(world);
    // The rest of what the application's main scene holds before any table: the pictures, the
    // error mapping and the popups, unless the test put its own there.
    if (!world.FindObjectOfType<DataLoadManager>())
        world.CreateObject("DataLoadManager").AddComponent<DataLoadManager>().httpClient = &http;
    if (!world.FindObjectOfType<ErrorHandler>())
        world.CreateObject("ErrorHandler").AddComponent<ErrorHandler>();
    if (!world.FindObjectOfType<PopupViewManager>())
        world.CreateObject("PopupViewManager").AddComponent<PopupViewManager>();

    root = layout.BuildRoom(world);
    // The manager stays null when the layout yields no root, and Build needs it set.
    manager = root ? root->GetComponent<RoomGameManager>() : nullptr;
    world.RunFrames(1);
}

ShippedRoom::~ShippedRoom() {
    // Provider's wiring outlives this object, so leaving it would let a later Provider call into a
    // destroyed fixture.
    Provider::SetWiring({});
}

RoomUser ShippedRoom::Player(int id, int placeId, const std::string& status,
                             const std::string& stack) {
    // Only the status of the state is filled; a test that needs a position, commands, a bet or
    // cards sets them on the returned player.
    RoomUser player;
    player.id = id;
    player.placeId = placeId;
    player.userName = "Player" + std::to_string(id);
    player.stack = RoomUser::UserStack{Decimal::Parse(stack)};
    player.state = RoomUser::State{{}, "", status};
    return player;
}

void ShippedRoom::Build(int places, std::vector<RoomUser> players, const std::string& round,
                        const std::string& roomType) {
    // Both the room and the game in the holder are replaced here, so a test changes single values
    // such as the small bet or the payment after this call.
    PlayerHolder* holder = PlayerHolder::Instance();
    RoomInfo room;
    room.roomType = roomType;
    room.gameType = "QZ_POKER";
    room.maxPlaces = places;
    room.takenPlaces = static_cast<int>(players.size());
    // Free places follow from the player list: four places with one player leave three. A test
    // that needs another count fills the holder itself and calls InitPlace.
    room.freePlaces = places - room.takenPlaces;
    room.smallBet = Decimal(10);
    room.minBuyIn = Decimal(200);
    room.maxBuyIn = Decimal(2000);
    holder->roomInfo = room;
    GameInfo game;
    game.round = round;
    game.smallBet = Decimal(10);
    game.players = std::move(players);
    holder->gameInfo = game;
    holder->SetPokerType(roomType);
    // InitPlace comes last because it lays the seats from the room and game stored above.
    manager->InitPlace(places);
    world.RunFrames(1);
}

std::vector<int> ShippedRoom::ShownSlots() const {
    std::vector<int> shown;
    for (int slot = 0; slot < static_cast<int>(manager->placesGame.size()); ++slot)
        if (manager->placesGame[static_cast<std::size_t>(slot)].rootObject->activeSelf())
            shown.push_back(slot);
    return shown;
}

std::vector<int> ShippedRoom::SlotUsers() const {
    std::vector<int> users;
    for (int slot = 0; slot < static_cast<int>(manager->placesGame.size()); ++slot) {
        UserViewController* view = manager->ViewOfSlot(slot);
        // A slot without a view gives -1, which keeps it apart from an empty seat, whose view has
        // user id 0.
        users.push_back(view ? view->userId : -1);
    }
    return users;
}

void ShippedRoom::HandContext(TableContextUser& component) {
    component.UseTableContext(
        std::make_shared<const TableContext>(TableContext::Gather(world, root)));
}

std::vector<engine::FakeHttpClient::SentRequest> ShippedRoom::Sent(
    const std::string& pathEnd) const {
    std::vector<engine::FakeHttpClient::SentRequest> found;
    for (const auto& sent : http.Sent()) {
        const std::string& url = sent.request.url;
        // The length is checked first because the subtraction below is unsigned and would wrap for
        // a URL shorter than the ending.
        if (url.size() >= pathEnd.size() &&
            url.compare(url.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
            found.push_back(sent);
    }
    return found;
}

}  // namespace table_test
