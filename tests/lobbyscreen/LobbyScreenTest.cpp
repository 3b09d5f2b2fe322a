// The lobby root as the shipped layout builds it: the rows in view, the sort headers, the
// visibility toggles, the speed controls and the room type tabs with their VIP gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "application/ApplicationComponents.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiSystem.h"
#include "lobby/LobbyApplication.h"
#include "lobby/LobbyComponents.h"
#include "lobby/LobbyScreen.h"
#include "lobby/RoomDataController.h"
#include "lobby/RoomTabs.h"
#include "lobby/RoomsViewManager.h"
#include "lobby/SortHeaders.h"
#include "support/LogCapture.h"
#include "ui/UiComponents.h"
#include "support/StateHolders.h"

namespace {

using engine::GameObject;
using lobby::RoomsViewManager;
using View = RoomsViewManager::ViewState;

// The application controller as the lobby sees it.
class RecordedApplication : public engine::Component, public lobby::LobbyApplication {
  public:
    // Open to the tests, which set the kind and the all-in flag before the lobby opens and read
    // back what the tabs made of them.
    CurrentRoom room = CurrentRoom::Public;
    bool allIn = false;
    std::vector<std::string> loaders;
    // Counts the events, so a test can tell one from several.
    int dataInit = 0;

    CurrentRoom GetCurrentRoom() const override { return room; }
    void SetCurrentRoom(CurrentRoom value) override { room = value; }
    bool IsAllInRoom() const override { return allIn; }
    void SetAllInRoom(bool value) override { allIn = value; }
    void SendSimpleLoader(bool open, const std::string& message) override {
        // Keeps the order of the calls, with the first character telling opening from closing:
        // opening with "wait" is stored as "+wait".
        loaders.push_back((open ? "+" : "-") + message);
    }
    void SendAllDataInitEvent() override { ++dataInit; }
};

// The contrast ratio of two colours (1 to 21), from their relative luminance.
double Contrast(const engine::ui::Color& a, const engine::ui::Color& b) {
    // Each channel is made linear before it is weighted. The weights add up to 1, so white has
    // luminance 1 and black 0.
    const auto luminance = [](const engine::ui::Color& c) {
        const auto linear = [](float v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour is always on top, so the order of the arguments does not matter. The
    // added 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A room whose id and small bet follow from its number: room 1 is "r1" with a small bet of 20,
// room 7 starts over at 10. The defaults, one of six places taken, make it neither empty nor full,
// so the visibility toggles leave it in view.
PocketRoom Room(int i, const std::string& name, int taken = 1, int places = 6) {
    PocketRoom room;
    room.roomId = std::string("r").append(std::to_string(i));
    room.roomName = name;
    room.smallBet = Decimal(10 * (i % 7 + 1));
    room.minBuyIn = Decimal(200);
    room.maxBuyIn = Decimal(2000);
    room.takenPlaces = taken;
    room.maxPlaces = places;
    return room;
}

// Sets up the shipped assets and a recorded application for each test. A test then calls
// OpenLobby, which fills in root and list, and after it Arrive to bring rooms. The helpers that
// read the screen need root or list and so work only after OpenLobby.
class LobbyScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without the variable the assets are looked for below the working directory.
        const char* source = std::getenv("POKER_SOURCE_DIR");
        const std::filesystem::path assets =
            std::filesystem::path(source ? source : ".") / "assets";
        engine::ui::SpriteRegistry::Instance().ScanFolder(assets / "sprites");
        auto& library = engine::ui::LayoutLibrary::Instance();
        library.SetRoot(assets / "layouts");
        // The library outlives a test, so its cache is emptied and the layouts are read afresh
        // from the root just set.
        library.ClearCache();
        // The component types have to be known before OpenLobby instantiates a layout that names
        // them.
        RegisterUiComponents();
        RegisterLobbyComponents();
        RegisterApplicationComponents();  // the back button
        // Has to be in the world before the lobby opens, as the opening tab is chosen from the
        // room kind and the flag it holds.
        application = &world.CreateObject("Application").AddComponent<RecordedApplication>();
        testsupport::AddStateHolders(world);
    }

    // Builds the lobby root and lets it start.
    void OpenLobby() {
        std::string error;
        auto document =
            engine::ui::LayoutLibrary::Instance().Load("CasinoTandrel/Layouts/Root/Lobby", &error);
        ASSERT_TRUE(document) << error;
        root = engine::ui::Instantiate(world, document);
        ASSERT_TRUE(root);
        // The components start in this frame. The list is fetched through its singleton after it.
        world.RunFrames(1);
        list = RoomsViewManager::Instance();
        ASSERT_TRUE(list);
    }

    // The list of the last reply arrives.
    void Arrive(std::vector<PocketRoom> rooms) {
        // The request callback carries just a status, so the rooms must be in the holder before it
        // is told that the reply is done.
        DirectoryHolder::Instance()->rooms = CurrentRooms{std::move(rooms)};
        list->GetRoomRequest(RequestStatus::Done);
    }

    template <class T>
    T& At(const std::string& path) {
        // An empty path never enters the loop and gives the component on the root itself.
        GameObject* object = root;
        std::size_t from = 0;
        while (object && !path.empty() && from <= path.size()) {
            const std::size_t slash = path.find('/', from);
            // For the last part of a path there is no further slash. The length then comes out far
            // too large and substr cuts it at the end of the string.
            object = object->FindChild(path.substr(from, slash - from));
            if (slash == std::string::npos) break;
            from = slash + 1;
        }
        T* component = object ? object->GetComponent<T>() : nullptr;
        // A missing object and a missing component both end here, so a wrong path fails the test
        // with its name and not with a null reference.
        if (!component) throw std::runtime_error("no component at " + path);
        return *component;
    }

    // Clicks a three-state header and lets its step happen at the end of the frame.
    void ClickHeader(const std::string& name) {
        At<TriplyButton>("Headers/" + name).Click();
        world.RunFrames(1);
    }

    // The tabs whose underline shows.
    std::vector<std::string> Underlined() {
        // The result follows the order of this list, whichever tab was pressed first. More than
        // one entry means that an earlier tab kept its underline.
        std::vector<std::string> tabs;
        for (const char* tab : {"Public", "Vip", "AllIn", "SitnGo", "SpinNGo"})
            if (root->FindChild("Tabs")
                    ->FindChild(tab)
                    ->FindChild("Selected")
                    ->FindChild("Bar")
                    ->activeSelf())
                tabs.emplace_back(tab);
        return tabs;
    }

    // Follows the display order, which holds the rooms left by the filters, including those
    // scrolled out of view.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const lobby::RoomRow* row : list->DisplayOrder()) names.push_back(row->data.name);
        return names;
    }

    testsupport::LogCapture log;
    engine::World world;
    // Takes the world, so it is declared after it: built later and destroyed first.
    engine::ui::UiSystem ui{world};
    // These three point at objects that the world owns. After root is destroyed, root and list
    // must not be used until OpenLobby has set them again.
    RecordedApplication* application = nullptr;
    GameObject* root = nullptr;
    RoomsViewManager* list = nullptr;
};

TEST_F(LobbyScreenTest, OnlyTheRowsInViewHaveObjectsAndScrollingFillsThemAgain) {
    OpenLobby();
    std::vector<PocketRoom> rooms;
    for (int i = 0; i < 500; ++i)
        rooms.push_back(Room(i, std::string("Room ").append(std::to_string(i))));
    Arrive(rooms);
    EXPECT_EQ(application->dataInit, 1);

    const auto& shown = list->ShownRows();
    const float viewHeight = At<engine::ui::RectTransform>("List").WorldRect().height;
    // The height comes from the row template, so the bounds below hold when the layout changes its
    // sizes.
    const float rowHeight =
        list->roomController->GetComponent<engine::ui::RectTransform>()->sizeDelta.y;
    // The two extra rows allow for partly visible ones at the edges. If the view were 100 high and
    // a row 30, at most 3 + 2 = 5 rows could have objects, and at least 4 would be needed to cover
    // the view.
    EXPECT_LE(shown.size(), static_cast<std::size_t>(viewHeight / rowHeight) + 2);
    EXPECT_GE(static_cast<float>(shown.size()) * rowHeight, viewHeight);
    EXPECT_EQ(list->FirstShownRow(), 0u);
    // The content is as high as 500 rows even though few have objects. This is what lets the
    // scroll area reach the whole list.
    EXPECT_EQ(At<engine::ui::RectTransform>("List/Content").sizeDelta.y, 500 * rowHeight);
    const auto order = list->DisplayOrder();
    EXPECT_EQ(shown[0]->roomName->text, order[0]->data.name);

    auto& area = At<engine::ui::ScrollRect>("List");
    // Halfway down, the first row is about 250 less half the rows in view. The exact number
    // depends on the view's height, hence the range from 200 to 300.
    area.SetVerticalNormalizedPosition(0.5f);
    const std::size_t first = list->FirstShownRow();
    EXPECT_GT(first, 200u);
    EXPECT_LT(first, 300u);
    // The display order was taken before scrolling. The row objects fetched earlier must now carry
    // the names of other rooms from that same order.
    EXPECT_EQ(shown[0]->roomName->text, order[first]->data.name);
    EXPECT_EQ(shown[1]->roomName->text, order[first + 1]->data.name);
    EXPECT_LE(shown.size(), static_cast<std::size_t>(viewHeight / rowHeight) + 2);

    // A fresh list starts at the top again.
    Arrive(rooms);
    EXPECT_EQ(list->FirstShownRow(), 0u);
}

TEST_F(LobbyScreenTest, HeaderClicksSortAndResetTheOtherHeaders) {
    OpenLobby();
    Arrive({Room(1, "bravo"), Room(2, "alpha"), Room(3, "Charlie"), Room(4, "delta")});

    ClickHeader("Name");
    // The first click sorts downwards and ignores case. By character code Charlie, with its
    // capital, would come last here.
    EXPECT_EQ(Names(), (std::vector<std::string>{"delta", "Charlie", "bravo", "alpha"}));
    ClickHeader("Name");
    EXPECT_EQ(Names(), (std::vector<std::string>{"alpha", "bravo", "Charlie", "delta"}));
    ClickHeader("Name");
    // The third click switches the header off. The order looks the same as after the second, so
    // the state below is what tells the two apart.
    EXPECT_EQ(Names(), (std::vector<std::string>{"alpha", "bravo", "Charlie", "delta"}));
    EXPECT_EQ(At<TriplyButton>("Headers/Name").state, TriplyButtonState::None);

    // A fourth click begins the cycle again, so that the Name header has a state for the Blinds
    // header to reset.
    ClickHeader("Name");
    ASSERT_EQ(At<TriplyButton>("Headers/Name").state, TriplyButtonState::StateOne);
    ClickHeader("Blinds");
    EXPECT_EQ(At<TriplyButton>("Headers/Name").state, TriplyButtonState::None);
    // The arrow must go along with the state, or two headers would look sorted at once.
    EXPECT_FALSE(root->FindChild("Headers")->FindChild("Name")->FindChild("Down")->activeSelf());
    EXPECT_EQ(list->betsFilter, RoomsViewManager::BetsFilter::Down);
    std::vector<Decimal> blinds;
    for (const lobby::RoomRow* row : list->DisplayOrder()) blinds.push_back(row->data.minBets);
    // Sorted when read backwards means falling from the top, with equal blinds allowed.
    EXPECT_TRUE(std::is_sorted(blinds.rbegin(), blinds.rend()));
}

TEST_F(LobbyScreenTest, AHiddenEmptyRoomComesBackWithTheNextSortWhileItsToggleIsShown) {
    OpenLobby();
    // Of six places each, two, none and six are taken, so each toggle hides exactly one room and
    // "busy" stays.
    Arrive({Room(1, "busy", 2), Room(2, "empty", 0), Room(3, "full", 6)});
    auto& showEmpty = At<engine::ui::Toggle>("Filters/ShowEmpty");
    auto& showFull = At<engine::ui::Toggle>("Filters/ShowFull");
    showEmpty.SetIsOn(false);
    showFull.SetIsOn(false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"busy"}));

    ClickHeader("Players");
    EXPECT_TRUE(showEmpty.isOn());
    EXPECT_TRUE(list->emptyView);
    // Three rows mean that the full room is back as well, though only the empty one's toggle is
    // checked above.
    EXPECT_EQ(list->DisplayOrder().size(), 3u);

    // A toggle in a closed menu is not found by the reset and stays off.
    showEmpty.SetIsOn(false);
    root->FindChild("Filters")->FindChild("ShowEmpty")->SetActive(false);
    ClickHeader("Name");
    EXPECT_FALSE(showEmpty.isOn());
    EXPECT_FALSE(list->emptyView);
}

TEST_F(LobbyScreenTest, TheSpeedMenuAndSwitchSetTheSpeedAndCloseTheMenu) {
    OpenLobby();
    Arrive({Room(1, "alpha")});
    At<engine::ui::Button>("Filters/SpeedButton").Click();
    GameObject* menu = root->FindChild("Filters")->FindChild("SpeedMenu");
    ASSERT_TRUE(menu->activeSelf());
    At<engine::ui::Button>("Filters/SpeedMenu/Normal").Click();
    EXPECT_EQ(list->speed, lobby::Speed::Normal);
    EXPECT_FALSE(menu->activeSelf());
    // One choice shows in two places, the text beside the button and the mark in the menu, and
    // both must follow it.
    EXPECT_EQ(At<engine::ui::Text>("Filters/SpeedChosen").text, "NORMAL");
    EXPECT_TRUE(menu->FindChild("Normal")->FindChild("Mark")->activeSelf());
    EXPECT_FALSE(menu->FindChild("Fast")->FindChild("Mark")->activeSelf());

    // Both words of the switch read on its background, the chosen one in green.
    const engine::ui::Color plate = At<engine::ui::Image>("Filters/SpeedSwitch").color;
    // Held by reference, so the checks after each click read the colour of that moment. The
    // background's colour above is a copy.
    const auto& fast = At<engine::ui::Text>("Filters/SpeedSwitch/Fast");
    const auto& slow = At<engine::ui::Text>("Filters/SpeedSwitch/Slow");
    // From Normal the switch goes to Fast, and the next click goes from Fast to Slow.
    At<engine::ui::Button>("Filters/SpeedSwitch").Click();
    EXPECT_EQ(list->speed, lobby::Speed::Fast);
    EXPECT_EQ(fast.color, (engine::ui::Color{0, 1, 0, 1}));
    EXPECT_NE(slow.color, fast.color);
    // The word not chosen is held to a least contrast, while the chosen one is compared with the
    // exact green.
    EXPECT_GE(Contrast(slow.color, plate), 4.5);
    At<engine::ui::Button>("Filters/SpeedSwitch").Click();
    EXPECT_EQ(list->speed, lobby::Speed::Slow);
    EXPECT_EQ(slow.color, (engine::ui::Color{0, 1, 0, 1}));
    EXPECT_GE(Contrast(fast.color, plate), 4.5);

    At<engine::ui::Button>("Filters/PlayersButton").Click();
    At<engine::ui::Button>("Filters/PlayersMenu/Seats6").Click();
    EXPECT_FALSE(root->FindChild("Filters")->FindChild("PlayersMenu")->activeSelf());
    // The room has six places, so the filter for six seats keeps it.
    EXPECT_EQ(Names(), (std::vector<std::string>{"alpha"}));
}

TEST_F(LobbyScreenTest, TheVipTabsAreGatedAndEachTabLoadsItsKind) {
    // A fresh player has no VIP level. The info must also be there for the level to be raised
    // further down.
    PlayerHolder::Instance()->info = UserInfo{};
    OpenLobby();
    // The tab controller sits on the lobby root, hence the empty path.
    auto& tabs = At<lobby::RoomButtonController>("");
    EXPECT_EQ(tabs.GetCurrentRoom(), Rooms::Public);
    LobbyScreen* screen = world.FindObjectOfType<LobbyScreen>();
    ASSERT_TRUE(screen) << "the lobby channel finds the lobby root";
    EXPECT_EQ(screen->SelectedTab(), Rooms::Public);
    EXPECT_EQ(list->currentState, View::Public);
    EXPECT_TRUE(At<engine::ui::Toggle>("Tabs/Public/Selected").isOn());

    // No VIP level: the VIP tab shows ticked, the rooms and the kind stay.
    At<lobby::RoomButtons>("Tabs/Vip").Click();
    EXPECT_EQ(tabs.GetCurrentRoom(), Rooms::Public);
    EXPECT_EQ(application->room, CurrentRoom::Public);
    EXPECT_EQ(list->currentState, View::Public);
    EXPECT_TRUE(At<engine::ui::Toggle>("Tabs/Vip/Selected").isOn());
    EXPECT_FALSE(At<engine::ui::Toggle>("Tabs/Public/Selected").isOn());

    // A VIP player's all-in tab sets the flag only.
    PlayerHolder::Instance()->info->vip = 1;
    At<lobby::RoomButtons>("Tabs/AllIn").Click();
    // The flag alone changes: the kind and the list stay public although the underline moves to
    // the all-in tab.
    EXPECT_TRUE(application->allIn);
    EXPECT_EQ(application->room, CurrentRoom::Public);
    EXPECT_EQ(list->currentState, View::Public);
    EXPECT_EQ(Underlined(), std::vector<std::string>{"AllIn"});

    At<lobby::RoomButtons>("Tabs/SitnGo").Click();
    EXPECT_EQ(Underlined(), std::vector<std::string>{"SitnGo"}) << "one tab shows as selected";
    // Pressing a tab with a list of its own clears the flag that the all-in tab set.
    EXPECT_FALSE(application->allIn);
    EXPECT_EQ(application->room, CurrentRoom::SitnGo);
    EXPECT_EQ(list->currentState, View::Sitngo);
    EXPECT_EQ(At<engine::ui::Text>("Headers/Min/Label").text, "FEE");
    EXPECT_EQ(At<engine::ui::Text>("Headers/Max/Label").text, " PRIZE");
    // The second header now names the prize and cannot be clicked to sort.
    EXPECT_FALSE(At<engine::ui::Button>("Headers/Max").interactable);

    // The same click that was refused above goes through with VIP level 1, and the headers get
    // their usual texts back.
    At<lobby::RoomButtons>("Tabs/Vip").Click();
    EXPECT_EQ(application->room, CurrentRoom::Vip);
    EXPECT_EQ(list->currentState, View::Vip);
    EXPECT_EQ(At<engine::ui::Text>("Headers/Min/Label").text, "MIN");
    EXPECT_TRUE(At<engine::ui::Button>("Headers/Max").interactable);
    EXPECT_EQ(screen->SelectedTab(), Rooms::Vip);
    // The list's state is made to differ from the selected VIP tab. A reload must keep the list's
    // state and not return to that of the tab.
    list->currentState = View::Sitngo;
    EXPECT_TRUE(screen->ReloadRoomList());
    EXPECT_EQ(list->currentState, View::Sitngo);
}

TEST_F(LobbyScreenTest, TheLobbyOpensOnTheKindThePlayerLeft) {
    // The first two fields are what the application holds before the lobby opens. The others are
    // the tab, the list state and the room kind expected afterwards.
    struct Case {
        CurrentRoom room;
        bool allIn;
        Rooms tab;
        View state;
        CurrentRoom roomAfter;
    };
    // A kind without a tab of its own opens the public tables, but on the way to a one-to-one
    // match, whose room's join ends the loader.
    const Case cases[] = {
        {CurrentRoom::SpinNGo, true, Rooms::SpinNGo, View::SpinNGo, CurrentRoom::SpinNGo},
        {CurrentRoom::Vip, true, Rooms::Public, View::Public, CurrentRoom::Public},
        {CurrentRoom::SitnGo, false, Rooms::SitnGo, View::Sitngo, CurrentRoom::SitnGo},
        {CurrentRoom::Private, false, Rooms::Public, View::Public, CurrentRoom::Public},
        {CurrentRoom::Highroller, false, Rooms::Public, View::Public, CurrentRoom::Public},
        {CurrentRoom::PvpAccept, false, Rooms::Public, View::None, CurrentRoom::PvpAccept},
        {CurrentRoom::PvpReady, false, Rooms::Public, View::None, CurrentRoom::PvpReady},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.room));
        // Set before OpenLobby, since the kind is read while the lobby opens.
        application->room = c.room;
        application->allIn = c.allIn;
        OpenLobby();
        EXPECT_EQ(At<lobby::RoomButtonController>("").GetCurrentRoom(), c.tab);
        EXPECT_EQ(list->currentState, c.state);
        EXPECT_EQ(application->room, c.roomAfter);
        // A fall back to the public tables must drop the all-in flag too, as for the VIP kind left
        // with the flag set.
        if (c.roomAfter == CurrentRoom::Public) {
            EXPECT_FALSE(application->allIn);
        }
        if (c.room == CurrentRoom::SpinNGo) {
            EXPECT_FALSE(application->allIn);
            // Opening on this tab leaves the first header at MIN, whereas a press of the tab asks
            // for FEE.
            EXPECT_EQ(At<engine::ui::Text>("Headers/Min/Label").text, "MIN");
        }
        // Destroyed at once and not at the end of a frame, so that the next turn's lobby does not
        // share the world with this one.
        world.DestroyImmediate(*root);
    }
}

}  // namespace
