// The clubs in a real window, with the mouse and the keyboard: from the lobby the guest opens the
// menu's club entry, finds a club by typing its name, joins it with a tap on its tile, opens the
// club manager from the emblem and its members tab. What the window shows is saved as a picture.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "WindowRoad.h"
#include "lobby/RoomsViewManager.h"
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

}  // namespace
