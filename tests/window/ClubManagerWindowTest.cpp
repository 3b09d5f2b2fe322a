// The clubs in a real window, with the mouse and the keyboard: from the lobby the guest opens the
// menu's club entry, finds a club by typing its name, joins it with a tap on its tile, opens the
// club manager from the emblem and its members tab; a club he creates with a long name shows it
// whole. What the window shows is saved as pictures.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "WindowRoad.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/RoomsViewManager.h"
#include "social/ClubCreate.h"
#include "social/ClubFind.h"
#include "social/ClubManager.h"
#include "social/ClubStartPage.h"
#include "ui/PopupViewManager.h"
#include "ui/screens/MenuButtonController.h"

namespace {

class ClubManagerWindowTest : public WindowRoadTest {
  protected:
    ClubManagerWindowTest() : WindowRoadTest("Poker club manager test") {}

    engine::GameObject& At(const std::string& path) const {
        engine::GameObject* object = world.Find(path.substr(0, path.find('/')));
        for (std::size_t from = path.find('/'); object && from != std::string::npos;) {
            const std::size_t next = path.find('/', from + 1);
            object = object->FindChild(path.substr(from + 1, next - from - 1));
            from = next;
        }
        if (!object) throw std::runtime_error("no object at " + path);
        return *object;
    }
    // An object below the shown component's object.
    template <class T>
    engine::GameObject& In(const std::string& path) const {
        T* shown = nullptr;
        for (T* found : world.FindObjectsOfType<T>())
            if (found->gameObject().activeInHierarchy()) shown = found;
        if (!shown) throw std::runtime_error("nothing shown");
        engine::GameObject* object = &shown->gameObject();
        std::size_t from = 0;
        while (object) {
            const std::size_t next = path.find('/', from);
            object = object->FindChild(path.substr(from, next - from));
            if (next == std::string::npos) break;
            from = next + 1;
        }
        if (!object) throw std::runtime_error("no object at " + path);
        return *object;
    }
    template <class T>
    T* Shown() const {
        for (T* found : world.FindObjectsOfType<T>())
            if (found->gameObject().activeInHierarchy()) return found;
        return nullptr;
    }
    static std::string Opened() {
        const engine::GameObject* popup = PopupViewManager::Instance()->GetOpenedPopup();
        return popup ? popup->name() : std::string();
    }
};

TEST_F(ClubManagerWindowTest, TheGuestFindsAClubJoinsItAndOpensItsMembers) {
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_TRUE(Click(At("StartScreen/Buttons/TexasHoldem")));
    ASSERT_TRUE(RunUntil([] {
        const auto* list = lobby::RoomsViewManager::Instance();
        return list && !list->ShownRows().empty();
    })) << log.All();

    // MENU, more, CREATE CLUB: the start page of a player in no club.
    ASSERT_TRUE(Click(At("Lobby/TopBar/Menu")));
    ASSERT_TRUE(RunUntil([] {
        return MenuButtonController::Instance() && MenuButtonController::Instance()->isActive;
    })) << log.All();
    ASSERT_TRUE(Click(At("MenuPanel/Panel/More")));
    ASSERT_TRUE(RunUntil([&] { return At("MenuPanel/Panel/GameMenu").activeInHierarchy(); }));
    ASSERT_TRUE(Click(At("MenuPanel/Panel/GameMenu/CreateClub")));
    ASSERT_TRUE(RunUntil([&] {
        auto* page = Shown<ClubStartPage>();
        return page && page->withoutClubState->activeSelf();
    })) << log.All();
    world.RunFrames(3);

    // FIND CLUB, the name typed in the search field, a tap on the one tile found.
    ASSERT_TRUE(Click(In<ClubStartPage>("Panel/WithoutClub/Find")));
    ASSERT_TRUE(RunUntil([] { return Opened() == "ProClubManager_FindClub"; })) << log.All();
    world.RunFrames(3);
    ASSERT_TRUE(Click(In<JoinClubWindow>("Panel/Search")));
    world.RunFrames(3);
    ASSERT_TRUE(WindowTool("windowactivate --sync %1 type --delay 30 aces"));
    ASSERT_TRUE(RunUntil([&] {
        auto* window = Shown<JoinClubWindow>();
        if (!window || window->carousel->isMoving()) return false;
        auto* centre = window->carousel->PanelAt(FramePosition::Center);
        return centre->Slots()[0]->activeSelf() && !centre->Slots()[1]->activeSelf() &&
               centre->Slots()[0]->GetComponent<ClubFrame>()->Name->text == "Aces High";
    })) << log.All();
    world.RunFrames(3);
    ASSERT_TRUE(Click(*Shown<JoinClubWindow>()->carousel->PanelAt(FramePosition::Center)->Slots()[0]));
    ASSERT_TRUE(RunUntil([&] {
        auto* page = Shown<ClubStartPage>();
        return page && page->inClubState->activeSelf() && page->clubName->text == "Aces High";
    })) << log.All();
    world.RunFrames(3);

    // The emblem opens the manager; its members tab shows the club's members by role.
    ASSERT_TRUE(Click(In<ClubStartPage>("Panel/InClub/Emblem")));
    ASSERT_TRUE(RunUntil([&] {
        auto* manager = Shown<ProClubManagerController>();
        return manager && manager->details->clubName->text == "Aces High";
    })) << log.All();
    world.RunFrames(3);
    ASSERT_TRUE(Click(In<ProClubManagerController>("Panel/Tabs/Members")));
    ASSERT_TRUE(RunUntil([&] {
        auto* list = Shown<ProClubViewMembers>();
        if (!list || list->carousel->isMoving()) return false;
        auto* centre = list->carousel->PanelAt(FramePosition::Center);
        return centre && centre->Slots()[3]->activeSelf() &&
               centre->Slots()[0]->GetComponent<ClubMemberFrame>()->bluBg->activeSelf();
    })) << log.All();
    world.RunFrames(10);
    EXPECT_TRUE(SavePicture("club-manager.png"));

    ASSERT_TRUE(Click(In<ProClubManagerController>("Panel/Close")));
    EXPECT_TRUE(RunUntil([&] { return Shown<ProClubManagerController>() == nullptr; })) << log.All();
}

// A club's name of 64 letters shows whole where the club is named: on the start page once it is
// created, as the manager's title and on its details tab.
TEST_F(ClubManagerWindowTest, TheGuestCreatesAClubWithALongNameAndSeesItWhole) {
    ASSERT_TRUE(OpenTheTexasLobby()) << log.All();
    ASSERT_TRUE(Click(At("Lobby/TopBar/Menu")));
    ASSERT_TRUE(RunUntil([] {
        return MenuButtonController::Instance() && MenuButtonController::Instance()->isActive;
    })) << log.All();
    ASSERT_TRUE(Click(At("MenuPanel/Panel/More")));
    ASSERT_TRUE(RunUntil([&] { return At("MenuPanel/Panel/GameMenu").activeInHierarchy(); }));
    ASSERT_TRUE(Click(At("MenuPanel/Panel/GameMenu/CreateClub")));
    ASSERT_TRUE(RunUntil([&] {
        auto* page = Shown<ClubStartPage>();
        return page && page->withoutClubState->activeSelf();
    })) << log.All();
    world.RunFrames(3);

    // CREATE CLUB, the name typed, the first badge of the page in view and CREATE.
    const std::string name = "The Night Owls of the Long Table and the Last Card of the Rivers";
    ASSERT_EQ(name.size(), 64u);
    ASSERT_TRUE(Click(In<ClubStartPage>("Panel/WithoutClub/Create")));
    ASSERT_TRUE(RunUntil([] { return Opened() == "ProClubManager_CreateClub"; })) << log.All();
    CreateClubWindow* window = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        window = Shown<CreateClubWindow>();
        if (!window || window->carousel->isMoving()) return false;
        auto* centre = window->carousel->PanelAt(FramePosition::Center);
        return centre && centre->Slots()[0]->activeSelf();
    })) << log.All();
    world.RunFrames(3);
    ASSERT_TRUE(Click(In<CreateClubWindow>("Panel/Name")));
    world.RunFrames(3);
    ASSERT_TRUE(WindowTool("type --window %1 '" + name + "'"));
    ASSERT_TRUE(RunUntil([&] { return window->clubName->text() == name; })) << log.All();
    ASSERT_TRUE(Click(*window->carousel->PanelAt(FramePosition::Center)->Slots()[0]));
    ASSERT_TRUE(RunUntil([&] { return !window->clubPic().empty(); })) << log.All();
    ASSERT_TRUE(Click(In<CreateClubWindow>("Panel/Create")));

    // Every letter of the name is laid out in the label's rectangle.
    const auto whole = [&](const engine::ui::Text& label) {
        std::string shown;
        for (const engine::ui::TextLine& line : label.Layout().lines)
            for (const engine::ui::TextRun& run : line.runs) shown += run.text;
        std::string letters = name;
        std::erase(letters, ' ');
        std::erase(shown, ' ');
        return shown == letters;
    };
    ASSERT_TRUE(RunUntil([&] {
        auto* page = Shown<ClubStartPage>();
        return page && page->inClubState->activeSelf() && page->clubName->text == name;
    })) << log.All();
    world.RunFrames(3);
    EXPECT_TRUE(whole(*Shown<ClubStartPage>()->clubName)) << "the start page cuts the name";
    EXPECT_TRUE(SavePicture("club-start-long-name.png"));

    ASSERT_TRUE(Click(In<ClubStartPage>("Panel/InClub/Emblem")));
    ASSERT_TRUE(RunUntil([&] {
        auto* manager = Shown<ProClubManagerController>();
        return manager && manager->details->clubName->text == name;
    })) << log.All();
    world.RunFrames(3);
    const ProClubDetails& details = *Shown<ProClubManagerController>()->details;
    EXPECT_TRUE(whole(*details.header)) << "the manager's title cuts the name";
    EXPECT_TRUE(whole(*details.clubName)) << "the details tab cuts the name";
}

}  // namespace
