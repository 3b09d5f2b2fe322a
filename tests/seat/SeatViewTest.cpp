/*
 * Drives one seat of the fixture through its setters and compares what the widgets end up with:
 * which objects are active, and which text or sprite they hold. Four of the tests walk a table of
 * ordinary and out-of-range values on the same seat, so state left by one row is still there for
 * the next. The card tables therefore hide the cards before each row, and open a log capture per
 * row to tell a refused value from an accepted one.
 */
#include <climits>
#include <vector>

#include "SeatFixture.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"

namespace seat_test {
namespace {

using SeatView = SeatFixture;

// Gives one flag per object in list order, so a single comparison catches a wrong card as well as
// a list of the wrong length.
std::vector<bool> ShownFlags(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    std::vector<bool> out;
    for (const auto& object : objects) out.push_back(object->activeSelf());
    return out;
}

// The rows of a table share one seat, so cards shown by an earlier row would still count as shown
// without this.
void HideAll(std::vector<engine::Ref<engine::GameObject>>& objects) {
    for (auto& object : objects) object->SetActive(false);
}

// What a rich-text label shows of its text.
std::string Displayed(const engine::ui::Text& label) {
    std::string out;
    // Joins the text of the runs alone: markup that the parser took as tags is gone, and what it
    // left as plain text stays.
    for (const auto& run : engine::ui::ParseRichText(label.text)) out += run.text;
    return out;
}

TEST_F(SeatView, FaceUpCardIndexesAreCheckedBeforeUse) {
    struct Case {
        int index;
        std::vector<bool> texas;
        std::vector<bool> omaha;
        // One capture spans both calls, so this is true if either of them logs the message. Index
        // 3 sets it although the four Omaha cards accept that index.
        bool wrongIndex;
    };
    // -1 stands for all cards and is no error. Index 4 is the first past the Omaha cards, and a
    // refused index shows nothing instead of the nearest card.
    const std::vector<Case> cases = {
        {0, {true, false}, {true, false, false, false}, false},
        {1, {false, true}, {false, true, false, false}, false},
        {-1, {true, true}, {true, true, true, true}, false},
        {3, {false, false}, {false, false, false, true}, true},  // past the two Texas cards
        {4, {false, false}, {false, false, false, false}, true},
        {INT_MAX, {false, false}, {false, false, false, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        HideAll(seat->cards.texasCards);
        HideAll(seat->cards.omahaCards);
        testsupport::LogCapture lines;
        seat->EnableTexasCards(true, c.index);
        seat->EnableOmahaCards(true, c.index);
        EXPECT_EQ(ShownFlags(seat->cards.texasCards), c.texas);
        EXPECT_EQ(ShownFlags(seat->cards.omahaCards), c.omaha);
        EXPECT_EQ(lines.Contains("Wrong index"), c.wrongIndex);
    }
}

TEST_F(SeatView, CardBackCountIsCheckedBeforeUse) {
    struct Case {
        int count;
        std::vector<bool> shown;
        bool wrongCount;
    };
    // A count past the four card backs is refused, not cut down to four: 5 shows none. Zero also
    // shows none but is a valid count, so only the log tells the two apart.
    const std::vector<Case> cases = {
        {2, {true, true, false, false}, false},   {4, {true, true, true, true}, false},
        {0, {false, false, false, false}, false}, {5, {false, false, false, false}, true},
        {-1, {false, false, false, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        HideAll(seat->cards.movingCards);
        testsupport::LogCapture lines;
        seat->SetCards(true, c.count);
        EXPECT_EQ(ShownFlags(seat->cards.movingCards), c.shown);
        EXPECT_EQ(lines.Contains("Wrong card count"), c.wrongCount);
    }
    seat->SetCards(false, 0);
    EXPECT_EQ(ShownFlags(seat->cards.movingCards), std::vector<bool>(4, false));
}

TEST_F(SeatView, VipBadgeIsTheLevelsSpriteAndNoneOutsideTheList) {
    // Four badges, vip0 to vip3. The rows expect the index to be the level minus two: 3 gives vip1
    // and 5 gives vip3, while 6 would be index 4, one past the end. Level 2 shows no badge
    // although index 0 exists. INT_MIN minus two does not fit an int, so the level has to be
    // checked before the subtraction.
    for (int i = 0; i < 4; ++i)
        seat->identity.vipIcons.push_back(
            engine::ui::Sprite::FromFile("vip" + std::to_string(i), "vip.png"));
    struct Case {
        int level;
        bool shown;
        std::string sprite;
    };
    const std::vector<Case> cases = {
        {0, false, ""},       {2, false, ""}, {3, true, "vip1"},
        {5, true, "vip3"},    {6, false, ""},  // no badge in the list for it
        {INT_MIN, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Cleared so that the name read below can only come from this row's call.
        seat->identity.vipIcon->SetSprite(engine::ui::SpritePtr{});
        seat->SetVipIcon(c.level);
        EXPECT_EQ(seat->identity.vipIcon->gameObject().activeSelf(), c.shown);
        // A level without a badge may leave the sprite empty, so its name is read for shown badges
        // only.
        if (c.shown) {
            EXPECT_EQ(seat->identity.vipIcon->sprite->name(), c.sprite);
        }
    }
}

TEST_F(SeatView, NameShowsItsFirstWordExactlyAsTyped) {
    struct Case {
        std::string name;
        std::string shown;
    };
    // The name is cut at its first space, and tags typed into it must appear as characters. The
    // third name carries a closing noparse tag of its own, which would end a plain noparse
    // wrapping early and let the bold tag after it take effect.
    const std::vector<Case> cases = {
        {"Anna Maria", "Anna"},
        {"<color=red>Red</color> Baron", "<color=red>Red</color>"},
        {"<noparse></noparse><b>x", "<noparse></noparse><b>x"},
        {"<color=#FF0000>", "<color=#FF0000>"},
    };
    for (const bool richText : {true, false}) {
        seat->identity.myName->richText = richText;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + (richText ? " (rich text)" : " (plain text)"));
            seat->SetName(c.name);
            EXPECT_TRUE(seat->identity.myName->gameObject().activeSelf());
            // With rich text on, the label's raw text may hold added markup, so what it displays
            // is compared. With it off, the raw text is what is displayed.
            EXPECT_EQ(richText ? Displayed(*seat->identity.myName) : seat->identity.myName->text,
                      c.shown);
        }
    }
    seat->SetName("");
    EXPECT_FALSE(seat->identity.myName->gameObject().activeSelf());
    EXPECT_EQ(seat->identity.myName->text, "");
}

TEST_F(SeatView, StackTextIsZeroOrTheAmountAndNoneOnAFreeSeat) {
    Occupy(3, 0);
    EXPECT_EQ(seat->stack.money->text, "0");
    EXPECT_TRUE(seat->stack.money->gameObject().activeSelf());

    // While this object is active, a new amount must still reach the stack and its text, but must
    // not bring the hidden label back.
    seat->afkState->SetActive(true);
    seat->stack.money->gameObject().SetActive(false);
    seat->UpdateMoney(250);
    EXPECT_EQ(seat->GetUserStack(), Decimal(250));
    EXPECT_EQ(seat->stack.money->text, "250");
    EXPECT_FALSE(seat->stack.money->gameObject().activeSelf()) << "hidden while sitting out";

    // User id 0 makes the seat free: the text becomes empty, unlike the "0" of a seated player
    // without chips.
    seat->userId = 0;
    seat->UpdateViewUserChips();
    EXPECT_EQ(seat->stack.money->text, "");
    EXPECT_FALSE(seat->stack.money->gameObject().activeSelf());
}

TEST_F(SeatView, ZeroBetIsWrittenButOnlyDisablingHidesTheSpot) {
    Occupy(3, 100);
    // Both start hidden so that a zero bet which showed them would be noticed. After the bet of 40
    // the same call must not hide them either.
    seat->stack.shape->SetActive(false);
    seat->stack.targetChips->SetActive(false);
    seat->SetShapeData(0);
    EXPECT_EQ(seat->stack.shapeData->text, "0");
    EXPECT_FALSE(seat->stack.shape->activeSelf());

    seat->SetShapeData(40);
    EXPECT_TRUE(seat->stack.shape->activeSelf());
    EXPECT_TRUE(seat->stack.targetChips->activeSelf());
    seat->SetShapeData(0);
    EXPECT_TRUE(seat->stack.shape->activeSelf()) << "a zero bet leaves the spot as it was";

    // The bet is raised again because it is already 0 here, and the reset by DisableUserShape
    // would otherwise not be visible.
    seat->SetShapeData(40);
    seat->DisableUserShape();
    EXPECT_EQ(seat->GetShapeData(), Decimal(0));
    EXPECT_FALSE(seat->stack.shape->activeSelf());
    EXPECT_FALSE(seat->stack.targetChips->activeSelf());
}

TEST_F(SeatView, GiftReplacesTheOldOneAndKeepsItsPlaceOnScreen) {
    // The old gift is made a child of the gift place, which is where AddGiftObj has to find it.
    // The new one starts elsewhere and must be moved there.
    auto& old = world.CreateObject("OldGift", seat->identity.giftPlace.Get());
    auto& present = world.CreateObject("Gift");
    seat->AddGiftObj(present);
    EXPECT_EQ(present.parent(), seat->identity.giftPlace.Get());
    // Destruction is only marked at this point, so the reference can still be asked about it.
    EXPECT_TRUE(old.IsDestroyPending());
    EXPECT_FALSE(present.IsDestroyPending());
}

}  // namespace
}  // namespace seat_test
