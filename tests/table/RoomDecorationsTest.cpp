// The table background chosen for the room, and the older header with its drop-down scaffold.
#include <gtest/gtest.h>

#include <string>

#include "TableFixture.h"
#include "core/EventManager.h"
#include "core/Provider.h"
#include "core/holders/PlayerHolder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "table/RoomDecorations.h"
#include "table/TableScreen.h"

namespace table_test {
namespace {

// Each case builds a new room, sets the kind, flag and game type, and only then clones the felt,
// so the clone starts with the data in place.
TEST(RoomBackground, OneBackgroundFitsTheRoomKindTheAllInFlagAndTheGame) {
    struct Case {
        CurrentRoom kind;
        bool allIn;
        const char* gameType;
        const char* shown;
    };
    // The rows show which input wins. The all-in flag changes the result for a Vip room but not
    // for a Public one, and a Vip room keeps VipBg even with the QZ_POKER_SITNGO game type, which
    // gives a Public room SitnGoBg.
    const Case cases[] = {
        {CurrentRoom::Vip, true, "QZ_POKER", "AllInBg"},
        {CurrentRoom::Vip, false, "QZ_POKER", "VipBg"},
        {CurrentRoom::Vip, false, "QZ_POKER_SITNGO", "VipBg"},
        {CurrentRoom::Public, true, "QZ_POKER", "CurrentBg"},
        {CurrentRoom::Public, true, "QZ_POKER_SITNGO", "SitnGoBg"},
        {CurrentRoom::SitnGo, false, "QZ_POKER_SITNGO", "SitnGoBg"},
        {CurrentRoom::Private, false, "QZ_POKER", "CurrentBg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " " + c.gameType);
        ShippedRoom room;
        room.application->currentRoom = c.kind;
        room.application->allInRoom = c.allIn;
        RoomInfo info;
        info.gameType = c.gameType;
        PlayerHolder::Instance()->roomInfo = info;
        engine::GameObject* felt = room.world.Find("Felt");
        ASSERT_NE(felt, nullptr);
        // The background waits for the room's data: the fixture's first frame showed none.
        for (engine::GameObject* background : felt->children())
            EXPECT_FALSE(background->activeSelf()) << background->name();
        engine::GameObject& table = *::table::CloneTablePart(*felt, felt->parent());
        room.world.RunFrames(2);
        // The names of all active backgrounds are joined, so one comparison also proves that
        // exactly one is shown: two would give a text such as "VipBgCurrentBg", and none an empty
        // one.
        std::string shown;
        for (engine::GameObject* background : table.children())
            if (background->activeSelf()) shown += background->name();
        EXPECT_EQ(shown, c.shown);
    }
}

// The own player's data is stored before the header is cloned, so the clone finds it when it first
// runs. The tests use this clone, not the shipped object.
struct Header : ::testing::Test {
    Header() {
        UserInfo own = *PlayerHolder::Instance()->userInfo();
        own.userName = "Ann Lee";
        own.level = 12;
        own.balance = Decimal(1250000);
        PlayerHolder::Instance()->SetUserInfo(own);
        engine::GameObject* shipped = room.world.Find("RoomHeader");
        header = ::table::CloneTablePart(*shipped, shipped->parent())->GetComponent<RoomUI>();
        room.world.RunFrames(1);
    }
    // One disabled picture under the lobby button is enough to give false.
    bool PicturesOn() const {
        for (auto* picture :
             header->lobbyButton->GetComponentsInChildren<engine::ui::Graphic>(true))
            if (!picture->enabled()) return false;
        return true;
    }

    ShippedRoom room;
    RoomUI* header = nullptr;
};

TEST_F(Header, ShowsTheOwnPlayerAndFollowsTheBalanceWhileShown) {
    EXPECT_EQ(header->playerName->text, "Ann Lee");
    EXPECT_EQ(header->playerLevel->text, "12");
    EXPECT_EQ(header->playerChips->text, "1250000");
    const EventManager& bus = *Provider::Instance()->EventManager();
    // The balance is shown without its sign: -3400 must read "3400".
    bus.UpdateBalance(Decimal(-3400));
    EXPECT_EQ(header->playerChips->text, "3400");
    // Once hidden, the header must ignore balance events, so the 99 sent next leaves "3400" in
    // place.
    header->gameObject().SetActive(false);
    bus.UpdateBalance(Decimal(99));
    EXPECT_EQ(header->playerChips->text, "3400");
}

// Both passes use the same header, so the second, with three entries, also proves that the menu
// opens again after being closed.
TEST_F(Header, TheDropDownOpensWithItsEntriesAndClosesOnTheNextClick) {
    for (int entries : {0, 3}) {
        SCOPED_TRACE(entries);
        header->testbuttons = entries;
        EXPECT_FALSE(header->DropMenuOpen());
        header->dropmenuButton_OnClick();
        EXPECT_TRUE(header->DropMenuOpen());
        EXPECT_TRUE(PicturesOn());
        ASSERT_EQ(header->dropMenuButtons.size(), static_cast<std::size_t>(entries));
        // Starting at 1 pairs each row with the one before it, and each must lie 42 units lower.
        // With no entries the loop does not run.
        for (int i = 1; i < entries; ++i) {
            const auto* row = engine::ui::RectOf(*header->dropMenuButtons[i]);
            const auto* before = engine::ui::RectOf(*header->dropMenuButtons[i - 1]);
            EXPECT_FLOAT_EQ(before->LocalPosition().y - row->LocalPosition().y, 42.0f);
        }
        if (entries > 0) {
            EXPECT_EQ(
                header->dropMenuButtons[0]->GetComponentsInChildren<engine::ui::Text>()[0]->text,
                "New button");
        }
        // Closing empties the header's list, so the references are copied first. After one more
        // frame each copy must test false, which shows that the entries themselves are gone and
        // not merely dropped from the list.
        std::vector<engine::Ref<engine::GameObject>> made = header->dropMenuButtons;
        header->dropmenuButton_OnClick();
        room.world.RunFrames(1);
        EXPECT_FALSE(header->DropMenuOpen());
        EXPECT_TRUE(header->dropMenuButtons.empty());
        for (const auto& entry : made) EXPECT_FALSE(entry);
    }
}

}  // namespace
}  // namespace table_test
