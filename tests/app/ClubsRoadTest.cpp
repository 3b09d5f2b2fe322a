// The clubs over loopback against the development server: the guest opens the club start page
// from the in-game menu's club entry, creates a club with a badge and sees its start page,
// leaves it, finds it by search and joins it again, sees himself in its members, leaves from the
// manager; a refused join of a seeded club tells him so, and the next try joins it, where he
// sees its creator, its leader and its members by their colours, page by page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/holders/DirectoryHolder.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lobby/MenuEntries.h"
#include "social/ClubCreate.h"
#include "social/ClubFind.h"
#include "social/ClubManager.h"
#include "social/ClubStartPage.h"
#include "support/ClientRoad.h"
#include "ui/PopupViewManager.h"

namespace {

class ClubsRoadTest : public testsupport::ClientRoadTest {
  protected:
    static std::string Opened() {
        const engine::GameObject* popup = PopupViewManager::Instance()->GetOpenedPopup();
        return popup && popup->activeInHierarchy() ? popup->name() : std::string();
    }
    template <class T>
    T* Shown() const {
        for (T* found : world.FindObjectsOfType<T>())
            if (found->gameObject().activeInHierarchy()) return found;
        return nullptr;
    }
    // The start page that is up, in the club (or out of one) as asked.
    ClubStartPage* StartPage(bool inClub) const {
        ClubStartPage* page = Shown<ClubStartPage>();
        return page && page->inClubState->activeSelf() == inClub &&
                       page->withoutClubState->activeSelf() == !inClub
                   ? page
                   : nullptr;
    }
    static std::vector<std::string> Tiles(const JoinClubWindow& window) {
        std::vector<std::string> names;
        for (const auto& slot : window.carousel->PanelAt(FramePosition::Center)->Slots())
            if (slot->activeSelf()) names.push_back(slot->GetComponent<ClubFrame>()->Name->text);
        return names;
    }
    // The centre panel's members, each "name colour".
    static std::vector<std::string> Members(const ProClubViewMembers& list) {
        std::vector<std::string> out;
        for (const auto& slot : list.carousel->PanelAt(FramePosition::Center)->Slots()) {
            if (!slot->activeSelf()) continue;
            const auto* frame = slot->GetComponent<ClubMemberFrame>();
            const char* colour = frame->redBg->activeSelf()     ? "red"
                                 : frame->bluBg->activeSelf()   ? "blue"
                                 : frame->greenBg->activeSelf() ? "green"
                                                                : "yellow";
            out.push_back(frame->memberName->text + " " + colour);
        }
        return out;
    }
    // Finds the club by its name from the start page and taps its tile.
    bool FindAndTap(const std::string& search, const std::string& name) {
        StartPage(false)->OpenFindClub();
        if (!RunUntil([&] { return Shown<JoinClubWindow>() && Opened() == "ProClubManager_FindClub"; }))
            return false;
        JoinClubWindow* window = Shown<JoinClubWindow>();
        window->search->SetText(search);
        if (!RunUntil([&] { return Tiles(*window) == std::vector<std::string>{name}; }))
            return false;
        window->carousel->PanelAt(FramePosition::Center)->Slots()[0]->GetComponent<ClubFrame>()->Click();
        return true;
    }
    // Opens the manager from the start page's emblem and its members tab.
    ProClubViewMembers* OpenMembers(const std::string& club) {
        StartPage(true)->ShowProClubManager();
        if (!RunUntil([&] {
                auto* manager = Shown<ProClubManagerController>();
                return manager && manager->details->clubName->text == club;
            }))
            return nullptr;
        Shown<ProClubManagerController>()->buttons[1]->Click();
        ProClubViewMembers* list = nullptr;
        RunUntil([&] { return (list = Shown<ProClubViewMembers>()) != nullptr; });
        return list;
    }
};

TEST_F(ClubsRoadTest, CreateLeaveFindJoinSeeTheMembersAndLeaveAgain) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();

    ASSERT_TRUE(lobby::RunGameMenuEntry(lobby::MenuButtonIdent::CreateClub, world, nullptr));
    ASSERT_TRUE(RunUntil([&] { return StartPage(false) != nullptr; })) << log.All();

    // Create "Night Owls" with the second badge.
    StartPage(false)->OpenCreateClub();
    ASSERT_TRUE(RunUntil([&] {
        auto* window = Shown<CreateClubWindow>();
        return window && window->images().size() == 6 && !window->carousel->isMoving();
    })) << log.All();
    CreateClubWindow* create = Shown<CreateClubWindow>();
    create->clubName->SetText("Night Owls");
    create->carousel->PanelAt(FramePosition::Center)->Slots()[1]
        ->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
    EXPECT_EQ(create->clubPic(), "badge2.png");
    create->createButton_OnClick();
    ASSERT_TRUE(RunUntil([&] {
        return StartPage(true) && StartPage(true)->clubName->text == "Night Owls";
    })) << log.All();

    // Leave from the start page, find it by its name and join it again.
    StartPage(true)->Leave();
    ASSERT_TRUE(RunUntil([&] { return StartPage(false) != nullptr; })) << log.All();
    ASSERT_TRUE(RunUntil([] { return !DirectoryHolder::Instance()->userData->club; }));
    ASSERT_TRUE(FindAndTap("night", "Night Owls")) << log.All();
    ASSERT_TRUE(RunUntil([&] {
        return StartPage(true) && StartPage(true)->clubName->text == "Night Owls";
    })) << log.All();
    ProClubViewMembers* members = OpenMembers("Night Owls");
    ASSERT_TRUE(members) << log.All();
    ASSERT_TRUE(RunUntil([&] { return Members(*members) == std::vector<std::string>{"Guest 1001 red"}; }))
        << log.All();

    // Leave from the manager's leave tab: a fresh start page without a club.
    Shown<ProClubManagerController>()->buttons[2]->Click();
    Shown<ProClubManagerController>()->Leave();
    ASSERT_TRUE(RunUntil([&] { return StartPage(false) && Opened() == "ProClubManager_StartPage"; }))
        << log.All();
}

TEST_F(ClubsRoadTest, ARefusedJoinIsToldAndTheNextJoinShowsTheClubsMembersByRole) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_EQ(Hook("/__control/answer?path=/api/v1/clubs/11/join&times=1&fixture=clubs/refused"), 200);

    ASSERT_TRUE(lobby::RunGameMenuEntry(lobby::MenuButtonIdent::CreateClub, world, nullptr));
    ASSERT_TRUE(RunUntil([&] { return StartPage(false) != nullptr; })) << log.All();
    ASSERT_TRUE(FindAndTap("aces", "Aces High")) << log.All();
    ASSERT_TRUE(RunUntil([] { return Opened() == "ViewMessage"; })) << log.All();
    const engine::GameObject* message = PopupViewManager::Instance()->GetOpenedPopup();
    EXPECT_EQ(message->FindChild("Panel")->FindChild("Message")->GetComponent<engine::ui::Text>()->text,
              "You could not join this club");
    PopupViewManager::Instance()->ClosePopup();
    ASSERT_TRUE(RunUntil([] { return Opened() == "ProClubManager_FindClub"; })) << log.All();
    JoinClubWindow* window = Shown<JoinClubWindow>();
    ASSERT_TRUE(window);
    ASSERT_TRUE(RunUntil([&] { return !window->Joining(); }));
    window->carousel->PanelAt(FramePosition::Center)->Slots()[0]->GetComponent<ClubFrame>()->Click();
    ASSERT_TRUE(RunUntil([&] {
        return StartPage(true) && StartPage(true)->clubName->text == "Aces High";
    })) << log.All();

    ProClubViewMembers* members = OpenMembers("Aces High");
    ASSERT_TRUE(members) << log.All();
    const std::vector<std::string> firstPage = {"Maria Lopez blue", "Tom Baker green",
                                                engine::ui::EscapeRichText("Ann <b>Lee</b>") + " yellow",
                                                "Ivo Petrov yellow"};
    ASSERT_TRUE(RunUntil([&] { return Members(*members) == firstPage; })) << log.All();
    members->RightClick();
    ASSERT_TRUE(RunUntil([&] {
        return !members->carousel->isMoving() &&
               Members(*members) == std::vector<std::string>{"Guest 1001 red"};
    })) << log.All();
}

}  // namespace
