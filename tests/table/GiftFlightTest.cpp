// Gifts on seats: the flight from the sender's seat to the receiver's, the gift brought along at
// sit-down, the start point without a sender's seat, and what stops or loses a gift.
#include <gtest/gtest.h>

#include <string>

#include "TableFixture.h"
#include "core/holders/PlayerHolder.h"
#include "data/records/InboxRecords.h"
#include "data/records/SeatEvents.h"
#include "engine/ui/RectTransform.h"
#include "table/RoomHandler.h"
#include "table/UserViewController.h"
#include "ui/DataLoadManager.h"

namespace table_test {
namespace {

engine::ui::Vec2 PositionOf(const engine::GameObject& object) {
    return engine::ui::RectOf(object)->Position();
}

// Four players on a six-place table; pictures load through the fixture's HTTP client, answered
// by the test.
struct GiftTable : ::testing::Test {
    GiftTable() {
        DataLoadManager::Instance()->httpClient = &room.http;
        room.Build(6, {ShippedRoom::Player(1, 0), ShippedRoom::Player(2, 2),
                       ShippedRoom::Player(3, 4), ShippedRoom::Player(4, 5)});
        manager = room.manager;
        manager->giftUrlPath = "https://gifts.test/";
    }

    UserViewController& Seat(int userId) const { return *manager->GetController(userId); }
    engine::ui::Vec2 GiftPlaceOf(int userId) const {
        return PositionOf(*Seat(userId).identity.giftPlace);
    }
    const std::vector<engine::GameObject*>& GiftsOn(int userId) const {
        return Seat(userId).identity.giftPlace->children();
    }
    // Answers the picture request of that picture name (a body without headers is taken as it
    // is, undecoded).
    void LoadPicture(const std::string& pic) {
        room.world.RunFrames(1);  // the download is asked for at the end of the frame
        const auto sent = room.Sent("160x160x3/" + pic);
        ASSERT_EQ(sent.size(), 1u) << pic;
        room.http.Reply(sent.front().id, "picture");
        room.world.RunFrames(1);
    }

    ShippedRoom room;
    RoomGameManager* manager = nullptr;
};

TEST_F(GiftTable, TwoGiftsInFlightAtOnceEachReachTheirOwnReceiver) {
    manager->MoveGift(1, 3, "rose.png");
    manager->MoveGift(4, 2, "cocktail.png");
    // The second picture loads first; the first gift is still loading when the second flies.
    LoadPicture("cocktail.png");
    LoadPicture("rose.png");
    ASSERT_EQ(manager->giftsInFlight.size(), 2u);
    engine::Ref<engine::GameObject> rose = manager->giftsInFlight[0];
    engine::Ref<engine::GameObject> cocktail = manager->giftsInFlight[1];

    room.world.AdvanceSeconds(0.5);
    // Half way, each is between its own two seats.
    const auto between = [&](const engine::GameObject& gift, int from, int to) {
        const engine::ui::Vec2 at = PositionOf(gift);
        const engine::ui::Vec2 a = GiftPlaceOf(from);
        const engine::ui::Vec2 b = GiftPlaceOf(to);
        return at.x >= std::min(a.x, b.x) - 1 && at.x <= std::max(a.x, b.x) + 1 &&
               at.y >= std::min(a.y, b.y) - 1 && at.y <= std::max(a.y, b.y) + 1;
    };
    EXPECT_TRUE(between(*rose, 1, 3));
    EXPECT_TRUE(between(*cocktail, 4, 2));

    room.world.AdvanceSeconds(1.0);
    ASSERT_TRUE(rose && cocktail);
    ASSERT_EQ(GiftsOn(3).size(), 1u);
    ASSERT_EQ(GiftsOn(2).size(), 1u);
    EXPECT_EQ(GiftsOn(3).front(), rose.Get());
    EXPECT_EQ(GiftsOn(2).front(), cocktail.Get());
    EXPECT_NEAR(PositionOf(*rose).x, GiftPlaceOf(3).x, 0.01);
    EXPECT_NEAR(PositionOf(*rose).y, GiftPlaceOf(3).y, 0.01);
    EXPECT_NEAR(PositionOf(*cocktail).x, GiftPlaceOf(2).x, 0.01);
    EXPECT_TRUE(manager->giftsInFlight.empty());
}

TEST_F(GiftTable, AGiftStartsAtTheSenderAndLandsOnTheReceiver1Point2SecondsAfterItsPicture) {
    manager->MoveGift(1, 3, "rose.png");
    room.world.AdvanceSeconds(3);  // nothing flies before the picture has loaded
    EXPECT_TRUE(GiftsOn(3).empty());
    LoadPicture("rose.png");
    engine::Ref<engine::GameObject> gift = manager->giftsInFlight.at(0);
    EXPECT_TRUE(gift->activeSelf());
    EXPECT_NEAR(PositionOf(*gift).x, GiftPlaceOf(1).x, 0.5);
    EXPECT_NEAR(PositionOf(*gift).y, GiftPlaceOf(1).y, 0.5);
    room.world.AdvanceSeconds(1.1);
    EXPECT_TRUE(GiftsOn(3).empty());
    room.world.AdvanceSeconds(0.15);
    EXPECT_EQ(GiftsOn(3).size(), 1u);
}

TEST_F(GiftTable, WhereAGiftStartsWithoutTheSendersSeat) {
    PlayerHolder& holder = *PlayerHolder::Instance();
    manager->MoveGift(99, 3, "rose.png");  // a watcher without a seat, no dealer at the table
    LoadPicture("rose.png");
    const engine::ui::Vec2 centre = PositionOf(manager->gameObject());
    EXPECT_NEAR(PositionOf(*manager->giftsInFlight.back()).x, centre.x, 0.5);
    EXPECT_NEAR(PositionOf(*manager->giftsInFlight.back()).y, centre.y + 95, 0.5);

    holder.gameInfo->players[3].state->position = "dealer";
    manager->MoveGift(99, 3, "cocktail.png");
    LoadPicture("cocktail.png");
    EXPECT_NEAR(PositionOf(*manager->giftsInFlight.back()).x, GiftPlaceOf(4).x, 0.5);
    EXPECT_NEAR(PositionOf(*manager->giftsInFlight.back()).y, GiftPlaceOf(4).y, 0.5);
}

TEST_F(GiftTable, AGiftBroughtAlongIsOnTheSeatAtOnceAndANewGiftReplacesIt) {
    manager->MoveGift(-1, 2, "rose.png");
    ASSERT_EQ(GiftsOn(2).size(), 1u);
    EXPECT_TRUE(manager->giftsInFlight.empty());
    engine::Ref<engine::GameObject> first = GiftsOn(2).front();

    manager->MoveGift(3, 2, "cocktail.png");
    LoadPicture("cocktail.png");
    room.world.AdvanceSeconds(1.3);
    ASSERT_EQ(GiftsOn(2).size(), 1u);
    EXPECT_NE(GiftsOn(2).front(), first.Get());
    EXPECT_FALSE(first);
}

TEST_F(GiftTable, GiftsThatCannotArriveAreNotShownOrAreDropped) {
    const auto gifts = [&] { return room.world.FindObjectsOfType<engine::ui::Image>(true).size(); };
    const std::size_t before = gifts();
    manager->MoveGift(1, 77, "rose.png");  // not at the table
    EXPECT_EQ(gifts(), before);
    for (const std::string& pic :
         std::vector<std::string>{"../../secret.png", "a/b.png", "", std::string(129, 'x')}) {
        manager->MoveGift(1, 3, pic);
        EXPECT_EQ(gifts(), before) << pic;
    }
    manager->MoveGift(-1, 3, std::string(128, 'x'));  // the longest name
    EXPECT_EQ(GiftsOn(3).size(), 1u);

    // The receiver leaves while the gift flies: it is destroyed when it lands.
    manager->MoveGift(1, 2, "rose.png");
    LoadPicture("rose.png");
    engine::Ref<engine::GameObject> gift = manager->giftsInFlight.at(0);
    Seat(2).SetPlaceToDefault();
    room.world.AdvanceSeconds(1.3);
    EXPECT_FALSE(gift);

    // The own player stops playing: the flight stops and its gift goes.
    manager->MoveGift(1, 4, "cocktail.png");
    LoadPicture("cocktail.png");
    gift = manager->giftsInFlight.at(0);
    manager->StopGiftMove();
    room.world.AdvanceSeconds(1.3);
    EXPECT_FALSE(gift);
    EXPECT_TRUE(GiftsOn(4).empty());
    EXPECT_TRUE(manager->giftsInFlight.empty());
}

TEST_F(GiftTable, TheRoomHandlerRoutesTheInboxAndSitInGiftsToTheSeats) {
    RoomHandler& handler = *room.root->GetComponent<RoomHandler>();
    InBoxEventData inbox;
    inbox.playerId = 4;
    inbox.value =
        InBoxEventData::Value{"gift", InBoxEventData::Gift{"1", "Rose", "160", "160", "rose.png"},
                              InBoxEventData::Sender{2, "Player2"}, "101"};
    handler.SetInboxEvent(inbox);
    LoadPicture("rose.png");
    room.world.AdvanceSeconds(1.3);
    EXPECT_EQ(GiftsOn(4).size(), 1u);

    SetInEventObject sitIn;
    sitIn.playerId = 5;
    RoomUser newcomer = ShippedRoom::Player(5, 1);
    newcomer.inbox = {R"({"type":"gift","gift":{"id":"2","pic":"cocktail.png"}})",
                      R"({"type":"chips"})", "not json"};
    sitIn.player = newcomer;
    handler.SetInEvent(sitIn);
    EXPECT_EQ(GiftsOn(5).size(), 1u);
    EXPECT_EQ(room.Sent("160x160x3/cocktail.png").size(), 0u);  // asked for at the frame's end
    room.world.RunFrames(1);
    EXPECT_EQ(room.Sent("160x160x3/cocktail.png").size(), 1u);
}

}  // namespace
}  // namespace table_test
