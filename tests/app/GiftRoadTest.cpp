// Gifts on the client's own scenes over loopback against the development server, headless: the
// seat menu opens the gift shop for a computer player at the table, its tabs, pages and prices
// come from the server's catalogue, a tap sends the gift, which lands on his seat, costs its chips
// and stands in his profile; a gift that a computer player sends the guest in the lobby opens the
// received-gift popup, where one is accepted and one refused; a gift from a second player at the
// table lands on the own seat and stands in the own profile.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/holders/PlayerHolder.h"
#include "economy/GiftPopups.h"
#include "economy/GiftShop.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "net/ConnectionManager.h"
#include "social/GiftPage.h"
#include "social/ProfileController.h"
#include "support/ClientRoad.h"
#include "support/StarterTable.h"
#include "table/RoomGameManager.h"
#include "table/UserMenuController.h"
#include "table/UserViewController.h"
#include "ui/PopupViewManager.h"

namespace {

using testsupport::ComputerPlayerSeat;

class GiftRoadTest : public testsupport::ClientRoadTest {
  protected:
    // Signs in as a guest and watches the dealer's starter table (three computer players).
    bool WatchTable() {
        if (!SignInAsGuest() || !ClosePromotions()) return false;
        testsupport::WatchStarterTable();
        return RunUntil([] { return ComputerPlayerSeat() != nullptr; });
    }

    // The shop, once the catalogue has filled it.
    GiftShop* FilledShop() {
        GiftShop* shop = world.FindObjectOfType<GiftShop>();
        return shop && shop->loaded && shop->tabs && !shop->tabs->buttons.empty() ? shop : nullptr;
    }

    // Name and price of each gift shown.
    static std::vector<std::string> Shown(const GiftShop& shop) {
        std::vector<std::string> shown;
        for (const auto& frame : shop.giftFrames)
            if (frame->gameObject().activeSelf())
                shown.push_back(frame->my_name->text + " " + frame->price->text);
        return shown;
    }

    std::vector<std::string> GiftLog() const {
        std::vector<std::string> lines;
        std::istringstream text(testsupport::AskHook(server.Port(), "GET", "/__control/gifts/log").body);
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }

    static Decimal Balance() { return PlayerHolder::Instance()->userInfo()->balance; }

    // Opens a profile on its gifts tab, the own one or the player's, and waits until it shows
    // `shown` gifts; null when they do not come.
    GiftPage* ProfileGifts(std::optional<int> playerId, std::size_t shown) {
        PopupViewManager::Instance()->profilePage = ProfilePage::Gifts;
        if (playerId)
            Provider::Instance()->ConnectionManager()->GetUserProfile(*playerId);
        else
            Provider::Instance()->ConnectionManager()->GetProfile();
        GiftPage* page = nullptr;
        const bool filled = RunUntil([&] {
            page = world.FindObjectOfType<GiftPage>();
            return page && page->gifts.size() == 8 &&
                   page->gifts[shown - 1]->gameObject().activeSelf();
        });
        return filled ? page : nullptr;
    }

    // A computer player sends the guest a gift of that id; the popup it opens, or null.
    NewGiftPopUp* GiftFrom(int sender, int giftId) {
        if (Hook("/__control/gifts/send?from=" + std::to_string(sender) +
                 "&id=" + std::to_string(giftId)) != 200)
            return nullptr;
        RunUntil([&] { return world.FindObjectOfType<NewGiftPopUp>() != nullptr; });
        return world.FindObjectOfType<NewGiftPopUp>();
    }
    // Once the popup has closed, waits until the server's log has `lines` lines: the answer
    // goes on a connection of its own, so the next gift waits for it and the server's log has
    // them in the order the player gave them.
    bool AnswerLogged(std::size_t lines) {
        return RunUntil([&] { return world.FindObjectOfType<NewGiftPopUp>() == nullptr; }) &&
               RunUntil([&] { return GiftLog().size() == lines; });
    }
};

TEST_F(GiftRoadTest, TheSeatMenuOpensTheShopAndTheGiftSentLandsOnTheSeatAndInTheProfile) {
    ASSERT_TRUE(WatchTable()) << log.All();
    engine::Ref<UserViewController> receiver = ComputerPlayerSeat();
    const int receiverId = receiver->userId;
    UserMenuController* menu = nullptr;
    for (UserMenuController* each : world.FindObjectsOfType<UserMenuController>(true))
        if (each->userController.Get() == receiver.Get()) menu = each;
    ASSERT_NE(menu, nullptr);
    menu->SendGift();
    ASSERT_TRUE(RunUntil([&] { return FilledShop() != nullptr; })) << log.All();
    GiftShop& shop = *FilledShop();
    EXPECT_EQ(shop.playerId, std::to_string(receiverId));

    // The tabs in the order in which their categories first appear in the catalogue.
    std::vector<std::string> tabs;
    for (const auto& tab : shop.tabs->buttons) tabs.push_back(tab->categoryName->text);
    EXPECT_EQ(tabs, (std::vector<std::string>{"flowers", "drinks", "cars", "luxury"}));
    EXPECT_FALSE(shop.tabs->targetButton->gameObject().activeSelf());
    EXPECT_TRUE(shop.tabs->buttons[0]->selected->activeSelf());

    // Twelve flowers: ten, then two; the dollars, the chips, and a free one.
    const std::vector<std::string> flowers = Shown(shop);
    ASSERT_EQ(flowers.size(), 10u);
    EXPECT_EQ(flowers[0], "Rose 5K");
    EXPECT_EQ(flowers[1], "Tulip 0.99");
    shop.RightButtonClick();
    EXPECT_EQ(Shown(shop), (std::vector<std::string>{"Poppy 1K", "Dahlia 1K"}));
    shop.RightButtonClick();
    EXPECT_EQ(shop.page, 1);
    shop.tabs->buttons[1]->Click();
    EXPECT_EQ(Shown(shop),
              (std::vector<std::string>{"Cocktail 2,5K", "Lemonade FREE", "Champagne 12K"}));
    EXPECT_FALSE(shop.tabs->buttons[0]->selected->activeSelf());
    EXPECT_TRUE(shop.tabs->buttons[1]->selected->activeSelf());

    shop.tabs->buttons[0]->Click();
    EXPECT_EQ(shop.page, 0);
    const Decimal before = Balance();
    shop.giftFrames[0]->Click();  // the rose
    ASSERT_TRUE(RunUntil([&] {
        return receiver && !receiver->identity.giftPlace->children().empty();
    })) << log.All();
    EXPECT_EQ(world.FindObjectOfType<GiftShop>(), nullptr) << "the tap closed the shop";
    ASSERT_TRUE(RunUntil([&] { return Balance() == before - Decimal(5000); })) << log.All();
    ASSERT_EQ(GiftLog().size(), 1u);
    EXPECT_TRUE(GiftLog()[0].starts_with("sent 5001 " + std::to_string(receiverId) + " 1 "))
        << GiftLog()[0];

    // His profile's gifts tab lists it after the two he had.
    GiftPage* page = ProfileGifts(receiverId, 3);
    ASSERT_TRUE(page) << log.All();
    EXPECT_EQ(page->gifts[2]->my_name->text, "Rose");
    EXPECT_EQ(page->gifts[2]->from->text, "Guest 1001");
    EXPECT_TRUE(page->gifts[2]->date->text.starts_with("on 20")) << page->gifts[2]->date->text;
    EXPECT_FALSE(page->gifts[3]->gameObject().activeSelf());
}

TEST_F(GiftRoadTest, AnotherPlayersProfileOpensTheShopForHimInItsPlace) {
    ASSERT_TRUE(WatchTable()) << log.All();
    const int receiverId = ComputerPlayerSeat()->userId;
    PopupViewManager::Instance()->profilePage = ProfilePage::Profile;
    Provider::Instance()->ConnectionManager()->GetUserProfile(receiverId);
    OpenGiftShopButton* opener = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        opener = world.FindObjectOfType<OpenGiftShopButton>();
        return opener && opener->gameObject().activeInHierarchy() && !opener->playerId.empty();
    })) << log.All();
    EXPECT_EQ(opener->playerId, std::to_string(receiverId));
    opener->OnClick();
    ASSERT_TRUE(RunUntil([&] { return FilledShop() != nullptr; })) << log.All();
    EXPECT_EQ(FilledShop()->playerId, std::to_string(receiverId));
    EXPECT_EQ(world.FindObjectOfType<ProfileController>(true), nullptr)
        << "the profile window made way for the shop";
}

TEST_F(GiftRoadTest, AGiftReceivedInTheLobbyIsAcceptedAndAnotherRefused) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();
    NewGiftPopUp* popup = GiftFrom(900001, 2);
    ASSERT_TRUE(popup) << log.All();
    EXPECT_EQ(popup->senderName->text, "Ada");
    EXPECT_EQ(popup->gift->text, "Cocktail");
    EXPECT_EQ(popup->giftId, "1");
    popup->Accept();
    ASSERT_TRUE(AnswerLogged(2)) << log.All();

    popup = GiftFrom(900002, 4);
    ASSERT_TRUE(popup) << log.All();
    EXPECT_EQ(popup->senderName->text, "Boris");
    EXPECT_EQ(popup->giftId, "2");
    popup->Refuse();
    ASSERT_TRUE(AnswerLogged(4)) << log.All();
    EXPECT_EQ(GiftLog()[1], "accepted 1");
    EXPECT_EQ(GiftLog()[3], "refused 2");

    // The own profile lists the accepted gift after the one he had, not the refused one.
    GiftPage* page = ProfileGifts(std::nullopt, 2);
    ASSERT_TRUE(page) << log.All();
    EXPECT_EQ(page->gifts[1]->my_name->text, "Cocktail");
    EXPECT_EQ(page->gifts[1]->from->text, "Ada");
    EXPECT_FALSE(page->gifts[2]->gameObject().activeSelf());
}

TEST_F(GiftRoadTest, ASecondPlayersGiftLandsOnTheOwnSeatAndStandsInTheOwnProfile) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    Provider::Instance()->ApplicationManager()->PutInRoom(testsupport::kStarterRoom, Decimal(1000),
                                                          "", "poker");
    RoomGameManager* table = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        table = RoomGameManager::Instance();
        return table && table->playerController && table->playerController->userId == 5001 &&
               table->playerController->gameObject().activeInHierarchy();
    })) << log.All();
    engine::Ref<UserViewController> own = table->playerController.Get();
    ASSERT_TRUE(own->identity.giftPlace->children().empty());

    // A second player signs in on another device, logs in to the game server and joins the room.
    const auto ask = [&](const std::string& path, const std::string& form) {
        return nlohmann::json::parse(testsupport::AskHook(server.Port(), "POST", path, form).body,
                                     nullptr, false);
    };
    const auto signIn = ask("/api/v1/auth/guest", "game=poker&uid=second-device");
    ASSERT_TRUE(signIn.is_object() && signIn.contains("serverLogin")) << signIn.dump();
    const auto login =
        ask("/lobby/login", "login=" + signIn["serverLogin"].get<std::string>() + "&password=x&v=1");
    ASSERT_TRUE(login.is_object() && login.contains("authToken")) << login.dump();
    const std::string gameToken = login["authToken"];
    EXPECT_EQ(ask("/poker/join_room", "authToken=" + gameToken + "&password=&roomId=101"),
              nlohmann::json::parse(R"({"result":true})"));
    EXPECT_EQ(ask("/api/v1/gifts/send", "authToken=" + signIn["authToken"].get<std::string>() +
                                            "&user_id=5001&id=2&game_id=0"),
              nlohmann::json::parse(R"({"success":true})"));

    ASSERT_TRUE(RunUntil([&] { return own && !own->identity.giftPlace->children().empty(); }))
        << log.All();
    const auto* picture =
        own->identity.giftPlace->children().front()->GetComponent<engine::ui::Image>();
    ASSERT_TRUE(picture && picture->sprite);
    EXPECT_EQ(picture->sprite->name(), server.Url("/files/gifts/160x160x3/cocktail.png"));
    ASSERT_TRUE(ClosePromotions()) << log.All();
    GiftPage* page = ProfileGifts(std::nullopt, 2);
    ASSERT_TRUE(page) << log.All();
    EXPECT_EQ(page->gifts[1]->my_name->text, "Cocktail");
    EXPECT_EQ(page->gifts[1]->from->text, "Guest 2001");
}

}  // namespace
