// At the dealer's table on the client's own scenes over loopback against the development server,
// headless: a gift sent to a player at the table arrives as the room's inbox event and flies to
// his seat, and a chat line sent reaches the room.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/holders/PlayerHolder.h"
#include "data/records/ChatMessageData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "net/ConnectionManager.h"
#include "support/ClientRoad.h"
#include "table/RoomGameManager.h"
#include "table/UserViewController.h"

namespace {

class TableSocialRoadTest : public testsupport::ClientRoadTest {
  protected:
    // Signs in as a guest and watches the dealer's starter table (three computer players).
    bool WatchTable() {
        if (!SignInAsGuest()) return false;
        Connection().GetJoinRoom("101", "", "poker");
        return RunUntil([] {
            RoomGameManager* table = RoomGameManager::Instance();
            return table && table->roomIsInit;
        });
    }

    // A seat of a player other than the own one.
    static UserViewController* OtherSeat() {
        RoomGameManager* table = RoomGameManager::Instance();
        const int own = PlayerHolder::Instance()->userInfo()->id;
        for (std::size_t slot = 0; slot < table->placesGame.size(); ++slot) {
            UserViewController* view = table->ViewOfSlot(static_cast<int>(slot));
            if (view && view->userId != 0 && view->userId != own &&
                view->gameObject().activeInHierarchy())
                return view;
        }
        return nullptr;
    }

    static ConnectionManager& Connection() { return *Provider::Instance()->ConnectionManager(); }
};

TEST_F(TableSocialRoadTest, AGiftSentToAnotherSeatArrivesAndFliesThere) {
    ASSERT_TRUE(WatchTable()) << log.All();
    engine::Ref<UserViewController> receiver = OtherSeat();
    ASSERT_TRUE(receiver) << "the table has computer players";
    RoomGameManager& table = *RoomGameManager::Instance();
    EXPECT_TRUE(receiver->identity.giftPlace->children().empty());

    Connection().SendGift(std::to_string(receiver->userId), "1",
                          PlayerHolder::Instance()->gameInfo->gameId);
    ASSERT_TRUE(RunUntil([&] { return !table.giftsInFlight.empty(); })) << log.All();
    engine::Ref<engine::GameObject> gift = table.giftsInFlight.front();
    // It flies once its picture has come from the gift pictures' address.
    ASSERT_TRUE(RunUntil([&] { return gift && gift->activeSelf(); })) << log.All();
    const engine::ui::Image* picture = gift->GetComponent<engine::ui::Image>();
    ASSERT_TRUE(picture && picture->sprite);
    EXPECT_EQ(picture->sprite->name(), server.Url("/files/gifts/160x160x3/rose.png"));
    ASSERT_TRUE(RunUntil([&] {
        return receiver && !receiver->identity.giftPlace->children().empty();
    })) << log.All();
    EXPECT_EQ(receiver->identity.giftPlace->children().front(), gift.Get());
    const engine::ui::Vec2 at = engine::ui::RectOf(*gift)->Position();
    const engine::ui::Vec2 place = engine::ui::RectOf(*receiver->identity.giftPlace)->Position();
    EXPECT_NEAR(at.x, place.x, 0.5);
    EXPECT_NEAR(at.y, place.y, 0.5);
    EXPECT_TRUE(table.giftsInFlight.empty());
    EXPECT_EQ(Answers("/api/v1/gifts/send"), std::vector<std::string>{R"(200 {"success":true})"})
        << "one gift sent, and the server took it";
}

TEST_F(TableSocialRoadTest, AChatLineSentReachesTheRoom) {
    ASSERT_TRUE(WatchTable()) << log.All();
    std::optional<ChatMessageData> relayed;
    Provider::Instance()->EventManager()->OnGetChatMsg.Add(
        [&](const ChatMessageData& line) { relayed = line; });

    Connection().SendChatMsg("Good luck, table!");
    ASSERT_TRUE(RunUntil([&] { return relayed.has_value(); })) << log.All();
    EXPECT_EQ(relayed->message, "Good luck, table!");
    EXPECT_EQ(relayed->playerId, PlayerHolder::Instance()->userInfo()->id);
    EXPECT_FALSE(relayed->playerName.empty());
    EXPECT_EQ(relayed->roomId, "101");
}

}  // namespace
