// Switching game servers on the client's own scenes over loopback: two development servers, the
// first one's configuration listing the second as its reserve ("Local reserve", id 2), which
// fills its room lists with extra rooms, so each lobby is told apart by its rooms. From the lobby
// a row of the server box switches at once; a switch the chosen server refuses ends on the
// can't-login popup, whose SERVERS button opens the server popup, and its CONNECT switches to the
// server chosen in its drop-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "application/ApplicationManager.h"
#include "application/StartScreenButton.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "lobby/InitServerName.h"
#include "lobby/RoomsViewManager.h"
#include "support/ClientRoad.h"
#include "support/ControlHooks.h"
#include "support/DevServer.h"
#include "ui/PopupViewManager.h"

namespace {

constexpr int kMainServer = 1;
constexpr int kReserveServer = 2;
constexpr const char* kReserveName = "Local reserve";
// A room only the reserve server's lists carry.
constexpr const char* kReserveRoom = "Aces 1";
constexpr const char* kMainRoom = "Texas Starter";

// The reserve server starts first: the main one's configuration names its port.
struct ReserveServer {
    testsupport::DevServer reserve{{"--server-id", "2", "--lobby-rooms", "3"}};
};

class ServerSwitchRoadTest : protected ReserveServer, public testsupport::ClientRoadTest {
  protected:
    ServerSwitchRoadTest()
        : ClientRoadTest({"--reserve-port", std::to_string(reserve.Port())}) {}

    // Signs in and opens the Texas lobby; false when its list does not show.
    bool OpenLobby() {
        if (!SignInAsGuest() || !ClosePromotions()) return false;
        for (StartScreenButton* button : world.FindObjectsOfType<StartScreenButton>())
            if (button->initButton == StartScreenButton::InitButton::TexasHoldemTable)
                button->Click();
        return RunUntil([] { return !ShownNames().empty(); });
    }

    static std::vector<std::string> ShownNames() {
        std::vector<std::string> names;
        lobby::RoomsViewManager* list = lobby::RoomsViewManager::Instance();
        if (!list) return names;
        for (const auto& row : list->ShownRows())
            if (row && row->gameObject().activeSelf() && row->roomName &&
                !row->roomName->text.empty())
                names.push_back(row->roomName->text);
        return names;
    }
    static bool Lists(const std::string& room) {
        const auto names = ShownNames();
        return std::find(names.begin(), names.end(), room) != names.end();
    }
    static int CurrentServer() {
        DirectoryHolder* directory = DirectoryHolder::Instance();
        return directory && directory->user ? directory->user->serverId : 0;
    }
    static std::string OpenedPopup() {
        PopupViewManager* popups = PopupViewManager::Instance();
        engine::GameObject* opened = popups ? popups->GetOpenedPopup() : nullptr;
        return opened ? opened->name() : std::string();
    }
    // The lobby's server box, not the one of a popup.
    lobby::InitServerName* LobbyServerBox() {
        for (lobby::InitServerName* box : world.FindObjectsOfType<lobby::InitServerName>())
            if (box->serverList) return box;
        return nullptr;
    }
    // The object of that name in the popup shown.
    static engine::GameObject* OpenedChild(std::string_view name) {
        engine::GameObject* opened = PopupViewManager::Instance()->GetOpenedPopup();
        return opened ? opened->FindInChildren(name) : nullptr;
    }
    static void Press(engine::GameObject& object) {
        object.GetComponent<engine::ui::Button>()->Click();
    }
};

TEST_F(ServerSwitchRoadTest, ARowOfTheLobbysServerBoxShowsTheLobbyOfTheOtherServer) {
    ASSERT_TRUE(OpenLobby()) << log.All();
    EXPECT_FALSE(Lists(kReserveRoom));
    lobby::InitServerName* box = LobbyServerBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentServer->text, "Local");

    Press(box->gameObject());  // the list opens with the active servers
    ASSERT_TRUE(box->listBackground->activeSelf());
    const auto& rows = box->serverList->tempList;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0]->controlToggle->interactable) << "the current server is not offered";
    ASSERT_EQ(rows[1]->serverName->text, kReserveName);
    Press(rows[1]->gameObject());

    ASSERT_TRUE(RunUntil([] { return CurrentServer() == kReserveServer && Lists(kReserveRoom); }))
        << CurrentServer() << " " << testing::PrintToString(ShownNames());
    ASSERT_TRUE(RunUntil([&] {
        lobby::InitServerName* shown = LobbyServerBox();
        return shown && shown->currentServer->text == kReserveName;
    })) << log.All();
    EXPECT_EQ(Application()->state, ApplicationState::Lobby);
}

TEST_F(ServerSwitchRoadTest, ARefusedSwitchOffersTheServerPopupWhichConnectsToTheChosenServer) {
    ASSERT_TRUE(OpenLobby()) << log.All();
    ASSERT_EQ(testsupport::AskHook(reserve.Port(), "POST",
                                   "/__control/answer?path=/lobby/login&fixture=login/"
                                   "refused&times=100")
                  .status,
              200);
    lobby::InitServerName* box = LobbyServerBox();
    ASSERT_NE(box, nullptr);
    Press(box->gameObject());
    Press(box->serverList->tempList.at(1)->gameObject());
    ASSERT_TRUE(RunUntil([] { return OpenedPopup() == "CantLoginToServer"; })) << OpenedPopup();

    engine::GameObject* servers = OpenedChild("SelectServer");
    ASSERT_NE(servers, nullptr);
    Press(*servers);
    ASSERT_TRUE(RunUntil([] { return OpenedPopup() == "SelectServer"; })) << log.All();
    engine::GameObject* popup = PopupViewManager::Instance()->GetOpenedPopup();
    auto* choice = popup->GetComponentInChildren<engine::ui::Dropdown>();
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(RunUntil([&] { return choice->options.size() == 3; }));  // inactive ones too
    EXPECT_EQ(choice->options, (std::vector<std::string>{"Local", kReserveName,
                                                         "Closed for works"}));
    choice->SetValue(0);
    engine::GameObject* connect = OpenedChild("Connect");
    ASSERT_NE(connect, nullptr);
    Press(*connect);

    ASSERT_TRUE(RunUntil([] {
        return CurrentServer() == kMainServer && Lists(kMainRoom) && !Lists(kReserveRoom);
    })) << CurrentServer() << " " << testing::PrintToString(ShownNames());
    ASSERT_TRUE(RunUntil([] { return OpenedPopup().empty(); })) << OpenedPopup();
}

}  // namespace
