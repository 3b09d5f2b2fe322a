/*
 * Builds the room screen from its shipped layout and checks what appears on it: the wiring of the
 * slots, a staged hand, and whether piles, card backs, chat lines and felts fit their places. The
 * fixture creates the locator, then the room, and keeps the table manager found on the room's
 * root. Tests show a slot, fill its seat by hand and then drive it, through Act where the table's
 * state must take the action first, or straight over the event bus. Game time and frames have to
 * run between sending and measuring, because chips travel and chat lines take time to appear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "engine/object/World.h"
#include "engine/render/Draw.h"
#include "SeatFixture.h"
#include "support/LogCapture.h"
#include "table/RoomGameManager.h"
#include "table/UserViewController.h"
#include "tablesupport/ShippedRoomLayout.h"
#include "ui/table/ChatField.h"

namespace seat_test {
namespace {

// The shipped room screen with the locator, built from its layout and shipped pictures.
class ShippedSeats : public ::testing::Test {
  protected:
    // A layout that fails to build stops here with its error text. Googletest skips the test body
    // after a fatal failure in SetUp, so the tests use manager without checking it for null.
    void SetUp() override {
        world.CreateObject("Provider").AddComponent<Provider>();
        std::string error;
        engine::GameObject* root = layout.BuildRoom(world, &error);
        ASSERT_NE(root, nullptr) << error;
        manager = root->GetComponent<RoomGameManager>();
        ASSERT_NE(manager, nullptr);
    }
    // The view of a slot, shown as the table shows the slots of the room's places.
    UserViewController& Seat(std::size_t slot) {
        // Showing the slot is a lasting side effect, even when a test calls this just to read a
        // value. A slot number out of range throws from at(), and the slot's root must carry a
        // seat view because the result is dereferenced.
        engine::GameObject& root = *manager->placesGame.at(slot).rootObject;
        root.SetActive(true);
        return *root.GetComponent<UserViewController>();
    }

    // Members are destroyed in reverse order, so the world goes before the layout and the log
    // capture. The manager belongs to an object of the world and is not owned here.
    testsupport::LogCapture log;
    tablesupport::ShippedRoomLayout layout;
    engine::World world;
    RoomGameManager* manager = nullptr;
};

// Every slot of the shipped room carries a seat view with its scene objects in place.
TEST_F(ShippedSeats, EverySlotOfTheRoomHasASeatViewWithItsObjects) {
    ASSERT_EQ(manager->placesGame.size(), 9u);
    for (std::size_t slot = 0; slot < manager->placesGame.size(); ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_TRUE(manager->placesGame[slot].rootObject);
        // The slots start hidden; the table shows those of the room's places.
        manager->placesGame[slot].rootObject->SetActive(true);
        auto* seat = manager->placesGame[slot].rootObject->GetComponent<UserViewController>();
        ASSERT_NE(seat, nullptr);
        // The references are tested in groups, so a failure tells the slot and the group rather
        // than the single missing object.
        EXPECT_TRUE(seat->identity.myName && seat->stack.money && seat->identity.photo &&
                    seat->identity.userPhoto && seat->identity.photoBg &&
                    seat->identity.buttonPlay && seat->UIElements && seat->identity.defaultPhoto);
        EXPECT_TRUE(seat->stack.shape && seat->stack.shapeData && seat->stack.targetChips &&
                    seat->stack.chips);
        EXPECT_TRUE(seat->clock.timer && seat->clock.movingText && seat->afkState &&
                    seat->clock.winnerAnimator);
        EXPECT_TRUE(seat->dealer && seat->sbIcon && seat->bBIcon && seat->identity.vipIcon &&
                    seat->identity.giftPlace && seat->chatField);
        // The four backs serve both games, two of them at Texas and all four at Omaha, while the
        // face-up cards have a separate set for each game.
        EXPECT_EQ(seat->cards.movingCards.size(), 4u);
        EXPECT_EQ(seat->cards.cardPositions.size(), 4u);
        EXPECT_EQ(seat->cards.texasCards.size(), 2u);
        EXPECT_EQ(seat->cards.omahaCards.size(), 4u);
        EXPECT_EQ(seat->clock.timer->type, engine::ui::Image::Type::Filled);
        EXPECT_EQ(seat->clock.timer->fillMethod, engine::ui::Image::FillMethod::Radial360);
    }
}

// The seats in the states a hand shows, drawn: a picture for the eye, and a few pixels checked.
TEST_F(ShippedSeats, SeatsAreDrawnWithTheirBetsClockCaptionsAndMarkers) {
    PlayerHolder& holder = *PlayerHolder::Instance();
    // This is the length of a turn in seconds, the 30 by which the clock's fraction is divided at
    // the end of the test. It has to be set before a turn starts.
    holder.roomInfo->autoFold = 30;
    holder.gameInfo->round = "FLOP";
    EventManager& bus = *Provider::Instance()->EventManager();
    world.RunFrames(1);
    TableState& state = manager->State();
    state.Reset(TableState::kMaxPlaces);
    // Fills a seat directly instead of through the table manager. The id is what the records below
    // are addressed to, and the place number equals the slot, which ties the seat to that place in
    // the table's state.
    const auto sit = [&](std::size_t slot, int id, const std::string& name, const Decimal& stack) {
        UserViewController& seat = Seat(slot);
        seat.placeId = static_cast<int>(slot);
        seat.SetButtonPlayState(false);
        seat.userId = id;
        seat.SetName(name);
        seat.SetMoney(stack);
        seat.SetCards(true, 2);
        return &seat;
    };
    sit(0, 10, "Anna Maria", 1500);
    // The state takes the bet off the stack before the seat hears of it: 1500 less 200 gives the
    // 1,300 expected below, with 200 beside the pile.
    Act(state, MessageData(IncomingMessage::Bet, 10, 200));
    sit(1, 11, "Bob", 2400);
    bus.SendIncomingMessage(MessageData(IncomingMessage::NextPlayer, 11));
    Seat(2).SetButtonPlayState(true);
    sit(3, 13, "<color=red>Eve</color>", 800);
    bus.SendIncomingMessage(MessageData(IncomingMessage::Dealer, 13));
    bus.SendIncomingMessage(MessageData(IncomingMessage::SmallBlindIcon, 13));
    sit(4, 14, "Dora", 950);
    Act(state, MessageData(IncomingMessage::Fold, 14));
    sit(5, 15, "Finn", 3100);
    // With the result display ended, the sit-out marker appears at once. It stays for two seconds,
    // so the one second and two frames run below leave it up for the picture. The winner state is
    // put back so that the later records arrive as during a hand.
    manager->winnerState = WinnerState::WinnerShowEnd;
    bus.SendIncomingMessage(MessageData(IncomingMessage::SitOutNow, 15));
    manager->winnerState = WinnerState::None;
    sit(6, 16, "Gus", 5000);
    Act(state, MessageData(IncomingMessage::BigBlind, 16, 20));
    world.AdvanceSeconds(1.0);  // the bet has landed, the clock has run a second
    // Sent after the one-second advance so that this second does not count. Taking 18 from the
    // 30-second turn leaves 12, a fill of 0.4, and the tolerance of 0.02 is worth 0.6 seconds,
    // enough for the two frames that follow.
    bus.SendIncomingMessage(MessageData(IncomingMessage::EnableWheel, 11, 18));
    world.RunFrames(2);

    engine::render::OffscreenTarget target(world);
    ASSERT_TRUE(target.ok());
    target.Draw();
    // The picture only has to be written; the expectations below read the scene objects, not the
    // image.
    EXPECT_TRUE(target.SavePng(tablesupport::PictureFolder("seat") / "Seats.png"));

    EXPECT_EQ(Seat(0).stack.money->text, "1,300");
    EXPECT_EQ(Seat(0).stack.shapeData->text, "200");
    EXPECT_FALSE(Seat(0).stack.targetChips->children().empty());
    EXPECT_EQ(Seat(3).identity.myName->text, "<color=red>Eve</color>");
    EXPECT_TRUE(Seat(5).afkState->activeSelf());
    EXPECT_NEAR(Seat(1).clock.timer->fillAmount, 12.0 / 30.0, 0.02);
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with one
// spanning 0 to 10 and the other starting at 10, the test 10 < 10 fails.
bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// World coordinates make objects under different parents comparable. The object must have a
// rectangle, since the result is dereferenced.
engine::ui::Rect RectOf(const engine::GameObject& object) {
    return engine::ui::RectOf(object)->WorldRect();
}

// At every seat: a pile of an all-in's many chips keeps clear of its amount, and four backs of
// an Omaha hand keep clear of the seat's frame.
TEST_F(ShippedSeats, AnAllInPileLeavesItsAmountAndFourBacksLeaveTheFrameInView) {
    PlayerHolder::Instance()->gameInfo->round = "FLOP";
    EventManager& bus = *Provider::Instance()->EventManager();
    world.RunFrames(1);
    for (std::size_t slot = 0; slot < manager->placesGame.size(); ++slot) {
        UserViewController& seat = Seat(slot);
        seat.SetButtonPlayState(false);
        // Ids 20 to 28 are distinct, so each bet on the bus reaches just one seat.
        seat.userId = static_cast<int>(20 + slot);
        seat.SetName("Player");
        seat.SetMoney(Decimal(2'000'000));
        seat.SetCards(true, 4);
        bus.SendIncomingMessage(MessageData(IncomingMessage::Bet, seat.userId, 1'987'654));
    }
    world.AdvanceSeconds(1.0);  // the bets have landed
    world.RunFrames(2);
    for (std::size_t slot = 0; slot < manager->placesGame.size(); ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        UserViewController& seat = Seat(slot);
        // Without this check an empty pile would pass the overlap loop below without comparing
        // anything.
        ASSERT_GE(seat.stack.targetChips->children().size(), 10u) << "an all-in's pile is tall";
        const engine::ui::Rect amount = RectOf(*seat.stack.shape);
        EXPECT_TRUE(seat.stack.shape->activeInHierarchy());
        for (const engine::GameObject* chip : seat.stack.targetChips->children())
            EXPECT_FALSE(Overlap(RectOf(*chip), amount)) << "a chip covers the amount";
        const engine::ui::Rect frame = RectOf(*seat.UIElements->FindChild("Frame"));
        for (const auto& back : seat.cards.movingCards) {
            EXPECT_TRUE(back->activeInHierarchy());
            EXPECT_FALSE(Overlap(RectOf(*back), frame)) << back->name() << " covers the frame";
        }
    }
    engine::render::OffscreenTarget target(world);
    ASSERT_TRUE(target.ok());
    target.Draw();
    EXPECT_TRUE(target.SavePng(tablesupport::PictureFolder("seat") / "AllInPiles.png"));
}

// A chat line that fits the bubble shows whole for the moment it is shown, the first word
// included.
TEST_F(ShippedSeats, AShortChatLineShowsWholeInsideItsBubble) {
    const std::string line = "gl all, nice table";
    for (std::size_t slot = 0; slot < manager->placesGame.size(); ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        ChatField& bubble = *Seat(slot).chatField;
        bubble.ShowMessage(line);
        world.RunFrames(1);
        // The line has to be complete by 0.6 seconds and the bubble hidden about 1.5 seconds
        // later, which also leaves the clock clear for the next slot.
        world.AdvanceSeconds(0.6);
        EXPECT_EQ(bubble.textField->text, line);
        EXPECT_LE(bubble.textField->PreferredSize().x,
                  RectOf(bubble.textField->gameObject()).width);
        world.AdvanceSeconds(1.5);
        EXPECT_FALSE(bubble.chatField->activeSelf()) << "gone after its moment";
    }
}

// Each room kind's felt is drawn with the corners of its rectangle in the room's backdrop
// colour: only the oval shows, tinted for VIP, all-in and tournament rooms.
TEST_F(ShippedSeats, EveryRoomKindsFeltShowsOnlyTheOval) {
    engine::GameObject& felt = *world.Find("Room")->FindChild("Table")->FindChild("Felt");
    const engine::ui::Rect area = RectOf(felt);
    engine::render::OffscreenTarget target(world);
    ASSERT_TRUE(target.ok());
    for (const char* kind : {"CurrentBg", "VipBg", "AllInBg", "SitnGoBg"}) {
        SCOPED_TRACE(kind);
        // The felts share one parent, so the others are switched off first; otherwise a felt left
        // on could be the one measured.
        for (engine::GameObject* background : felt.children()) background->SetActive(false);
        felt.FindChild(kind)->SetActive(true);
        world.RunFrames(1);
        target.Draw();
        // The backdrop is sampled 4 units outside the left edge, while the corner samples lie 3
        // units inside the rectangle, where an opaque corner of the picture would show.
        const engine::ui::Color backdrop = target.PixelAt({area.x - 4, area.y + 4});
        const engine::ui::Color centre = target.PixelAt(area.center());
        for (const engine::ui::Vec2 corner :
             {engine::ui::Vec2{area.x + 3, area.y + 3},
              engine::ui::Vec2{area.x + area.width - 3, area.y + area.height - 3}}) {
            const engine::ui::Color pixel = target.PixelAt(corner);
            // A tolerance of 1.5/255 lets an 8-bit channel differ by one step of rounding but not
            // by two.
            EXPECT_NEAR(pixel.r, backdrop.r, 1.5 / 255);
            EXPECT_NEAR(pixel.g, backdrop.g, 1.5 / 255);
            EXPECT_NEAR(pixel.b, backdrop.b, 1.5 / 255);
        }
        // If no felt were drawn, the corners would match the backdrop anyway; a clearly different
        // green at the centre rules that out.
        EXPECT_GT(std::abs(centre.g - backdrop.g), 0.1) << "the felt itself shows";
    }
}

}  // namespace
}  // namespace seat_test
