/*
 * Sends action and table records to seats and checks what each one changes: stack, bet, caption,
 * chat lines, sounds, clock, look and occupancy. Records go out in two ways: Act changes the
 * table's state first and then sends, while a direct SendIncomingMessage shows the seat's own
 * reaction alone. Some effects are expected inside the send itself and others only after simulated
 * time, so where a test advances the world matters as much as what it checks. Table-driven tests
 * reuse one seat, which is why they occupy and clear it around each case.
 */
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "SeatFixture.h"
#include "engine/http/FakeHttpClient.h"
#include "tablesupport/ShippedRoomLayout.h"
#include "ui/DataLoadManager.h"

namespace seat_test {
namespace {

using SeatMessages = SeatFixture;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kOther = 3;

// Joins each line as "name: text", so one comparison covers speaker and words. A line without a
// name becomes ": text" and still fails against a named one.
std::vector<std::string> Texts(const std::vector<ChatData>& lines) {
    std::vector<std::string> out;
    for (const ChatData& line : lines) out.push_back(line.name.value_or("") + ": " + line.text);
    return out;
}

// What one action record does to its seat: the stack, the bet once the chips have landed, the
// caption, the dealer-chat lines and the sounds.
TEST_F(SeatMessages, EachActionRecordMovesTheStackAndBetAndTellsTheTable) {
    using M = IncomingMessage;
    // The stack and bet are the values after the record, from a seat that starts each case with
    // 1000 and no bet.
    struct Case {
        const char* what;
        MessageData record;
        bool own;
        Decimal stack, bet;
        std::string caption;  // empty: none shown
        std::vector<std::string> chat;
        std::vector<std::string> sounds;
    };
    // Uses the name that Occupy gives a seat, so player 3 reads "Player3: Call".
    const auto line = [](int id, const std::string& text) {
        return "Player" + std::to_string(id) + ": " + text;
    };
    // A raise takes its first amount from the stack and reports its second: 1000 - 120 = 880,
    // while the chat says 150. A raise or call of nothing shows its caption but adds no chat line
    // or sound. A restored bet sets 75 without taking it from the stack. Records for player 99 or
    // player 0 must leave this seat as it was.
    const std::vector<Case> cases = {
        {"raise",
         MessageData(M::Raise, kOther, 120, 150),
         false,
         880,
         120,
         "Raise",
         {line(kOther, "Raise 150")},
         {"Qz_poker_Raise"}},
        {"raise of nothing",
         MessageData(M::Raise, kOther, 0, 150),
         false,
         1000,
         0,
         "Raise",
         {},
         {}},
        {"bet",
         MessageData(M::Bet, kOther, 40),
         false,
         960,
         40,
         "Bet",
         {line(kOther, "Bet 40")},
         {"Qz_poker_Bet"}},
        {"call",
         MessageData(M::Call, kOther, 40),
         false,
         960,
         40,
         "Call",
         {line(kOther, "Call")},
         {"Qz_poker_Call"}},
        {"call of nothing",
         MessageData(M::Call, kOther, Decimal(0)),
         false,
         1000,
         0,
         "Call",
         {},
         {}},
        {"all in",
         MessageData(M::AllIn, kOther, 1000),
         false,
         0,
         1000,
         "All in",
         {line(kOther, "All in")},
         {"Qz_poker_AllIn"}},
        {"check",
         MessageData(M::Check, kOther),
         false,
         1000,
         0,
         "Check",
         {line(kOther, "Check")},
         {"Qz_poker_Check"}},
        {"fold",
         MessageData(M::Fold, kOther),
         false,
         1000,
         0,
         "Fold",
         {line(kOther, "Fold")},
         {"Qz_poker_Fold"}},
        {"small blind",
         MessageData(M::SmallBlind, kOther, 10),
         false,
         990,
         10,
         "Small Blind",
         {line(kOther, "made Small Blind")},
         {}},
        {"big blind",
         MessageData(M::BigBlind, kOther, 20),
         false,
         980,
         20,
         "Big Blind",
         {line(kOther, "made Big Blind")},
         {}},
        {"winner",
         MessageData(M::Winner, kOther, "wins 300"),
         false,
         1000,
         0,
         "Winner",
         {line(kOther, "wins 300")},
         {}},
        {"own winner",
         MessageData(M::Winner, kOwnId, "wins 300"),
         true,
         1000,
         0,
         "Winner",
         {line(kOwnId, "wins 300")},
         {"Qz_poker_Winner"}},
        {"paid",
         MessageData(M::Gets, kOther, "gets 50"),
         false,
         1000,
         0,
         "",
         {line(kOther, "gets 50")},
         {}},
        {"own paid",
         MessageData(M::Gets, kOwnId, "gets 50"),
         true,
         1000,
         0,
         "",
         {line(kOwnId, "gets 50")},
         {"SomeWin"}},
        {"own turn",
         MessageData(M::NextPlayer, kOwnId),
         true,
         1000,
         0,
         "",
         {},
         {"Qz_poker_YourTurn"}},
        {"bet restored", MessageData(M::SetUserShape, kOther, 75), false, 1000, 75, "", {}, {}},
        {"another player's bet", MessageData(M::Bet, 99, 40), false, 1000, 0, "", {}, {}},
        {"a record without a player", MessageData(M::Bet, 0, 40), false, 1000, 0, "", {}, {}},
    };
    // The "own turn" case is read 2.1 s after its record. With 30 s the half and five-second
    // warnings, due at 15 s and 25 s, stay out of its sounds.
    SetTurnSeconds(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Occupy sets playerController for kOwnId but does not clear it for others, so without
        // this the seat would still count as the player's own in the cases after an own one.
        table->playerController.Reset();
        Occupy(c.own ? kOwnId : kOther, 1000);
        seat->DisableUserShape();
        seat->SetCards(true, 2);
        // Emptied after the seat is set up, so that only what the record itself causes is
        // compared.
        chat.clear();
        backend->Clear();
        Act(table->State(), c.record);
        // Read before any time passes, as captions fade. A hidden text counts as no caption,
        // whatever words it still holds.
        EXPECT_EQ(
            seat->clock.movingText->gameObject().activeSelf() ? seat->clock.movingText->text : "",
            c.caption);
        // The stack changes at once with the record, while the bet is read only after the chips
        // have had 0.6 s to land.
        EXPECT_EQ(seat->GetUserStack(), c.stack);
        world.AdvanceSeconds(0.6, kFrame);  // the chips have landed
        EXPECT_EQ(seat->GetShapeData(), c.bet);
        EXPECT_EQ(Texts(chat), c.chat);
        world.AdvanceSeconds(1.5, kFrame);  // the delayed sounds have played
        // The label groups thousands, so 1000 reads "1,000". The other stacks in the table are
        // below that and read as plain numbers.
        EXPECT_EQ(seat->stack.money->text, c.stack.IsZero()  ? "0"
                                           : c.stack == 1000 ? "1,000"
                                                             : c.stack.ToString());
        EXPECT_EQ(Played(), c.sounds);
        seat->SetPlaceToDefault();
        // A winner's caption lasts 5 s; this lets it and other leftovers run out before the next
        // case.
        world.AdvanceSeconds(5, kFrame);
    }
}

// The records go straight to the bus with no frame after them, so the clock must stop inside the
// send and not on a later update.
TEST_F(SeatMessages, ActionsStopTheClockAndTheTurnStartsIt) {
    SetTurnSeconds(30);
    Occupy(kOther, 1000);
    Bus().SendIncomingMessage(MessageData(IncomingMessage::NextPlayer, kOther));
    world.RunFrames(2, kFrame);
    EXPECT_TRUE(seat->clock.timer->gameObject().activeSelf());
    EXPECT_TRUE(seat->clock.moveTimer);
    for (const IncomingMessage action :
         {IncomingMessage::Raise, IncomingMessage::Bet, IncomingMessage::Call,
          IncomingMessage::AllIn, IncomingMessage::Check, IncomingMessage::Fold}) {
        SCOPED_TRACE(static_cast<int>(action));
        // The action before this one has switched the clock off, so each pass has to start it
        // again.
        seat->SetStaticWheel(true);
        seat->SetRadialTimer(30);
        Bus().SendIncomingMessage(MessageData(action, kOther, Decimal(0)));
        EXPECT_FALSE(seat->clock.timer->gameObject().activeSelf());
        EXPECT_FALSE(seat->clock.moveTimer);
    }
}

TEST_F(SeatMessages, DealerButtonAndClockRecordsReachEveryOccupiedSeat) {
    SetTurnSeconds(30);
    UserViewController& second = BuildSeat("Place1");
    UserViewController& free = BuildSeat("Place2");
    Occupy(kOther, 1000);
    Occupy(second, 4, 1000);
    // Lit by hand: the dealer record names player 4, so a free seat that listened would switch its
    // button off and show it.
    free.dealer->SetActive(true);

    Bus().SendIncomingMessage(MessageData(IncomingMessage::Dealer, 4));
    EXPECT_FALSE(seat->dealer->activeSelf());
    EXPECT_TRUE(second.dealer->activeSelf());
    EXPECT_TRUE(free.dealer->activeSelf()) << "a free seat ignores every record";

    // Seconds left are cut to whole ones, not rounded: 12.9 counts as 12, and the fill is (30 -
    // 12) / 30 = 0.6. Rounding to 13 would give 0.57 and fail the 0.01 tolerance.
    Bus().SendIncomingMessage(
        MessageData(IncomingMessage::EnableWheel, kOther, Decimal::Parse("12.9")));
    world.RunFrames(1, kFrame);
    EXPECT_TRUE(seat->clock.moveTimer);
    EXPECT_NEAR(seat->clock.timer->fillAmount, 18.0 / 30.0, 0.01) << "12 whole seconds left";
    EXPECT_FALSE(second.clock.moveTimer);

    // This record names player 0 and still stops the clock of player 3, so it is not matched by id
    // as the action records are.
    Bus().SendIncomingMessage(MessageData(IncomingMessage::DisableWheel, 0));
    EXPECT_FALSE(seat->clock.moveTimer);
    EXPECT_FALSE(seat->clock.timer->gameObject().activeSelf());
}

// Everything is checked without running a frame: the flag, the hidden card back and the grey photo
// all follow from the send itself.
TEST_F(SeatMessages, AFoldGreysTheSeatAndTakesItOutOfTheHand) {
    Occupy(kOther, 1000);
    seat->SetCards(true, 2);
    Bus().SendIncomingMessage(MessageData(IncomingMessage::Fold, kOther));
    EXPECT_TRUE(seat->isDisable);
    EXPECT_FALSE(seat->cards.movingCards[0]->activeSelf());
    EXPECT_EQ(seat->identity.photo->GetComponent<engine::ui::Image>()->material,
              engine::ui::Material::Greyscale);
}

// The grey look is a state of the seat: folds while its photo is still loading leave no task
// waiting for the photo, and the photo shows the seat's last look when it arrives, however late.
TEST_F(SeatMessages, FoldsWhileThePhotoLoadsLeaveNoWaitingTasksAndTheLatePhotoShowsTheLook) {
    constexpr const char* kPhoto = "https://pics.test/avatars/guest.png";
    struct Case {
        const char* what;
        bool backInTheHand;  // the player plays again before the photo arrives
        engine::ui::Material look;
    };
    const std::vector<Case> cases = {
        {"folded", false, engine::ui::Material::Greyscale},
        {"folded, then playing again", true, engine::ui::Material::Default},
    };
    std::ifstream file(
        tablesupport::SourceFolder() / "tools/devserver/data/files/avatars/guest.png",
        std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(file), {}};
    // A file that could not be opened also reads as an empty string, so this stops the test before
    // an empty picture is served.
    ASSERT_FALSE(png.empty());
    engine::FakeHttpClient http;
    // The fake client hands over its answers only when pumped, here once a frame at the input
    // stage. The hook holds http by reference.
    const int pump = world.AddFrameHook(engine::FrameStage::Input, [&http] { http.Pump(); });
    world.CreateObject("Pictures").AddComponent<DataLoadManager>().httpClient = &http;
    // The seat's context was gathered in SetUp, before the DataLoadManager existed, so it has to
    // be gathered again for the seat to find it.
    HandContext();
    // A picture takes a download only over a sprite it shows already.
    seat->identity.defaultPhoto =
        engine::ui::Sprite::FromFile("default-photo", "default-photo.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Occupy(kOther, 1000);
        seat->identity.photo->GetComponent<engine::ui::Image>()->SetSprite(
            seat->identity.defaultPhoto);
        seat->SetPhoto(std::string(kPhoto));
        world.RunFrames(1, kFrame);
        ASSERT_EQ(http.Pending().size(), 1u);
        // Counted while the download is pending, so the download's own wait is part of the
        // baseline.
        const std::size_t tasks = world.tasks().Count();
        // The number is large so that even one task left by each fold would stand out as a
        // thousand extra.
        for (int fold = 0; fold < 1000; ++fold)
            Bus().SendIncomingMessage(MessageData(IncomingMessage::Fold, kOther));
        world.AdvanceSeconds(5, kFrame);  // the fold's caption has come and gone
        EXPECT_EQ(world.tasks().Count(), tasks) << "nothing but the download waits";
        EXPECT_FALSE(seat->PhotoLoaded());
        // Changes the look while the default photo is still shown; the late picture must take the
        // look of this moment, not that of the folds.
        if (c.backInTheHand) seat->SetUserToNormal();

        engine::HttpResponse picture;
        picture.status = 200;
        picture.body = png;
        picture.headers = {{"Content-Type", "image/png"}};
        http.Answer(http.Pending().front(), std::move(picture));
        world.RunFrames(2, kFrame);
        EXPECT_TRUE(seat->PhotoLoaded());
        const auto* image = seat->identity.photo->GetComponent<engine::ui::Image>();
        ASSERT_TRUE(image->sprite);
        // The sprite carries its address as its name, which tells the downloaded picture from the
        // default photo.
        EXPECT_EQ(image->sprite->name(), kPhoto);
        EXPECT_EQ(image->material, c.look);
        seat->SetPlaceToDefault();
    }
    // Must come before http goes out of scope, since the hook would otherwise pump a destroyed
    // client.
    world.RemoveFrameHook(pump);
}

// Both conditions are needed for the delay: the sit-and-go type and a round of RIVER or SHOWDOWN.
// The last two cases each break one of them.
TEST_F(SeatMessages, StoppingInASitAndGoOnTheRiverKeepsTheSeatFourSeconds) {
    struct Case {
        std::string gameType, round;
        bool delayed;
    };
    const std::vector<Case> cases = {
        {"QZ_POKER_SITNGO", "RIVER", true},
        {"QZ_POKER_SITNGO", "SHOWDOWN", true},
        {"QZ_POKER_SITNGO", "FLOP", false},
        {"QZ_POKER", "RIVER", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameType + " " + c.round);
        Holder().roomInfo->gameType = c.gameType;
        Holder().gameInfo->round = c.round;
        Occupy(kOther, 1000);
        chat.clear();
        Bus().SendIncomingMessage(MessageData(IncomingMessage::StopPlaying, kOther));
        if (c.delayed) {
            EXPECT_EQ(Texts(chat), std::vector<std::string>{"Player3: stopped playing"});
            // 3.9 s and then 0.2 s bracket the four seconds: the player is still seated at 3.9 and
            // gone at 4.1.
            world.AdvanceSeconds(3.9, kFrame);
            EXPECT_EQ(seat->userId, kOther);
            world.AdvanceSeconds(0.2, kFrame);
        } else {
            // Without the delay no line is written, and the seat must be free by the end of the
            // send, as no time passes before the checks below.
            EXPECT_TRUE(chat.empty());
        }
        EXPECT_EQ(seat->userId, 0);
        EXPECT_EQ(seat->GetUserStack(), Decimal(0));
        EXPECT_FALSE(seat->stack.money->gameObject().activeSelf());
        EXPECT_TRUE(seat->identity.buttonPlay->activeSelf());
    }
}

}  // namespace
}  // namespace seat_test
