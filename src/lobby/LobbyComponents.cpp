/*
 * Ties text names to C++ members so that the lobby's layouts can name components, fill their
 * fields, choose enum values and bind handlers. RegisterLobbyComponents runs six registrars, and
 * each hands the registry a component name, usually with a lambda that lists what a layout may
 * reach. The strings are the layouts' side of the contract and the member pointers are the code's
 * side: a member can be renamed freely, but its string has to change together with the layouts
 * that use it. The registrars do not depend on one another, and the only data they share is the
 * table of directions.
 */
#include "lobby/LobbyComponents.h"

#include "engine/ui/ComponentRegistry.h"
#include "lobby/CreateRoomController.h"
#include "lobby/InitServerName.h"
#include "lobby/LobbyDecorations.h"
#include "lobby/MenuEntries.h"
#include "lobby/PvpRequestButton.h"
#include "lobby/RoomDataController.h"
#include "lobby/RoomTabs.h"
#include "lobby/RoomsViewManager.h"
#include "lobby/SortHeaders.h"
#include "lobby/SpinnerController.h"
#include "ui/widgets/TextSizeCorrector.h"
#include "ui/widgets/TriplyButton.h"

namespace {

using engine::ui::ComponentRegistry;
using namespace lobby;

// Covers the room list with its rows, the private-room popup, the refresh buttons and the server
// box. The builder parameter is `auto&`, so one lambda form fits whatever builder type the
// registry passes. A member that does not exist stops the build, but a mistyped string still
// compiles, so check strings against the layouts by hand.
void RegisterList() {
    ComponentRegistry::Register<RoomsViewManager>("RoomsViewManager", [](auto& b) {
        b.Field("textCorrector", &RoomsViewManager::textCorrector);
        b.Field("manualScrollableArea", &RoomsViewManager::manualScrollableArea);
        b.Field("roomController", &RoomsViewManager::roomController);
        b.Field("speedbuttonController", &RoomsViewManager::speedbuttonController);
        b.Field("mainTabText", &RoomsViewManager::mainTabText);
        b.Field("nameFilterButton", &RoomsViewManager::nameFilterButton);
        b.Field("betFilterButton", &RoomsViewManager::betFilterButton);
        b.Field("playerFilterButton", &RoomsViewManager::playerFilterButton);
        b.Field("buyInMinFilterButton", &RoomsViewManager::buyInMinFilterButton);
        b.Field("buyInMaxFilterButton", &RoomsViewManager::buyInMaxFilterButton);
        b.Field("UIObject", &RoomsViewManager::UIObject);
    });
    // A row gets fields only. Its tap is a separate component, LoadRoom, which is registered below
    // with a handler and no fields.
    ComponentRegistry::Register<RoomDataController>("RoomDataController", [](auto& b) {
        b.Field("roomId", &RoomDataController::roomId);
        b.Field("roomName", &RoomDataController::roomName);
        b.Field("bets", &RoomDataController::bets);
        b.Field("players", &RoomDataController::players);
        b.Field("min", &RoomDataController::min);
        b.Field("max", &RoomDataController::max);
        b.Field("loader", &RoomDataController::loader);
        b.Field("lockImage", &RoomDataController::lockImage);
        b.Field("background", &RoomDataController::background);
        b.Field("firstState", &RoomDataController::firstState);
        b.Field("secondState", &RoomDataController::secondState);
    });
    ComponentRegistry::Register<LoadRoom>("LoadRoom",
                                          [](auto& b) { b.Handler("Click", &LoadRoom::Click); });
    ComponentRegistry::Register<JoinPrivateRoomController>(
        "JoinPrivateRoomController", [](auto& b) {
            b.Field("roomName", &JoinPrivateRoomController::roomName);
            b.Field("password", &JoinPrivateRoomController::password);
        });
    ComponentRegistry::Register<JoinPrivateRoom>(
        "JoinPrivateRoom", [](auto& b) { b.Field("component", &JoinPrivateRoom::component); });
    // The key differs from the class name, RefreshRoom. It is the name layouts have to use, so
    // correcting the spelling here alone would cut them off from the component. RefreshButton
    // below is a different class with a key of its own.
    ComponentRegistry::Register<RefreshRoom>(
        "RefrashRoom", [](auto& b) { b.Handler("Click", &RefreshRoom::Click); });
    ComponentRegistry::Register<RefreshButton>(
        "RefreshButton", [](auto& b) { b.Handler("Click", &RefreshButton::Click); });
    // Two keys, `ContentObject` and `ListBackGround`, are cased differently from their members.
    // `selectedServerId` has no key because it is running state. Of the public methods only Click
    // and Reconnect are handlers; the others, such as ClearServerList and UpdateServerName, are
    // for calls from code.
    ComponentRegistry::Register<InitServerName>("InitServerName", [](auto& b) {
        b.Field("currentServer", &InitServerName::currentServer);
        b.Field("serverList", &InitServerName::serverList);
        b.Field("ContentObject", &InitServerName::contentObject);
        b.Field("ListBackGround", &InitServerName::listBackground);
        b.Field("servers", &InitServerName::servers);
        b.Handler("Click", &InitServerName::Click);
        b.Handler("Reconnect", &InitServerName::Reconnect);
    });
    ComponentRegistry::Register<PvpRequestButton>("PvpRequestButton", [](auto& b) {
        b.Field("component", &PvpRequestButton::component);
        b.Field("receiverPhoto", &PvpRequestButton::receiverPhoto);
    });
    // `isLobby` is exposed because the same class serves two places: true makes a row switch
    // servers at once, false makes it only mark the choice. `isInit` and `tempList` are left out,
    // since they record whether the list has been built and which rows it holds.
    ComponentRegistry::Register<ServersList>("ServersList", [](auto& b) {
        b.Field("serverField", &ServersList::serverField);
        b.Field("ContentField", &ServersList::contentField);
        b.Field("isLobby", &ServersList::isLobby);
    });
    // Keys `sreversList` and `spliter` lead to the members `serversList` and `splitter`; the
    // strings follow the layouts, not the C++ spelling. `serverId` and `isLobby` have no key, so a
    // row keeps their defaults, 0 and true, until code sets them.
    ComponentRegistry::Register<ServerField>("ServerField", [](auto& b) {
        b.Field("serverName", &ServerField::serverName);
        b.Field("controlToggle", &ServerField::controlToggle);
        b.Field("initServer", &ServerField::initServer);
        b.Field("serverNameController", &ServerField::serverNameController);
        b.Field("sreversList", &ServerField::serversList);
        b.Field("spliter", &ServerField::splitter);
        b.Handler("Click", &ServerField::Click);
    });
    ComponentRegistry::Register<SelectServer>(
        "SelectServer", [](auto& b) { b.Handler("Click", &SelectServer::Click); });
}

// Registers a sort header that adds no keys of its own to those of TriplyButton. `Inherit` pulls
// in the base class's entries, so they are not repeated for each header. The `template` keyword is
// required because the type of `b` depends on the lambda's parameter; without it the `<` would be
// parsed as a comparison.
template <class Header>
void RegisterHeader(const char* name) {
    ComponentRegistry::Register<Header>(name, [](auto& b) { b.template Inherit<TriplyButton>(); });
}

void RegisterHeadersAndMenus() {
    RegisterHeader<CheckListBuyName>("CheckListBuyName");
    RegisterHeader<CheckBetsBuyIn>("CheckBetsBuyIn");
    RegisterHeader<SortByPlayers>("SortByPlayers");
    // Written out rather than passed to RegisterHeader because it adds an enum to the inherited
    // entries. The layout's `Min` or `Max` decides which of the two buy-in values this header
    // stands for, so one class can serve both columns.
    ComponentRegistry::Register<SortByByIn>("SortByByIn", [](auto& b) {
        b.template Inherit<TriplyButton>();
        b.Enum(
            "initBets", &SortByByIn::initBets,
            {{"Min", RoomsViewManager::InitBuyIn::Min}, {"Max", RoomsViewManager::InitBuyIn::Max}});
    });
    // One class covers both filters, and `ident` tells them apart: a layout places it once with
    // `Empty` and once with `Full`. It does not inherit TriplyButton's entries here, so its Click
    // is listed explicitly.
    ComponentRegistry::Register<CheckEmptyRoom>("CheckEmptyRoom", [](auto& b) {
        b.Field("control", &CheckEmptyRoom::control);
        b.Enum("ident", &CheckEmptyRoom::ident,
               {{"Empty", CheckEmptyRoom::Ident::Empty}, {"Full", CheckEmptyRoom::Ident::Full}});
        b.Handler("Click", &CheckEmptyRoom::Click);
    });
    ComponentRegistry::Register<CheckPlayerCount>(
        "CheckPlayerCount", [](auto& b) { b.Field("component", &CheckPlayerCount::component); });
    // The enum table pairs each text with an enumerator by name, so reordering Speed in its header
    // does not disturb layouts. A new speed needs a row here before a layout can choose it.
    ComponentRegistry::Register<CheckSpeedPlayer>("CheckSpeedPlayer", [](auto& b) {
        b.Field("component", &CheckSpeedPlayer::component);
        b.Enum("speed", &CheckSpeedPlayer::speed,
               {{"All", Speed::All},
                {"Fast", Speed::Fast},
                {"Normal", Speed::Normal},
                {"Slow", Speed::Slow}});
    });
    ComponentRegistry::Register<CloseCurrentMenu>("CloseCurrentMenu", [](auto& b) {
        b.Field("component", &CloseCurrentMenu::component);
        b.Field("currentMenu", &CloseCurrentMenu::currentMenu);
    });
    ComponentRegistry::Register<InitSelectedSpeed>(
        "InitSelectedSpeed", [](auto& b) { b.Field("buttons", &InitSelectedSpeed::buttons); });
    // This key contains a dot because the layout name includes a prefix, which the C++ side
    // mirrors as a namespace. The dot is part of the string, so the short class name alone is a
    // different key.
    ComponentRegistry::Register<TandrelPoker::SortBuySpeed>(
        "TandrelPoker.SortBuySpeed", [](auto& b) {
            b.Field("component", &TandrelPoker::SortBuySpeed::component);
            b.Field("slowText", &TandrelPoker::SortBuySpeed::slowText);
            b.Field("fastText", &TandrelPoker::SortBuySpeed::fastText);
        });
    // Registered without a lambda: layouts can name the component, but it offers them no fields or
    // handlers.
    ComponentRegistry::Register<CheckListById>("CheckListById");
}

// Covers the tab controller, the lobby root and the tab buttons. In RoomButtonController each key
// equals its member name, including the capitals in `MinOrFeeText`, so renaming a member there
// calls for keeping the old string.
void RegisterTabs() {
    ComponentRegistry::Register<RoomButtonController>("RoomButtonController", [](auto& b) {
        b.Field("publicRooms", &RoomButtonController::publicRooms);
        b.Field("vipRooms", &RoomButtonController::vipRooms);
        b.Field("spinNGoRooms", &RoomButtonController::spinNGoRooms);
        b.Field("sitnGo", &RoomButtonController::sitnGo);
        b.Field("MinOrFeeText", &RoomButtonController::MinOrFeeText);
        b.Field("MaxOrPrizeText", &RoomButtonController::MaxOrPrizeText);
        b.Field("MaxOrPrizeButton", &RoomButtonController::MaxOrPrizeButton);
        b.Field("publicTabs", &RoomButtonController::publicTabs);
        b.Field("sitngoTabs", &RoomButtonController::sitngoTabs);
        b.Field("vipTabs", &RoomButtonController::vipTabs);
        b.Field("allinTabs", &RoomButtonController::allinTabs);
    });
    ComponentRegistry::Register<LobbyRoot>(
        "LobbyRoot", [](auto& b) { b.Field("backButton", &LobbyRoot::backButton); });
    // One class serves the tab buttons, and `room` says which tab a button opens: a button marked
    // `SitnGo` carries Rooms::SitnGo. The key `ToggleControler` has one l less than the member it
    // fills.
    ComponentRegistry::Register<RoomButtons>("RoomButtons", [](auto& b) {
        b.Enum("room", &RoomButtons::room,
               {{"Public", Rooms::Public},
                {"Private", Rooms::Private},
                {"Vip", Rooms::Vip},
                {"SitnGo", Rooms::SitnGo},
                {"AllIn", Rooms::AllIn},
                {"Highroller", Rooms::Highroller},
                {"SpinNGo", Rooms::SpinNGo}});
        b.Field("ToggleControler", &RoomButtons::ToggleController);
        b.Handler("Click", &RoomButtons::Click);
    });
}

// Shared by the step buttons of the create-room window. A class passed here must have a
// `component` member and a `direction` of type ButtonDirection, otherwise the instantiation does
// not compile.
template <class StepButton>
void RegisterStepButton(const char* name) {
    ComponentRegistry::Register<StepButton>(name, [](auto& b) {
        b.Field("component", &StepButton::component);
        b.Enum("direction", &StepButton::direction,
               {{"Left", ButtonDirection::Left}, {"Right", ButtonDirection::Right}});
    });
}

void RegisterCreateRoom() {
    ComponentRegistry::Register<CreateRoomController>("CreateRoomController", [](auto& b) {
        b.Field("roomName", &CreateRoomController::roomName);
        b.Field("password", &CreateRoomController::password);
        b.Field("speed", &CreateRoomController::speed);
        b.Field("playerCount", &CreateRoomController::playerCount);
        b.Field("smallBets", &CreateRoomController::smallBets);
    });
    ComponentRegistry::Register<CreateRoom>(
        "CreateRoom", [](auto& b) { b.Field("component", &CreateRoom::component); });
    ComponentRegistry::Register<CreateRoomButton>(
        "CreateRoomButton", [](auto& b) { b.Field("component", &CreateRoomButton::component); });
    // The three differ only in class and key. For example, an InitBetsButton given `Left` receives
    // ButtonDirection::Left, and its partner on the other side is the same class given `Right`.
    RegisterStepButton<InitBetsButton>("InitBetsButton");
    RegisterStepButton<InitPlayersCountButton>("InitPlayersCountButton");
    RegisterStepButton<InitSpeedButton>("InitSpeedButton");
}

void RegisterMenusAndSpinner() {
    ComponentRegistry::Register<MenuButton>("MenuButton", [](auto& b) {
        b.Enum("m_name", &MenuButton::m_name,
               {{"Back", MenuButtonName::Back},
                {"OpenProfile", MenuButtonName::OpenProfile},
                {"BuyChips", MenuButtonName::BuyChips},
                {"Achievements", MenuButtonName::Achievements},
                {"Support", MenuButtonName::Support},
                {"Settings", MenuButtonName::Settings},
                {"BuyVip", MenuButtonName::BuyVip}});
    });
    ComponentRegistry::Register<OpenMenu>("OpenMenu",
                                          [](auto& b) { b.Handler("Click", &OpenMenu::Click); });
    // The keys `_menu` and `menu` both write the same member, so layouts may use either name.
    // Dropping one would leave the layouts that use it without their menu reference.
    ComponentRegistry::Register<MenuButtonLogic>("MenuButtonLogic", [](auto& b) {
        b.Field("_menu", &MenuButtonLogic::menu);
        b.Field("menu", &MenuButtonLogic::menu);
        b.Field("sprite", &MenuButtonLogic::sprite);
        // These texts belong to MenuButtonIdent and are not interchangeable with those of
        // MenuButton above: VIP purchase is `BuyVIP` here and `BuyVip` there.
        b.Enum("buttonIdent", &MenuButtonLogic::buttonIdent,
               {{"FunPage", MenuButtonIdent::FunPage},
                {"BuyChips", MenuButtonIdent::BuyChips},
                {"BuyVIP", MenuButtonIdent::BuyVIP},
                {"HandHistory", MenuButtonIdent::HandHistory},
                {"Subscribe", MenuButtonIdent::Subscribe},
                {"Achievements", MenuButtonIdent::Achievements},
                {"CreateClub", MenuButtonIdent::CreateClub},
                {"Support", MenuButtonIdent::Support},
                {"Sound", MenuButtonIdent::Sound},
                {"CloseMenu", MenuButtonIdent::CloseMenu},
                {"Leaderboard", MenuButtonIdent::Leaderboard},
                {"Options", MenuButtonIdent::Options},
                {"Profile", MenuButtonIdent::Profile}});
        b.Handler("Click", &MenuButtonLogic::Click);
    });
    ComponentRegistry::Register<GameMenu>(
        "GameMenu", [](auto& b) { b.Field("menuButton", &GameMenu::menuButton); });
    ComponentRegistry::Register<OpenOptions>("OpenOptions", [](auto& b) {
        b.Field("menu", &OpenOptions::menu);
        b.Handler("Click", &OpenOptions::Click);
    });
    ComponentRegistry::Register<SpinnerController>("SpinnerController", [](auto& b) {
        b.Field("elements", &SpinnerController::elements);
        b.Field("letters", &SpinnerController::letters);
        b.Field("spinStep", &SpinnerController::spinStep);
        b.Field("firstStop", &SpinnerController::firstStop);
        b.Field("nextStop", &SpinnerController::nextStop);
        b.Field("hold", &SpinnerController::hold);
    });
    // The key `_controller` fills the member `controller`; the underscore exists only on the
    // layout's side.
    ComponentRegistry::Register<SpinnerElement>("SpinnerElement", [](auto& b) {
        b.Field("images", &SpinnerElement::images);
        b.Field("_controller", &SpinnerElement::controller);
    });
}

// Built during static initialization, since it holds strings and a vector. RegisterLobbyComponents
// must therefore not be called from another source file's static initializer, where this table
// might still be empty. `Left` and `Right` are valid texts, but the sliding block's Update acts
// only on Up and Down.
const std::vector<std::pair<std::string, MoveDirection>> kDirections{
    {"None", MoveDirection::None},
    {"Up", MoveDirection::Up},
    {"Down", MoveDirection::Down},
    {"Left", MoveDirection::Left},
    {"Right", MoveDirection::Right}};

void RegisterDecorations() {
    ComponentRegistry::Register<ItemRotate>("ItemRotate", [](auto& b) {
        b.Field("_speedRotate", &ItemRotate::_speedRotate);
        b.Field("_rotate", &ItemRotate::_rotate);
        b.Field("isNewStream", &ItemRotate::isNewStream);
        b.Field("resetInActive", &ItemRotate::resetInActive);
    });
    ComponentRegistry::Register<LobbyWheelController>(
        "LobbyWheelController", [](auto& b) { b.Field("wheels", &LobbyWheelController::wheels); });
    // The two positions are local y values and the speed is in units a second. With the class
    // defaults of 0, 170 and 10, a full slide takes 170 / 10 = 17 seconds.
    ComponentRegistry::Register<MovedWheelBlocksController>("MovedWheelBlocksController",
                                                            [](auto& b) {
        b.Enum("move", &MovedWheelBlocksController::move, kDirections);
        b.Field("LeftBlock", &MovedWheelBlocksController::leftBlock);
        b.Field("wheels", &MovedWheelBlocksController::wheels);
        b.Field("downPosition", &MovedWheelBlocksController::downPosition);
        b.Field("upPosition", &MovedWheelBlocksController::upPosition);
        b.Field("speedMove", &MovedWheelBlocksController::speedMove);
    });
    // Only the speed can be set. The landing height is a compile-time constant, and the direction
    // is set to Down by Start.
    ComponentRegistry::Register<RollerMove>("RollerMove", [](auto& b) {
        b.Field("speedMove", &RollerMove::speedMove);
    });
    ComponentRegistry::Register<OpenClubPaper>("OpenClubPaper", [](auto& b) {
        b.Field("speedMove", &OpenClubPaper::speedMove);
    });
    // No keys: the turning speed is a constant, and the starting angle and width are read from the
    // object's rectangle in Start.
    ComponentRegistry::Register<Rotate>("Rotate");
    ComponentRegistry::Register<RotateController>("RotateController");
}

}  // namespace

// The order of these calls carries no meaning, because no component name appears in more than one
// registrar. A new component goes into the registrar of its screen area, and a new registrar has
// to be called here to take effect.
void RegisterLobbyComponents() {
    RegisterDecorations();
    RegisterCreateRoom();
    RegisterMenusAndSpinner();
    RegisterList();
    RegisterHeadersAndMenus();
    RegisterTabs();
}
