/*
 * Runs one popup manager through requests, closings, removals and game events, and checks what is
 * current, what is visible and which events and sounds come out. A request ends up in front of the
 * shown popup or hidden behind it, and returns when the popups before it are closed or removed.
 * The tests also read the manager's own records: the held popups, the stack, the requested names
 * and the current popup. These are separate, so a step that changes one may leave another as it
 * was. Frames have to run before destroyed popups are gone and waiting requests are placed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "PopupFixture.h"
#include "data/records/TextLimits.h"
#include "engine/ui/Layout.h"
#include "ui/popups/Loaders.h"
#include "ui/screens/MenuButtonController.h"
#include "ui/screens/RequestPopups.h"

namespace popups_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using W = WindowType;

using PopupViewManagerTest = PopupFixture;

// Placement: which popup is shown after a series of requests, and the order in which the hidden
// ones come back as the shown one is closed again and again.
struct PlacementCase {
    const char* what;
    std::vector<WindowType> opened;  // each placed in a frame of its own
    // Expected current popup after the last request; it must also be the one visible popup.
    const char* shown;
    // Names expected as current after each Close, in order. The length sets how many times the
    // test closes before the last Close, which must leave nothing.
    std::vector<std::string> comeBack;
};

TEST_F(PopupViewManagerTest, PlacementAndComingBackFromTheStack) {
    // The mixed row, step by step: DailyBonus shows, Leaderboard waits (stack: Leaderboard),
    // Settings takes over and pushes DailyBonus (Leaderboard, DailyBonus), CreateRoom waits on
    // top. Closing then takes from the top: CreateRoom, DailyBonus, Leaderboard.
    const PlacementCase cases[] = {
        {"a waiting kind stays behind the shown one",
         {W::ViewMessage, W::DailyBonus},
         "ViewMessage",
         {"DailyBonus"}},
        {"a kind that takes over pushes the shown one",
         {W::DailyBonus, W::ViewMessage},
         "ViewMessage",
         {"DailyBonus"}},
        {"waiting kinds come back last in, first out",
         {W::ViewMessage, W::Leaderboard, W::CreateRoom, W::SendSupportTicket},
         "ViewMessage",
         {"SendSupportTicket", "CreateRoom", "Leaderboard"}},
        {"a chain of take-overs unwinds",
         {W::DailyBonus, W::ViewMessage, W::ProfileRoot},
         "ProfileRoot",
         {"ViewMessage", "DailyBonus"}},
        {"mixed",
         {W::DailyBonus, W::Leaderboard, W::Settings, W::CreateRoom},
         "Settings",
         {"CreateRoom", "DailyBonus", "Leaderboard"}},
        {"a single popup", {W::ConnectionError}, "ConnectionError", {}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The held list, the stack and the current popup are reset one by one, since a leftover in
        // one of them would decide the placement of the next row's first popup.
        popups->ClearGamePopupsList();
        popups->ClearPopupStack();
        popups->openedGamePopup.Reset();
        Frames();
        for (WindowType type : c.opened) Open(type);
        EXPECT_EQ(Current(), c.shown);
        EXPECT_THAT(Shown(), ElementsAre(c.shown));
        std::vector<std::string> cameBack;
        for (std::size_t i = 0; i < c.comeBack.size(); ++i) {
            Close();
            cameBack.push_back(Current());
            // Checked after each Close, so a popup that came back while another one was still
            // visible would be noticed.
            EXPECT_THAT(Shown(), ElementsAre(Current()));
        }
        EXPECT_EQ(cameBack, c.comeBack);
        // One Close more than comeBack has entries: it closes the last popup and must leave
        // neither a visible nor a current one.
        Close();
        EXPECT_THAT(Shown(), IsEmpty());
        EXPECT_EQ(Current(), "");
    }
}

TEST_F(PopupViewManagerTest, EveryPlacementDecisionFollowsTheKindsRules) {
    // The complete list of kinds that take over. A kind missing here is expected to wait, so a new
    // kind that should take over has to be added to this list as well.
    const std::vector<WindowType> takeOver = {W::SitDownError,
                                              W::BuyChips,
                                              W::ProfileRoot,
                                              W::ViewMessage,
                                              W::ProClubManager,
                                              W::ProClubManager_StartPage,
                                              W::ProClubManager_FindClub,
                                              W::ProClubManager_CreateClub,
                                              W::SendChips,
                                              W::NewChips,
                                              W::GiftsShop,
                                              W::Buddy_Notification,
                                              W::PvPGameRequest,
                                              W::Settings,
                                              W::FbLogout,
                                              W::LogOut,
                                              W::ChipsShop};
    for (int i = 0; i < kWindowTypeCount; ++i) {
        const auto type = static_cast<WindowType>(i);
        const bool takesOver = std::find(takeOver.begin(), takeOver.end(), type) != takeOver.end();
        // The result reads the other way round from the name: true means the new popup waits
        // behind the shown one, false means it takes over.
        EXPECT_EQ(popups->CheckTypeAndClose(type), !takesOver) << WindowTypeName(type);
    }
}

TEST_F(PopupViewManagerTest, APopupCurrentAgainAfterBeingTakenOverIsClosedOnce) {
    Open(W::DailyBonus);
    Open(W::Leaderboard);  // waits
    Close();               // Leaderboard comes back from the stack and stays listed there
    Open(W::ViewMessage);  // takes over: Leaderboard stands in the stack twice
    EXPECT_THAT(Stack(), ElementsAre("Leaderboard", "Leaderboard"));
    Close();
    EXPECT_EQ(Current(), "Leaderboard");
    // Drops the events of the steps above, so that the check at the end sees those of the last
    // Close alone.
    showPopupRaised.clear();
    // The second Leaderboard entry refers to the popup that is being closed here. It has to be
    // dropped with it; otherwise the closing would bring back a popup that is already on its way
    // out.
    Close();
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_EQ(Current(), "");
    EXPECT_THAT(Stack(), IsEmpty());
    // Nothing is shown any more, so the listeners hear that the last popup went away.
    EXPECT_THAT(showPopupRaised, ElementsAre(false));
}

TEST_F(PopupViewManagerTest, ShowPopupIsRaisedWhenAPopupShowsAndWhenTheLastGoes) {
    Open(W::DailyBonus);
    Open(W::Leaderboard);
    // The second true comes from Leaderboard, which only waits behind DailyBonus. The event
    // therefore follows each placement here, not a change of the visible popup.
    EXPECT_THAT(showPopupRaised, ElementsAre(true, true));
    showPopupRaised.clear();
    Close();  // Leaderboard comes back: no event
    EXPECT_THAT(showPopupRaised, IsEmpty());
    Close();
    EXPECT_THAT(showPopupRaised, ElementsAre(false));
    Close();  // nothing left: still reported
    EXPECT_THAT(showPopupRaised, ElementsAre(false, false));
}

TEST_F(PopupViewManagerTest, DataIsHandedOnceAfterTheEnableStepAndBeforePlacement) {
    Open(W::ViewMessage);
    Open(W::JoinPrivateRoom, WindowState::Null, {"room-7"});  // waits: stacked hidden
    // JoinPrivateRoom is a waiting kind, so it is the last stack entry and not the opened popup.
    auto* stacked = popups->_stack.back()->GetComponent<RecordedData>();
    ASSERT_NE(stacked, nullptr);
    EXPECT_EQ(stacked->calls, 1);
    // Together with the activeSelf check below this fixes the order: the popup is enabled when its
    // data arrives and is hidden only afterwards, when it is placed behind ViewMessage.
    EXPECT_TRUE(stacked->enabledWhenGiven);
    EXPECT_THAT(stacked->given, ElementsAre("room-7"));
    EXPECT_FALSE(stacked->gameObject().activeSelf());

    // An empty list still counts as data: the shop is called once and gets its state. Leaderboard
    // below is opened without a list and gets no call at all.
    Open(W::BuyChips, WindowState::BuyVip, {});
    auto* shop = popups->GetOpenedPopup()->GetComponent<RecordedData>();
    EXPECT_EQ(shop->givenState, WindowState::BuyVip);
    EXPECT_EQ(shop->calls, 1);

    Open(W::Leaderboard);  // without data: no call
    EXPECT_EQ(popups->_stack.back()->GetComponent<RecordedData>()->calls, 0);
}

TEST_F(PopupViewManagerTest, AtATableSomeKindsAreRefusedAndAMessageBecomesAChatLine) {
    std::vector<ChatData> lines;
    Bus().OnSendChatMsg.Add(
        [&](const EventManager&, const ChatData& line) { lines.push_back(line); });
    SetAtTable(true);
    // Each kind is asked for twice, without and with data, because both ways have to be refused. A
    // refused request must also take its name out of openedType again.
    for (WindowType type :
         {W::ViewMessage, W::NewAchievement, W::LevelUp, W::NewGift, W::Buddy_Request}) {
        SCOPED_TRACE(std::string(WindowTypeName(type)));
        Open(type);
        Open(type, WindowState::Null, {"Seat is taken", "b", "c", "d", "e"});
        EXPECT_THAT(Shown(), IsEmpty());
        EXPECT_THAT(popups->openedType, IsEmpty());
    }
    // Ten refused requests leave a single line: only ViewMessage turns into chat, only when it has
    // data, and only its first string is used.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Seat is taken");
    EXPECT_EQ(lines[0].color, TextColor::red);
    EXPECT_FALSE(lines[0].name);

    // Being at a table does not refuse every kind; this one still opens as a popup.
    Open(W::SitDownError, WindowState::Null, {"Ixzgz jpjznxdp!!!"});
    EXPECT_THAT(Shown(), ElementsAre("SitDownError"));

    SetAtTable(false);
    Open(W::ViewMessage, WindowState::Null, {"hello"});
    EXPECT_EQ(Current(), "ViewMessage");
    // Away from the table the message is a popup again, so the count stays at the one line posted
    // earlier.
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(PopupViewManagerTest, ALevelUpOpensItsPopupAndPostsAChatLineAtATableOnlyTheLine) {
    std::vector<ChatData> lines;
    Bus().OnSendChatMsg.Add(
        [&](const EventManager&, const ChatData& line) { lines.push_back(line); });
    popups->SaveLevelUp(6);
    Frames();
    ASSERT_EQ(Current(), "LevelUp");
    // The level is handed to the popup as text, not as a number.
    EXPECT_THAT(popups->GetOpenedPopup()->GetComponent<RecordedData>()->given, ElementsAre("6"));

    SetAtTable(true);
    popups->SaveLevelUp(7);
    Frames();
    // The single LevelUp is the one from level 6, opened before sitting down. Level 7 adds no
    // popup but still posts its line, so the chat line does not depend on the popup being
    // accepted.
    EXPECT_THAT(Held(), ElementsAre("LevelUp")) << "refused at a table";
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "YOU REACHED LEVEL 6");
    EXPECT_EQ(lines[1].text, "YOU REACHED LEVEL 7");
    EXPECT_EQ(lines[1].color, TextColor::red);
}

TEST_F(PopupViewManagerTest, RequestsWaitWhileTheTableShowsHandResults) {
    TestTable& table = AddTable();
    // This state divides the requests below: DailyBonus and the winner with data are put off,
    // SitIn and BuyChips go through, and the winner without data is dropped.
    table.gameState = GameState::ViewResult;
    popups->OpenPopup(W::DailyBonus);
    popups->OpenPopup(W::SNG_Winner, WindowState::Null, {"winner"});
    popups->OpenPopup(W::SitIn);
    popups->OpenPopup(W::BuyChips, WindowState::BuyChips, {});
    popups->OpenPopup(W::SNG_Winner);
    // Several frames pass to show that the wait ends with the game state and not after a number of
    // frames.
    Frames(5);
    EXPECT_THAT(Shown(), ElementsAre("BuyChips"));
    EXPECT_THAT(Held(), ElementsAre("SitIn", "BuyChips"));  // a winner without data is not held
    EXPECT_EQ(popups->_stack.size(), 2u);

    table.gameState = GameState::PlayGame;
    Frames();
    // The requests put off are placed after the popups already held, in the order they were made.
    // SNG_Winner is listed once, so the one without data was not kept for later either.
    EXPECT_THAT(Held(), ElementsAre("SitIn", "BuyChips", "DailyBonus", "SNG_Winner"));
}

// A plain hide spares the buy-in kinds SitIn, SitInSitnGo and BuyChips. With hideAll SitIn and
// BuyChips go too, while the connection and log-out kinds stay visible.
TEST_F(PopupViewManagerTest, TheTurnRulesHideTheCurrentPopupByItsName) {
    struct Case {
        WindowType type;
        bool hideAll;
        bool hidden;
    };
    const Case cases[] = {
        {W::DailyBonus, false, true},        {W::SitIn, false, false},
        {W::SitInSitnGo, false, false},      {W::BuyChips, false, false},
        {W::BuyChips, true, true},           {W::SitIn, true, true},
        {W::ConnectionError, true, false},   {W::LogOut, true, false},
        {W::CantLoginToServer, true, false}, {W::Disconnect, true, false},
        {W::Leaderboard, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(WindowTypeName(c.type)) + (c.hideAll ? " hiding all" : ""));
        popups->ClearGamePopupsList();
        Frames();
        popups->openedGamePopup.Reset();
        Open(c.type);
        // The flag is set for this one call and taken back at once, so that it cannot affect the
        // unhide below or the placement in the next row.
        popups->hideAll = c.hideAll;
        popups->HideGamePopup();
        popups->hideAll = false;
        EXPECT_EQ(popups->GetOpenedPopup()->activeSelf(), !c.hidden);
        // Called for the rows that were not hidden as well: showing a popup that is still visible
        // must leave it active.
        popups->UnHideGamePopup();
        EXPECT_TRUE(popups->GetOpenedPopup()->activeSelf());
    }
}

TEST_F(PopupViewManagerTest, APopupThatArrivesDuringTheTurnIsHiddenAndSoundsWhenShownAgain) {
    TestTable& table = AddTable();
    // With the move on the user's side, DailyBonus is hidden as soon as it is placed and its sound
    // is held back.
    table.userMove = true;
    Open(W::DailyBonus);
    Open(W::BuyChips, WindowState::BuyChips, {});
    EXPECT_EQ(Current(), "BuyChips");
    EXPECT_THAT(Shown(), ElementsAre("BuyChips"));  // exempt from the hide that is not a hide-all
    EXPECT_THAT(SoundsPlayed(), IsEmpty());

    // DailyBonus becomes current but is still hidden for the turn, so its sound stays due.
    Close();  // DailyBonus comes back from the stack
    EXPECT_THAT(SoundsPlayed(), IsEmpty());
    table.userMove = false;
    popups->UnHideGamePopup();
    Frames();
    // The sound held back since the placement plays once, when the popup is first seen. This
    // differs from a popup that merely waited in the stack, which comes back silently.
    EXPECT_THAT(SoundsPlayed(), ElementsAre("DayliBonus"));
}

TEST_F(PopupViewManagerTest, TheRequestLoaderIsHiddenAndShownWithTheCurrentPopup) {
    engine::GameObject& loader = world.CreateObject("RequestLoader");
    popups->requestLoader = &loader;
    // ConnectionError is not hidden by HideGamePopup, so the checks below show that the loader is
    // switched by itself and not along with a hidden popup.
    Open(W::ConnectionError);
    popups->HideGamePopup();
    EXPECT_FALSE(loader.activeSelf());
    EXPECT_TRUE(popups->GetOpenedPopup()->activeSelf());
    popups->UnHideGamePopup();
    EXPECT_TRUE(loader.activeSelf());
}

// Counts objects by name among those carrying RecordedData. Objects already marked for destruction
// are left out, because they can still be found until they are really removed.
std::size_t RequestLoaders(const engine::World& world) {
    std::size_t count = 0;
    for (const auto* popUp : world.FindObjectsOfType<RecordedData>(true))
        if (popUp->gameObject().name() == "RequestLoader" &&
            !popUp->gameObject().IsDestroyPending())
            ++count;
    return count;
}

TEST_F(PopupViewManagerTest, TheRequestLoaderIsMadeOnceAndClosedWithItsName) {
    popups->OpenRequestLoader(true);
    popups->OpenRequestLoader(true);
    EXPECT_EQ(RequestLoaders(world), 1u);
    ASSERT_TRUE(popups->requestLoader);
    // The FromRoot child shows that the loader was built from the screen root layouts and not from
    // the popup ones.
    EXPECT_NE(popups->requestLoader->FindChild("FromRoot"), nullptr);

    // The name is listed twice by hand to show that closing removes one entry and leaves the
    // other.
    popups->openedType = {"RequestLoader", "RequestLoader"};
    popups->OpenRequestLoader(false);
    Frames();
    EXPECT_EQ(RequestLoaders(world), 0u);
    EXPECT_THAT(popups->openedType, ElementsAre("RequestLoader"));
    popups->OpenRequestLoader(false);  // none left: nothing happens
    EXPECT_THAT(popups->openedType, ElementsAre("RequestLoader"));
}

TEST_F(PopupViewManagerTest, TheRequestLoaderTimesOutOnceAfterThirtySecondsUnlessHidden) {
    struct Case {
        const char* what;
        bool hiddenOnce;
        bool timesOut;
    };
    const Case cases[] = {{"shown throughout", false, true},
                          {"hidden and shown again: the wait is not started again", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first row ends with a ConnectionError; it has to go, or the check for no current
        // popup would fail at the start of the second row.
        popups->ClearGamePopupsList();
        popups->openedGamePopup.Reset();
        popups->OpenRequestLoader(true);
        popups->requestLoader->AddComponent<RequestLoaderLogic>();
        Frames();  // first shown: its wait starts
        if (c.hiddenOnce) {
            // Hiding ends the wait for good. Showing the loader again does not start a new one, so
            // in this row no timeout comes and the loader stays.
            popups->requestLoader->SetActive(false);
            Frames();
            popups->requestLoader->SetActive(true);
        }
        // Stops half a second short of the limit, and the next step goes half a second past it:
        // with thirty seconds, 29.5 must still be quiet and 30.5 must have timed out.
        world.AdvanceSeconds(RequestLoaderLogic::kTimeOutSeconds - 0.5);
        EXPECT_EQ(Current(), "");
        world.AdvanceSeconds(1);
        EXPECT_EQ(Current(), c.timesOut ? "ConnectionError" : "");
        // A timeout replaces the loader with ConnectionError; it does not leave both.
        EXPECT_EQ(RequestLoaders(world), c.timesOut ? 0u : 1u);
        // Needed for the row without a timeout, whose loader is still there. After a timeout there
        // is none left and the call does nothing.
        popups->OpenRequestLoader(false);
        Frames();
    }
}

TEST_F(PopupViewManagerTest, EachKindSoundsOnceWithItsOwnClip) {
    const std::pair<WindowType, const char*> cases[] = {
        {W::CaptureScreen, "Camera"},
        {W::DailyBonus, "DayliBonus"},
        {W::GetTimeBonus, "TimeBonus"},
        {W::NewGift, "Gift"},
        {W::JackpotWinner, "Qz_poker_JackPotWinner"},
        {W::BuyNow, "NoMoney"},
        {W::NewAchievement, "Achievement"},
        {W::Leaderboard, "Alert"},
        {W::SitInSitnGo, "Alert"},
    };
    for (auto [type, clip] : cases) {
        SCOPED_TRACE(std::string(WindowTypeName(type)));
        sound->Clear();
        Open(type);
        Frames();
        EXPECT_THAT(SoundsPlayed(), ElementsAre(clip));
        // Hiding and showing again must not repeat the clip: the list still holds the one entry
        // from the first showing.
        popups->HideGamePopup();
        popups->UnHideGamePopup();
        Frames();
        EXPECT_THAT(SoundsPlayed(), ElementsAre(clip));
        // Without this Close the next kind would wait hidden behind the present one and play
        // nothing.
        Close();
    }
}

TEST_F(PopupViewManagerTest, AWaitingPopupShownByClosingPlaysNoSoundAndKeepsItsName) {
    Open(W::ViewMessage, WindowState::Null, {"first"});
    Frames();
    // Removes the sound of ViewMessage, so that any later entry could only come from DailyBonus.
    sound->Clear();
    Open(W::DailyBonus);
    Close();
    Frames();
    EXPECT_EQ(Current(), "DailyBonus");
    EXPECT_THAT(SoundsPlayed(), IsEmpty());
    // A name stays listed until its own popup closes: ViewMessage is gone from the list,
    // DailyBonus remains although it has already come back from the stack.
    EXPECT_THAT(popups->openedType, ElementsAre("DailyBonus"));
    Close();
    EXPECT_THAT(popups->openedType, IsEmpty());
}

TEST_F(PopupViewManagerTest, ANewProfileOrGiftShopReplacesTheHeldOne) {
    Open(W::ProfileRoot);
    Open(W::GiftsShop);
    // The old profile is dropped and the new one goes to the end, which turns ProfileRoot,
    // GiftsShop into GiftsShop, ProfileRoot.
    Open(W::ProfileRoot);
    EXPECT_THAT(Held(), ElementsAre("GiftsShop", "ProfileRoot"));
    Open(W::GiftsShop);
    EXPECT_THAT(Held(), ElementsAre("ProfileRoot", "GiftsShop"));
    // Kinds without this rule may be held more than once, so both Leaderboards stay.
    Open(W::Leaderboard);
    Open(W::Leaderboard);
    EXPECT_THAT(Held(), ElementsAre("ProfileRoot", "GiftsShop", "Leaderboard", "Leaderboard"));
}

TEST_F(PopupViewManagerTest, ClubPagesAreTidiedWhenAnotherPageOrAMessageOpens) {
    Open(W::ProClubManager_FindClub);    // carries JoinClub
    Open(W::ProClubManager_CreateClub);  // carries CreateClub
    Open(W::ViewMessage, WindowState::Null, {"Club created"});
    // The held order is no longer the order of opening: the create-club page was opened second and
    // now stands first.
    EXPECT_THAT(Held(),
                ElementsAre("ProClubManager_CreateClub", "ProClubManager_FindClub", "ViewMessage"));

    Open(W::ProClubManager_StartPage);  // the find-club page goes
    Frames();
    EXPECT_THAT(Held(), ElementsAre("ProClubManager_CreateClub", "ViewMessage",
                                    "ProClubManager_StartPage"));

    Open(W::ProClubManager_FindClub);  // the start page goes
    // The create-club page outlives both page changes; only the find-club page and the start page
    // give way to each other.
    Frames();
    EXPECT_THAT(Held(),
                ElementsAre("ProClubManager_CreateClub", "ViewMessage", "ProClubManager_FindClub"));
}

// Removals: which held popup goes, and what becomes current.
TEST_F(PopupViewManagerTest, RemovalsByKindAndSender) {
    struct Case {
        const char* what;
        std::function<void(PopupFixture&)> open;
        std::function<void(PopupViewManager&)> remove;
        std::vector<std::string> held;
        std::string current;
        // Whether the last event raised by the removal is a false one. A removal that raises
        // nothing, or ends with true, counts as no.
        bool showPopupFalse;
    };
    const Case cases[] = {
        {"by kind: the first whose name contains it",
         [](PopupFixture& f) {
             f.Open(W::PvPGameRequest_Wait, WindowState::Null, {"a", "b"});
             f.Open(W::Leaderboard);
         },
         [](PopupViewManager& p) { p.RemovePopupFromStackFromType(W::PvPGameRequest); },
         {"Leaderboard"},
         "Leaderboard",
         false},
        {"the table's buy-in, also the Sit'n'Go one",
         [](PopupFixture& f) { f.Open(W::SitInSitnGo); },
         [](PopupViewManager& p) { p.CloseTableCashier(); },
         {},
         "",
         true},
        {"the challenge wait",
         [](PopupFixture& f) {
             // DailyBonus is shown and the wait popup stands hidden behind it. Removing the hidden
             // one still raises false, although DailyBonus stays current.
             f.Open(W::DailyBonus);
             f.Open(W::PvPGameRequest_Wait, WindowState::Null, {"a", "b"});
         },
         [](PopupViewManager& p) { p.ClosePvPGameRequestWait(); },
         {"DailyBonus"},
         "DailyBonus",
         true},
        {"the profile, current unchanged when none is left",
         [](PopupFixture& f) { f.Open(W::ProfileRoot, WindowState::ProFile, {}); },
         [](PopupViewManager& p) { p.CloseUserProfile(); },
         {},
         "",
         false},
        {"the buddy request of that sender only",
         [](PopupFixture& f) {
             // The two requests differ in their third string, and the removal asks for "12", so
             // one of them goes and one stays held.
             f.Open(W::Buddy_Request, WindowState::Null, {"p", "o", "11", "me", "Ann"});
             f.Open(W::Buddy_Request, WindowState::Null, {"p", "o", "12", "me", "Bob"});
         },
         [](PopupViewManager& p) { p.RemoveBuddyRequestPopup("12"); },
         {"Buddy_Request"},
         "Buddy_Request",
         false},
        {"the last challenge of that sender",
         [](PopupFixture& f) {
             f.Open(W::PvPGameRequest, WindowState::Null, {"p", "o", "aaid-1", "7"});
             f.Open(W::Leaderboard);
             // This request takes over and pushes the first one above Leaderboard in the stack, so
             // a Close would bring the first request back. A removal instead makes the last held
             // popup current, here Leaderboard.
             f.Open(W::PvPGameRequest, WindowState::Null, {"p", "o", "aaid-2", "7"});
         },
         [](PopupViewManager& p) { p.RemovePvpRequestPopup("7"); },
         {"PvPGameRequest", "Leaderboard"},
         "Leaderboard",
         false},
        {"no match changes nothing",
         [](PopupFixture& f) { f.Open(W::DailyBonus); },
         [](PopupViewManager& p) {
             // Four removals in a row find nothing to remove. They must neither change the current
             // popup nor raise a false event, as the cashier removal does when a buy-in is open.
             p.RemoveBuddyRequestPopup("1");
             p.RemovePvpRequestPopup("1");
             p.CloseTableCashier();
             p.RemovePopupFromStackFromType(W::News);
         },
         {"DailyBonus"},
         "DailyBonus",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        popups->ClearGamePopupsList();
        popups->ClearPopupStack();
        popups->openedGamePopup.Reset();
        Frames();
        c.open(*this);
        // Opening raises events too; they are dropped here so that only those of the removal are
        // judged.
        showPopupRaised.clear();
        c.remove(*popups);
        Frames();
        EXPECT_EQ(Held(), c.held);
        EXPECT_EQ(Current(), c.current);
        EXPECT_EQ(!showPopupRaised.empty() && !showPopupRaised.back(), c.showPopupFalse);
    }
}

TEST_F(PopupViewManagerTest, TheRemainingRequestKeepsItsSender) {
    Open(W::PvPGameRequest, WindowState::Null, {"p", "o", "aaid-1", "7"});
    Open(W::PvPGameRequest, WindowState::Null, {"p", "o", "aaid-2", "7"});
    // Both requests match "7". The later one is removed, and the aaid below tells which of the two
    // equally named popups is left.
    popups->RemovePvpRequestPopup("7");
    Frames();
    ASSERT_EQ(popups->gamePopUpHolder.size(), 1u);
    EXPECT_EQ(popups->gamePopUpHolder[0]->GetComponent<PvpGameRequestPopUp>()->aaid, "aaid-1");
}

// The game-server login removes a shown ConnectionError while other popups wait behind it.
TEST_F(PopupViewManagerTest, RemovingTheShownPopupShowsTheNewCurrentOne) {
    Open(W::ConnectionError);
    Open(W::DailyBonus);  // waits
    showPopupRaised.clear();
    popups->RemovePopupFromStackFromType(W::ConnectionError);
    Frames();
    EXPECT_EQ(Current(), "DailyBonus");
    EXPECT_THAT(Shown(), ElementsAre("DailyBonus"));
    // A Close that brings a popup back raises no event, but a removal that does so raises true.
    EXPECT_THAT(showPopupRaised, ElementsAre(true));
    EXPECT_THAT(SoundsPlayed(), ElementsAre("Alert")) << "it comes back without a sound";

    // The popup brought back has to count as the opened one; otherwise this waiting kind would be
    // shown over it.
    Open(W::Leaderboard);  // waits behind the one now shown
    EXPECT_THAT(Shown(), ElementsAre("DailyBonus"));
    Close();
    EXPECT_THAT(Shown(), ElementsAre("Leaderboard"));
}

TEST_F(PopupViewManagerTest, RemovingAPopupHiddenForTheTurnKeepsTheScreenClear) {
    Open(W::DailyBonus);
    Open(W::Leaderboard);  // waits
    popups->HideGamePopup();
    // The removal makes Leaderboard current but must not activate it, since the hide for the turn
    // still holds.
    popups->RemovePopupFromStackFromType(W::DailyBonus);
    Frames();
    EXPECT_EQ(Current(), "Leaderboard");
    EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(PopupViewManagerTest, ContainPopupMatchesByPartOfTheName) {
    Open(W::SitInSitnGo);
    // The name asked for only has to be part of a held name: "SitIn" is found in "SitInSitnGo",
    // and further down "LoginError" in "FbLoginError". A caller cannot tell such kinds apart by
    // this call.
    EXPECT_TRUE(popups->ContainPopup(W::SitIn));
    EXPECT_TRUE(popups->ContainPopup(W::SitInSitnGo));
    EXPECT_FALSE(popups->ContainPopup(W::Leaderboard));
    Open(W::FbLoginError, WindowState::Null, {"cause"});
    EXPECT_TRUE(popups->ContainPopup(W::LoginError));
}

TEST_F(PopupViewManagerTest, AfterAClearAClosingShowsNothingThatWasDestroyed) {
    Open(W::DailyBonus);
    Open(W::ViewMessage, WindowState::Null, {"x"});
    Open(W::Leaderboard);
    popups->ClearGamePopupsList();
    // No frame runs between the two calls, so the closing meets popups that were cleared a moment
    // ago and has to pass over them.
    popups->CloseNotPopUps();  // in the same frame, as the lobby builder does
    Frames();
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_THAT(popups->openedType, IsEmpty());
    EXPECT_THAT(Stack(), IsEmpty());
}

TEST_F(PopupViewManagerTest, APauseEmptiesTheStackAndSleepDestroysTheHeldPopups) {
    Open(W::DailyBonus);
    Open(W::Leaderboard);
    popups->ClearPopupStack();
    // Clearing the stack only forgets the order of return; the popups themselves are still held
    // until the sleep event destroys them.
    EXPECT_THAT(Held(), ElementsAre("DailyBonus", "Leaderboard"));
    Bus().SendOnSleep(true);
    Frames();
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_THAT(Held(), IsEmpty());
}

TEST_F(PopupViewManagerTest, ASleepForTheSocialSignInKeepsThePopupsOnce) {
    Open(W::DailyBonus);
    Open(W::Leaderboard);
    popups->ClearPopupStack();
    // Spares the popups for one sleep. The event resets the flag, so the second sleep below
    // destroys them as usual.
    application->loginAndPost = true;
    Bus().SendOnSleep(true);
    Frames();
    EXPECT_FALSE(application->loginAndPost);
    EXPECT_THAT(Held(), ElementsAre("DailyBonus", "Leaderboard"));
    Close();  // the stack no longer knows Leaderboard: it stays hidden
    EXPECT_THAT(Shown(), IsEmpty());
    Bus().SendOnSleep(false);
    Bus().SendOnSleep(true);
    Frames();
    EXPECT_THAT(Held(), IsEmpty());
}

TEST_F(PopupViewManagerTest, AServerRebootClearsAndOpensDisconnect) {
    Open(W::DailyBonus);
    Open(W::Leaderboard);
    Bus().SendOnServerReboot();
    Frames();
    // Disconnect is a waiting kind. It can only be visible here because the popups before it were
    // cleared first; otherwise it would stand behind DailyBonus.
    EXPECT_THAT(Shown(), ElementsAre("Disconnect"));
}

TEST_F(PopupViewManagerTest, TheManagerListensFromItsStartUntilItIsDestroyed) {
    EventManager& bus = Bus();
    auto counts = [&] {
        return std::vector<std::size_t>{bus.PlayTurnEvent.Count(), bus.OnPlayState.Count(),
                                        bus.OnAnnouncement.Count(), bus.OnSleep.Count(),
                                        bus.OnServerReboot.Count()};
    };
    // Exactly one listener for each event: none would mean a missed registration, two would make
    // the manager react twice.
    EXPECT_EQ(counts(), std::vector<std::size_t>(5, 1));
    EXPECT_NO_THROW(bus.SendPlayTurnEvent(7));
    world.DestroyImmediate(popups->gameObject());
    // The listeners must be gone as soon as the manager is, or a later event would reach a
    // destroyed object.
    EXPECT_EQ(counts(), std::vector<std::size_t>(5, 0));
}

TEST_F(PopupViewManagerTest, ViewOnlyDropsTheHeldPopupsThatAreGone) {
    Open(W::DailyBonus);
    Open(W::Leaderboard);
    world.DestroyImmediate(*popups->GetOpenedPopup());
    // Copied after the popup was destroyed, so the comparison below shows what View itself does to
    // the requested names.
    const std::vector<std::string> requested = popups->openedType;
    popups->View(W::News, WindowState::Null, {"pic.png", "link"});
    Frames();
    EXPECT_THAT(Held(), ElementsAre("Leaderboard"));
    EXPECT_EQ(popups->openedType, requested) << "nothing is requested";
    // Leaderboard is still held but stays hidden, because View tidies the list without bringing
    // anything back.
    EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(PopupViewManagerTest, AnAnnouncementOpensAMessage) {
    Bus().SendAnnouncementEvent("Tournament at 8");
    Frames();
    ASSERT_EQ(Current(), "ViewMessage");
    EXPECT_THAT(popups->GetOpenedPopup()->GetComponent<RecordedData>()->given,
                ElementsAre("Tournament at 8"));
    popups->ClosePopup();
    Frames();
    // Far longer than a message may be, so that the cut to kMaxDescriptionLetters shows in the
    // data handed over.
    Bus().SendAnnouncementEvent(std::string(100'000, 'A'));
    Frames();
    ASSERT_EQ(Current(), "ViewMessage");
    EXPECT_THAT(popups->GetOpenedPopup()->GetComponent<RecordedData>()->given,
                ElementsAre(std::string(kMaxDescriptionLetters, 'A')))
        << "a message's length at most";
}

TEST_F(PopupViewManagerTest, TheWinnerStepShowsTheHiddenPopupAgainThreeSecondsLater) {
    Open(W::DailyBonus);
    popups->HideGamePopup();
    Bus().SendPlayStep(PlayStep::Winner);
    world.AdvanceSeconds(2.9);
    EXPECT_THAT(Shown(), IsEmpty());
    // Brings the total to 3.1 seconds, just past the three-second delay; at 2.9 the popup was
    // still hidden.
    world.AdvanceSeconds(0.2);
    EXPECT_THAT(Shown(), ElementsAre("DailyBonus"));
}

TEST_F(PopupViewManagerTest, ARequestHidesTheMenuUnlessItsSettingsAreOpen) {
    engine::GameObject& menuObject = world.CreateObject("Menu");
    engine::GameObject& background = world.CreateObject("MenuBackground", &menuObject);
    auto& menu = menuObject.AddComponent<MenuButtonController>();
    menu.background = &background;
    menu.isActive = true;
    // The menu is checked without running a frame, so hiding it is part of the request itself and
    // does not wait for the placement.
    popups->OpenPopup(W::Leaderboard);
    EXPECT_TRUE(background.activeSelf());
    menu.isActive = false;
    popups->OpenPopup(W::Leaderboard);
    EXPECT_FALSE(background.activeSelf());
}

TEST_F(PopupViewManagerTest, AKindWithoutLayoutPlacesNothingAndKeepsItsName) {
    std::filesystem::remove(engine::ui::LayoutLibrary::Instance().root() /
                            "CasinoTandrel/Layouts/PopUp/News.json");
    Open(W::News, WindowState::Null, {"pic.png", "action/buy"});
    EXPECT_THAT(Shown(), IsEmpty());
    // Unlike a request refused at a table, one that fails for want of a layout leaves its name in
    // the list. No event is raised, since nothing was placed.
    EXPECT_THAT(popups->openedType, ElementsAre("News"));
    EXPECT_THAT(showPopupRaised, IsEmpty());
}

}  // namespace
}  // namespace popups_test
