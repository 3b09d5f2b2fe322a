// The server box of the lobby: the drop-down of every configured server, the list of the active
// ones (the current one marked and, in the lobby, not to be chosen again; the separator of the
// last configured server hidden) and the switches that a row and the drop-down ask for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/object/World.h"
#include "engine/ui/BuiltinTypes.h"
#include "engine/ui/Layout.h"
#include "lobby/InitServerName.h"
#include "lobby/LobbyComponents.h"
#include "support/PlayerChannelDoubles.h"
#include "support/StateHolders.h"

namespace {

using lobby::InitServerName;
using lobby::ServerField;
using lobby::ServersList;
using nettest::Calls;
using nettest::FakeApplication;
using ::testing::ElementsAre;

// A configured server as a test writes it down. An active of 1 gives the server a row in the list,
// while 0 leaves it in the drop-down alone.
struct Server {
    int id;
    const char* name;
    int active;
};

class ServerChoiceTest : public ::testing::Test {
  protected:
    // Build writes into the configuration and directory singletons, so their holders have to be in
    // the world before a test calls it.
    void SetUp() override { testsupport::AddStateHolders(world); }

    // The box over these configured servers, the player on server `current`, started.
    void Build(const std::vector<Server>& configured, int current, bool isLobby) {
        auto configuration = std::make_shared<config::PokerConfiguration>();
        auto list = std::make_shared<config::Servers>();
        for (const Server& server : configured) {
            config::Servers::Server entry;
            entry.id = server.id;
            entry.name = server.name;
            entry.active = server.active;
            list->servers.push_back(entry);
        }
        configuration->servers = list;
        ConfigurationData::Instance()->pokerConfiguration = configuration;
        // A fresh user replaces the one held before, so nothing but the server id is carried into
        // the box.
        User user;
        user.serverId = current;
        DirectoryHolder::Instance()->user = user;

        // The fake application writes its calls into the fixture's list. It has to exist before
        // the box starts, as the switches asked for later go to it.
        world.CreateObject("App").AddComponent<FakeApplication>(calls);
        std::string error;
        const auto document =
            engine::ui::LayoutDocument::Parse(Layout(isLobby), "ServerBox", error);
        ASSERT_TRUE(document) << error;
        engine::GameObject* root = engine::ui::Instantiate(world, document, nullptr, &error);
        ASSERT_TRUE(root) << error;
        // The box sits on a child of the layout's root, so it is searched for below the root, with
        // the flag set so that inactive objects count too.
        box = root->GetComponentInChildren<InitServerName>(true);
        world.RunFrames(3);  // the drop-down is filled over the frames
    }
    InitServerName& Box(const std::vector<Server>& configured, int current, bool isLobby = true) {
        // An ASSERT in Build leaves Build alone and not the test. Clearing the pointer first means
        // that a failed second build ends in the throw below and does not hand back the box of the
        // first.
        box = nullptr;
        Build(configured, current, isLobby);
        if (!box) throw std::runtime_error("no server box");
        return *box;
    }

    // The server box as a layout lays it out: the name, the drop-down, the list panel with its
    // row template.
    static std::string Layout(bool isLobby) {
        // References in the layout are paths of object names that start below the root, so they
        // begin with ServerBox and not with Screen.
        const std::string box = "ServerBox/";
        const std::string row = box + "ListBackGround/Content/Row";
        // The list panel starts inactive, which is why the first click on the box opens it. The
        // keys must match the names the components read, including the spelling "spliter" for the
        // field that the tests know as splitter.
        return R"({"name":"Screen","children":[{"name":"ServerBox","components":[)"
               R"({"type":"InitServerName","currentServer":")" +
               box + R"(Current","servers":")" + box + R"(Servers","serverList":")" + box +
               R"(ListBackGround","ContentObject":")" + box +
               R"(ListBackGround/Content","ListBackGround":")" + box +
               R"(ListBackGround"}],)"
               R"("children":[{"name":"Current","components":[{"type":"Text"}]},)"
               R"({"name":"Servers","components":[{"type":"Dropdown"}]},)"
               R"({"name":"ListBackGround","active":false,"components":[{"type":"ServersList",)"
               R"("serverField":")" +
               row + R"(","ContentField":")" + box + R"(ListBackGround/Content","isLobby":)" +
               (isLobby ? "true" : "false") +
               R"(}],"children":[{"name":"Content","children":[{"name":"Row","components":[)"
               R"({"type":"ServerField","serverName":")" +
               row + R"(/Name","controlToggle":")" + row +
               R"(/Toggle","initServer":"ServerBox","spliter":")" + row +
               R"(/Splitter"}],"children":[{"name":"Name","components":[{"type":"Text"}]},)"
               R"({"name":"Toggle","components":[{"type":"Toggle"}]},{"name":"Splitter"}]}]}]}]}]})";
    }
    // Runs once before the first test of the suite. The types named in the layout must be
    // registered before Build instantiates it.
    static void SetUpTestSuite() {
        engine::ui::RegisterBuiltinTypes();
        RegisterLobbyComponents();
    }
    // Points at a component that the world owns. It is valid only as long as that world keeps the
    // object.
    InitServerName* box = nullptr;

    // What a player sees of a row, copied into plain values so that a whole list can be compared
    // in one check with the defaulted equality.
    struct Row {
        int id;
        std::string name;
        bool on;
        bool interactable;
        bool red;
        bool splitter;
        bool operator==(const Row&) const = default;
    };
    // Reads the rows in list order. A row counts as red only if its name has exactly the colour
    // kChosenServerColor.
    static std::vector<Row> Rows(const ServersList& list) {
        std::vector<Row> rows;
        for (const auto& field : list.tempList)
            rows.push_back({field->serverId, field->serverName->text, field->controlToggle->isOn(),
                            field->controlToggle->interactable,
                            field->serverName->color == lobby::kChosenServerColor,
                            field->splitter->activeSelf()});
        return rows;
    }

    // Declared before the world and so destroyed after it: the fake application in the world
    // refers to this list.
    Calls calls;
    engine::World world;
};

TEST_F(ServerChoiceTest, TheDropDownListsEveryServerAndTheListOnlyTheActiveOnes) {
    InitServerName& box =
        Box({{1, "Alpha", 1}, {2, "Beta", 1}, {3, "Closed", 0}, {4, "Delta", 1}}, 2);
    EXPECT_THAT(box.servers->options, ElementsAre("Alpha", "Beta", "Closed", "Delta"));
    // The value is an index into the options and not a server id: server 2 is the second option,
    // so index 1.
    EXPECT_EQ(box.servers->value(), 1) << "the current server is chosen";

    box.Click();
    ASSERT_TRUE(box.listBackground->activeSelf());
    // Beta, the current server, is on, red and not to be chosen again. Delta is the last
    // configured server, so its separator is hidden. Closed has no row.
    EXPECT_EQ(Rows(*box.serverList), (std::vector<Row>{{1, "Alpha", false, true, false, true},
                                                       {2, "Beta", true, false, true, true},
                                                       {4, "Delta", false, true, false, false}}));
    box.Click();
    EXPECT_FALSE(box.listBackground->activeSelf());
    // The third click opens the panel again. Rows added a second time would make six here.
    box.Click();
    EXPECT_EQ(box.serverList->tempList.size(), 3u) << "built once";
}

TEST_F(ServerChoiceTest, AnInactiveLastServerLeavesTheLastRowItsSeparator) {
    // The last configured server is Closed, which gets no row, so the hidden separator falls on
    // nobody and Beta keeps its own. The current server Alpha is still on and red, but can be
    // clicked since this is not the lobby.
    InitServerName& box = Box({{1, "Alpha", 1}, {2, "Beta", 1}, {3, "Closed", 0}}, 1, false);
    box.Click();
    EXPECT_EQ(Rows(*box.serverList), (std::vector<Row>{{1, "Alpha", true, true, true, true},
                                                       {2, "Beta", false, true, false, true}}))
        << "outside the lobby every row can be chosen";
}

TEST_F(ServerChoiceTest, ALobbyRowSwitchesAtOnceAndAnotherRowOnlyMarksTheChoice) {
    InitServerName& lobbyBox = Box({{1, "Alpha", 1}, {2, "Beta", 1}}, 1);
    lobbyBox.Click();
    // Index 1 is Beta with id 2. The call is checked before a frame has run, so the switch must
    // happen within the click.
    lobbyBox.serverList->tempList[1]->Click();
    EXPECT_THAT(calls, ElementsAre("App.ReconnectToServer 2 "));
    world.RunFrame(1.0 / 60);
    EXPECT_FALSE(lobbyBox.listBackground->activeSelf());
    EXPECT_TRUE(lobbyBox.contentObject->children().empty()) << "the rows are destroyed";

    // Without this the lobby's reconnect would still be in the list when the popup is checked for
    // having sent nothing.
    calls.clear();
    InitServerName& popupBox = Box({{1, "Alpha", 1}, {2, "Beta", 1}}, 1, false);
    popupBox.Click();
    ServerField& beta = *popupBox.serverList->tempList[1];
    // A second box named ServerBox is now in the same world. The row is tied by hand to the
    // popup's box and list, so that its click acts on the objects checked below.
    beta.serverNameController = &popupBox;
    beta.serversList = popupBox.serverList;
    beta.Click();
    EXPECT_TRUE(calls.empty()) << "nothing is sent";
    EXPECT_EQ(popupBox.currentServer->text, "Beta");
    EXPECT_EQ(popupBox.selectedServerId, 2);
    // The mark has moved: Alpha was red as the current server until Beta was clicked.
    EXPECT_EQ(Rows(*popupBox.serverList)[0].red, false);
    EXPECT_EQ(Rows(*popupBox.serverList)[1].red, true);
}

TEST_F(ServerChoiceTest, TheDropDownSwitchesToTheServerOfItsCaption) {
    InitServerName& box = Box({{1, "Alpha", 1}, {2, "Beta", 1}, {3, "Closed", 0}}, 1);
    // Index 1 has the caption Beta, whose id is 2. The value is set without its change event, so
    // the reconnect can come from nothing but the call below.
    box.servers->SetValueWithoutNotify(1);
    box.Reconnect();
    EXPECT_TRUE(calls.empty()) << "at the end of the frame";
    world.RunFrame(1.0 / 60);
    EXPECT_THAT(calls, ElementsAre("App.ReconnectToServer 2 "));
}

TEST_F(ServerChoiceTest, OnlyAnActiveConfiguredServerIsShownAsChosen) {
    InitServerName& box = Box({{1, "Alpha", 1}, {3, "Closed", 0}}, 1);
    box.InitSelectedServer(1);
    // Server 3 is configured but inactive and 9 is not configured. Both must leave the name and
    // the id of the earlier choice as they are.
    for (int id : {3, 9}) box.InitSelectedServer(id);
    EXPECT_EQ(box.currentServer->text, "Alpha");
    EXPECT_EQ(box.selectedServerId, 1);
}

}  // namespace
