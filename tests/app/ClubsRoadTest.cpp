// The clubs over loopback against the development server: the guest opens the club start page
// from the in-game menu's club entry, creates a club with a badge and sees its start page,
// leaves it, finds it by search and joins it again, sees himself in its members, leaves from the
// manager; a refused join of a seeded club tells him so, and the next try joins it, where he
// sees its creator, its leader and its members by their colours, page by page. With a second
// player of his own device: he finds the guest's new club by search and joins it, both show in
// the guest's members list, and once he has left the list shows the guest alone; the guest finds
// and joins the second player's club, sees him as its creator, and leaves it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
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
#include "support/OtherPlayer.h"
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
    // Opens the club start page from the in-game menu's club entry; false when it does not show
    // the page of a player in no club.
    bool OpenStartPage() {
        return lobby::RunGameMenuEntry(lobby::MenuButtonIdent::CreateClub, world, nullptr) &&
               RunUntil([&] { return StartPage(false) != nullptr; });
    }
    // Creates the club from the start page with the badge of the first page's slot, and waits for
    // its start page.
    bool CreateClub(const std::string& name, std::size_t badge) {
        StartPage(false)->OpenCreateClub();
        if (!RunUntil([&] {
                auto* window = Shown<CreateClubWindow>();
                return window && window->images().size() == 6 && !window->carousel->isMoving();
            }))
            return false;
        CreateClubWindow* create = Shown<CreateClubWindow>();
        create->clubName->SetText(name);
        create->carousel->PanelAt(FramePosition::Center)
            ->Slots()[badge]
            ->GetComponent<engine::ui::Toggle>()
            ->SetIsOn(true);
        create->createButton_OnClick();
        return RunUntil([&] { return StartPage(true) && StartPage(true)->clubName->text == name; });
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

    ASSERT_TRUE(OpenStartPage()) << log.All();

    // Create "Night Owls" with the second badge.
    ASSERT_TRUE(CreateClub("Night Owls", 1)) << log.All();
    EXPECT_EQ(DirectoryHolder::Instance()->userData->club->pic, "badge2.png");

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

    ASSERT_TRUE(OpenStartPage()) << log.All();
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

// The club that the search for its name finds first, from the other player's client: its
// record, or null.
nlohmann::json FoundBy(const testsupport::OtherPlayer& player, const std::string& search) {
    const auto page = nlohmann::json::parse(
        player.AccountGet("/api/v1/clubs/", "page=1&perPage=4&q=" + search).body, nullptr, false);
    return page.is_object() && page.contains("list") && !page["list"].empty() ? page["list"][0]
                                                                              : nlohmann::json();
}

bool Succeeded(const testsupport::HookReply& reply) {
    const auto body = nlohmann::json::parse(reply.body, nullptr, false);
    return body.is_object() && body.value("success", false);
}

TEST_F(ClubsRoadTest, ASecondPlayerFindsTheNewClubJoinsAndLeavesAndTheMembersListFollows) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    testsupport::OtherPlayer bob(server.Port(), "device-of-bob");
    ASSERT_TRUE(bob.Ready());
    ASSERT_TRUE(OpenStartPage()) << log.All();
    ASSERT_TRUE(CreateClub("Night Owls", 1)) << log.All();

    const nlohmann::json club = FoundBy(bob, "night");
    ASSERT_TRUE(club.is_object());
    EXPECT_EQ(club["name"], "Night Owls");
    EXPECT_EQ(club["user_id"], "5001");
    ASSERT_TRUE(
        Succeeded(bob.AccountPost("/api/v1/clubs/" + club["id"].get<std::string>() + "/join")));

    // The guest is his own colour, though he also created the club; the other player an
    // ordinary member.
    ProClubViewMembers* members = OpenMembers("Night Owls");
    ASSERT_TRUE(members) << log.All();
    const std::vector<std::string> both = {"Guest 1001 red", "Guest 2001 yellow"};
    ASSERT_TRUE(RunUntil([&] { return Members(*members) == both; })) << log.All();
    EXPECT_EQ(Shown<ProClubManagerController>()->details->clubMembers->text, "2");

    ASSERT_TRUE(
        Succeeded(bob.AccountPost("/api/v1/clubs/" + club["id"].get<std::string>() + "/leave")));
    PopupViewManager::Instance()->ClosePopup();
    ASSERT_TRUE(RunUntil([&] { return StartPage(true) && Opened() == "ProClubManager_StartPage"; }))
        << log.All();
    members = OpenMembers("Night Owls");
    ASSERT_TRUE(members) << log.All();
    ASSERT_TRUE(RunUntil([&] {
        return Members(*members) == std::vector<std::string>{"Guest 1001 red"};
    })) << log.All();
    EXPECT_EQ(Shown<ProClubManagerController>()->details->clubMembers->text, "1");
}

TEST_F(ClubsRoadTest, TheGuestFindsAnotherPlayersClubSeesHimAsItsCreatorAndLeavesIt) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    testsupport::OtherPlayer bob(server.Port(), "device-of-bob");
    ASSERT_TRUE(bob.Ready());
    ASSERT_TRUE(
        Succeeded(bob.AccountPost("/api/v1/clubs/create", "name=Blue%20Moon&pic=badge3.png")));

    ASSERT_TRUE(OpenStartPage()) << log.All();
    ASSERT_TRUE(FindAndTap("moon", "Blue Moon")) << log.All();
    ASSERT_TRUE(RunUntil([&] {
        return StartPage(true) && StartPage(true)->clubName->text == "Blue Moon";
    })) << log.All();
    ProClubViewMembers* members = OpenMembers("Blue Moon");
    ASSERT_TRUE(members) << log.All();
    const std::vector<std::string> both = {"Guest 2001 blue", "Guest 1001 red"};
    ASSERT_TRUE(RunUntil([&] { return Members(*members) == both; })) << log.All();

    Shown<ProClubManagerController>()->buttons[2]->Click();
    Shown<ProClubManagerController>()->Leave();
    ASSERT_TRUE(RunUntil([&] {
        return StartPage(false) && Opened() == "ProClubManager_StartPage";
    })) << log.All();
    const nlohmann::json club = FoundBy(bob, "moon");
    ASSERT_TRUE(club.is_object());
    EXPECT_EQ(club["users"], "1");
}

}  // namespace
