// The menu over another player's seat: which entries it offers, what each action asks of the
// account server and how the replies keep the own lists, and how a touch closes it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "TableFixture.h"
#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/ui/Input.h"
#include "engine/ui/UiSystem.h"
#include "table/RoomButtonsController.h"
#include "table/UserMenuController.h"
#include "table/UserViewController.h"
#include "ui/ApplicationFlags.h"
#include "ui/ErrorHandler.h"
#include "ui/PopupViewManager.h"

namespace table_test {
namespace {

constexpr int kTarget = 7;

// The application controller's flags at a running table: messages go to the dealer chat.
struct AtTheTable final : engine::Component, ApplicationFlags {
    AtTheTable() { WindowState = ::WindowState::Room; }
};

// The own player and a target seated; the popup manager and the error mapping of the main
// scene; the dealer chat lines (where messages go at the table) recorded.
struct SeatMenu : ::testing::Test {
    SeatMenu() {
        room.Build(6,
                   {ShippedRoom::Player(ShippedRoom::kOwnId, 0), ShippedRoom::Player(kTarget, 3)});
        DirectoryHolder::Instance()->userData = UseData{};
        Provider::Instance()->EventManager()->OnSendChatMsg.Add(
            [this](const EventManager&, const ChatData& line) { chat.push_back(line.text); });
        seat = room.manager->GetController(kTarget);
        menu = seat->userMenu->GetComponent<UserMenuController>();
    }

    UseData& Lists() const { return *DirectoryHolder::Instance()->userData; }
    bool Shown(const engine::Ref<engine::GameObject>& entry) const {
        return entry && entry->activeSelf();
    }
    // The entries shown, in the order gift, profile, add, remove, block, unblock.
    std::string Entries() const {
        std::string shown;
        for (const auto* entry :
             {&menu->sendGiftButton, &menu->openProfileButton, &menu->addToBuddyButton,
              &menu->removeFromBuddyButton, &menu->blockInChat, &menu->unBlockInChat})
            shown += Shown(*entry) ? '1' : '0';
        return shown;
    }
    // The requests sent to that path (the address before its query), in order.
    std::vector<engine::FakeHttpClient::SentRequest> Requests(const std::string& path) const {
        std::vector<engine::FakeHttpClient::SentRequest> found;
        for (const auto& sent : room.http.Sent()) {
            const std::string url = sent.request.url.substr(0, sent.request.url.find('?'));
            if (url.size() >= path.size() &&
                url.compare(url.size() - path.size(), path.size(), path) == 0)
                found.push_back(sent);
        }
        return found;
    }
    // Answers the newest request to that path with the body; gives its form fields.
    std::vector<std::pair<std::string, std::string>> Answer(const std::string& path,
                                                            const std::string& body) {
        const auto sent = Requests(path);
        EXPECT_FALSE(sent.empty()) << path;
        if (sent.empty() || !answered.insert(sent.back().id).second) {
            ADD_FAILURE() << "no new request to " << path;
            return {};
        }
        room.http.Reply(sent.back().id, body);
        room.world.RunFrames(1);
        return sent.back().request.form;
    }
    void Tap(engine::ui::Vec2 at) {
        ui.input().QueuePointerDown(at);
        room.world.RunFrames(1);
        ui.input().QueuePointerUp(at);
        room.world.RunFrames(1);
    }
    static engine::ui::Vec2 CentreOf(const engine::GameObject& object) {
        return engine::ui::RectOf(object)->Position();
    }

    ShippedRoom room{[](engine::World& world) {
        engine::GameObject& main = world.CreateObject("Main");
        main.AddComponent<PopupViewManager>();
        main.AddComponent<ErrorHandler>();
        main.AddComponent<AtTheTable>();
    }};
    engine::ui::UiSystem ui{room.world};
    UserViewController* seat = nullptr;
    UserMenuController* menu = nullptr;
    std::vector<std::string> chat;
    std::set<engine::HttpRequestId> answered;
};

TEST_F(SeatMenu, TheEntriesFitTheTargetAndTheOwnLists) {
    struct Case {
        const char* name;
        std::vector<int> buddies;
        std::vector<std::string> ignored;
        const char* entries;  // gift, profile, add, remove, block, unblock
    };
    const Case cases[] = {
        {"no lists", {}, {}, "111010"},
        {"another buddy", {3}, {}, "111010"},
        {"a buddy", {3, kTarget}, {}, "110110"},
        {"chat blocked", {}, {"7"}, "111001"},
        {"a buddy with chat blocked", {kTarget}, {"1", "7"}, "110101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lists().blist = c.buddies;
        Lists().ignored.clear();
        for (const std::string& id : c.ignored) Lists().ignored.push_back(Ignored{id, "", ""});
        menu->SetActiveMenu();
        EXPECT_TRUE(menu->isOpen);
        EXPECT_EQ(Entries(), c.entries);
        EXPECT_FALSE(menu->OpenUserMenuButton->interactable);
        room.world.RunFrame(1);
        menu->gameObject().SetActive(false);
        EXPECT_FALSE(menu->isOpen);
        EXPECT_EQ(Entries(), "000000");
        EXPECT_TRUE(menu->OpenUserMenuButton->interactable);
    }
    // The own seat's menu offers the profile alone.
    UserMenuController* own = room.manager->GetController(ShippedRoom::kOwnId)
                                  ->userMenu->GetComponent<UserMenuController>();
    own->SetActiveMenu();
    EXPECT_TRUE(own->openProfileButton->activeSelf());
    EXPECT_FALSE(own->sendGiftButton->activeSelf() || own->addToBuddyButton->activeSelf() ||
                 own->blockInChat->activeSelf() || own->unBlockInChat->activeSelf());
}

TEST_F(SeatMenu, EachActionAsksTheServerAndItsReplyKeepsTheOwnLists) {
    enum class Act { Add, Remove, Block, Unblock };
    struct Case {
        const char* name;
        Act action;
        const char* path;
        std::vector<std::pair<std::string, std::string>> fields;  // after authToken
        const char* reply;
        std::vector<int> buddies;          // after the reply
        std::vector<std::string> ignored;  // after the reply
        std::vector<std::string> chat;     // dealer chat lines after the reply
    };
    // Before each action the own buddies are 3 and the target, the ignored players 5 and the
    // target, except what the action would add.
    const std::string ok = R"({"success":true,"accepted":1})";
    const std::string refused = R"({"success":false,"code":78})";
    const Case cases[] = {
        {"add buddy",
         Act::Add,
         "/users/request",
         {{"id", "7"}},
         ok.c_str(),
         {3, kTarget},
         {"5", "7"},
         {UserMenuController::kBuddyAdded}},
        {"add buddy refused",
         Act::Add,
         "/users/request",
         {{"id", "7"}},
         refused.c_str(),
         {3},
         {"5", "7"},
         {"This player blocked buddy requests!"}},
        {"add buddy failed", Act::Add, "/users/request", {{"id", "7"}}, "", {3}, {"5", "7"}, {}},
        {"remove buddy",
         Act::Remove,
         "/users/delete",
         {{"id", "7"}},
         ok.c_str(),
         {3},
         {"5", "7"},
         {}},
        {"remove buddy refused",
         Act::Remove,
         "/users/delete",
         {{"id", "7"}},
         R"({"success":false})",
         {3, kTarget},
         {"5", "7"},
         {}},
        {"block chat",
         Act::Block,
         "/users/ignore",
         {{"id", "7"}, {"what", "chat"}},
         ok.c_str(),
         {3, kTarget},
         {"5", "7"},
         {}},
        {"block chat refused",
         Act::Block,
         "/users/ignore",
         {{"id", "7"}, {"what", "chat"}},
         refused.c_str(),
         {3, kTarget},
         {"5"},
         {}},
        {"unblock chat",
         Act::Unblock,
         "/users/forgive",
         {{"id", "7"}, {"what", "chat"}},
         ok.c_str(),
         {3, kTarget},
         {"5"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lists().blist = c.action == Act::Add ? std::vector<int>{3} : std::vector<int>{3, kTarget};
        Lists().ignored = {Ignored{"5", "", ""}};
        if (c.action != Act::Block) Lists().ignored.push_back(Ignored{"7", "", ""});
        chat.clear();
        switch (c.action) {
            case Act::Add:
                menu->AddToBuddy();
                break;
            case Act::Remove:
                menu->RemoveFromBuddy();
                break;
            case Act::Block:
                menu->BlockInChat();
                break;
            case Act::Unblock:
                menu->UnBlockInChat();
                break;
        }
        auto form = Answer(c.path, c.reply);
        ASSERT_FALSE(form.empty());
        EXPECT_EQ(form.front().first, "authToken");
        form.erase(form.begin());
        EXPECT_EQ(form, c.fields);
        EXPECT_EQ(Lists().blist, c.buddies);
        std::vector<std::string> ignored;
        for (const Ignored& entry : Lists().ignored) ignored.push_back(entry.id);
        EXPECT_EQ(ignored, c.ignored);
        EXPECT_EQ(chat, c.chat);
    }
}

TEST_F(SeatMenu, RepliesLandOnThePlayerAskedForEvenWhenTheSeatChangedHands) {
    menu->BlockInChat();
    seat->userId = 8;  // another player took the seat before the reply came
    Answer("/users/ignore", R"({"success":true})");
    ASSERT_EQ(Lists().ignored.size(), 1u);
    EXPECT_EQ(Lists().ignored.front().id, "7");
    seat->userId = kTarget;
    menu->BlockInChat();
    Answer("/users/ignore", R"({"success":true})");  // already in the list: no second entry
    EXPECT_EQ(Lists().ignored.size(), 1u);
}

TEST_F(SeatMenu, TheGiftToggleBlocksOrAllowsAndReloadsTheBlockList) {
    room.manager->blockedUsers = {IgnoredUser{"7", "", "", false, true}};
    const std::size_t blocksBefore = room.Sent("/users/ignore").size();
    menu->SetActiveMenu();
    EXPECT_TRUE(menu->giftBlock->isOn());
    EXPECT_EQ(room.Sent("/users/ignore").size(), blocksBefore);  // showing the state sends nothing

    menu->giftBlock->SetIsOn(false);
    auto form = Answer("/users/forgive", R"({"success":true})");
    EXPECT_EQ(form.back(), (std::pair<std::string, std::string>{"what", "gifts"}));
    Answer("/users/ignored", R"({"success":true,"ignored":[]})");
    EXPECT_TRUE(room.manager->blockedUsers.empty());

    menu->giftBlock->SetIsOn(true);
    Answer("/users/ignore", "");  // the block's own reply is only logged
    Answer(
        "/users/ignored",
        R"({"success":true,"ignored":[{"id":"7","name":"Bo","photo":"","chat":false,"gifts":true}]})");
    ASSERT_EQ(room.manager->blockedUsers.size(), 1u);
    EXPECT_TRUE(room.manager->blockedUsers.front().gifts);
    menu->gameObject().SetActive(false);
    room.manager->blockedUsers.clear();
    menu->SetActiveMenu();
    EXPECT_FALSE(menu->giftBlock->isOn());
}

TEST_F(SeatMenu, ATapOnTheSeatOpensTheMenuAndATouchClosesItSoonAfter) {
    engine::GameObject& photo = menu->OpenUserMenuButton->gameObject();
    Tap(CentreOf(photo));
    ASSERT_TRUE(menu->isOpen);  // the opening tap's release does not count as a touch
    room.world.AdvanceSeconds(1.0);
    EXPECT_TRUE(menu->isOpen);

    // A tap on an entry runs it on release and closes the menu 0.3 s after the touch began.
    Tap(CentreOf(*menu->blockInChat));
    EXPECT_EQ(room.Sent("/users/ignore").size(), 1u);
    EXPECT_TRUE(menu->isOpen);
    room.world.AdvanceSeconds(0.31);
    EXPECT_FALSE(menu->isOpen);
    EXPECT_FALSE(menu->gameObject().activeSelf());
    EXPECT_TRUE(menu->OpenUserMenuButton->interactable);

    // During the own turn the seat does not open it; without an own seat it does not either.
    RoomButtonsController& bar = *RoomButtonsController::Instance();
    bar.blockClick = true;
    seat->OpenUserMenu();
    EXPECT_FALSE(menu->isOpen);
    bar.blockClick = false;
    room.manager->playerController = nullptr;
    seat->OpenUserMenu();
    EXPECT_FALSE(menu->isOpen);
}

}  // namespace
}  // namespace table_test
