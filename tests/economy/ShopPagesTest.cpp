// What the shop pages make of a product list: the order of the packs, their stickers and bonus
// lines, the VIP frames, the buy-for-a-player page's frames.
#include <gtest/gtest.h>

#include "core/config/PokerConfiguration.h"
#include "economy/ShopPages.h"

namespace {

using economy::StikerType;

// The defaults describe a plain chip pack: no comma in the icon, so no sticker tag, zero XP and no
// VIP tier. A case then spells out just the fields it is about.
InappSettings::Store Pack(std::string id, std::string amount, std::string icon = "chips",
                          std::string xp = "0", std::string modelId = "") {
    InappSettings::Store pack;
    pack.id = std::move(id);
    pack.amount = std::move(amount);
    pack.icon = std::move(icon);
    pack.xp = std::move(xp);
    pack.model_id = std::move(modelId);
    pack.code = "code." + pack.id;
    return pack;
}

// Reduces packs to their ids, so that one comparison checks both which packs are there and their
// order.
std::vector<std::string> Ids(const std::vector<InappSettings::Store>& packs) {
    std::vector<std::string> ids;
    for (const auto& pack : packs) ids.push_back(pack.id);
    return ids;
}

TEST(ShopPagesTest, PacksAreSortedByTheirAmountAsADecimalKeepingTheServersOrderOnTies) {
    struct Case {
        const char* name;
        std::vector<InappSettings::Store> packs;
        std::vector<std::string> order;
    };
    // As text, "10000" would come before "90" and "9000.5"; as numbers the order is 90, 9000.5,
    // 10000. In the tie case both packs of 500 stay as they came, a before c, so the sort has to
    // be stable. "lots" sorts as if it were below 5 and moves to the front.
    const Case cases[] = {
        {"amounts out of order",
         {Pack("a", "1000"), Pack("b", "250"), Pack("c", "5000")},
         {"b", "a", "c"}},
        {"decimal, not text, order",
         {Pack("a", "10000"), Pack("b", "9000.5"), Pack("c", "90")},
         {"c", "b", "a"}},
        {"ties keep the server's order",
         {Pack("a", "500"), Pack("b", "100"), Pack("c", "500")},
         {"b", "a", "c"}},
        {"an amount that does not read counts as none",
         {Pack("a", "5"), Pack("b", "lots")},
         {"b", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ids(economy::SortedPacks(c.packs)), c.order);
    }
}

TEST(ShopPagesTest, StickersAndBonusLines) {
    config::VIP tiers;
    // The one tier configured. A pack with model id "3" finds it and gets the name in capitals,
    // "+GOLD"; model id "4" finds nothing.
    tiers.dataList.push_back({"3", "Gold", {}, {}, {}, {}, {}});
    struct Case {
        const char* name;
        InappSettings::Store pack;
        // Tells whether the stickers are touched at all. True with no sticker means that all are
        // hidden, as for the tag "new"; false means that they stay as they are, as for an icon
        // without a comma.
        bool change;
        std::optional<StikerType> sticker;
        // Two spaces are a line to write that looks blank; no value means that nothing is written.
        std::optional<std::string> bonus;
    };
    // The tag is what follows the comma in the icon. A VIP tier goes before the XP: the pack with
    // 900 XP and model id "3" reads "+GOLD", not "+900 XP BONUS". Zero XP without a tier gives the
    // blank line.
    const Case cases[] = {
        {"most is the top pick", Pack("a", "1", "chips_3,most"), true, StikerType::TopPick, "  "},
        {"best", Pack("a", "1", "c,best", "250"), true, StikerType::BestValue, "+250 XP BONUS"},
        {"hot", Pack("a", "1", "c,hot"), true, StikerType::HotDeal, "  "},
        {"another tag hides every sticker", Pack("a", "1", "c,new"), true, std::nullopt, "  "},
        {"no comma leaves the stickers", Pack("a", "1", "chips"), false, std::nullopt, "  "},
        {"a VIP pack names its tier", Pack("a", "1", "c", "900", "3"), false, std::nullopt,
         "+GOLD"},
        {"a tier not configured writes nothing", Pack("a", "1", "c", "0", "4"), false, std::nullopt,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto change = economy::StickerOf(c.pack.icon);
        EXPECT_EQ(change.change, c.change);
        EXPECT_EQ(change.sticker, c.sticker);
        EXPECT_EQ(economy::BonusText(c.pack, &tiers), c.bonus);
    }
}

TEST(ShopPagesTest, VipTiersGoToTheirFramesAndNoneBelowThePlayersLevelIsSold) {
    struct Case {
        std::string modelId;
        std::optional<std::size_t> frame;
        std::string label;
    };
    // Tiers 2, 3 and 4 take frames 0, 1 and 2. A tier beyond them, or a chip pack with an empty
    // model id, has no frame. The two spaces at the end of each label are part of the compared
    // text.
    const Case cases[] = {{"4", 2, "BUY PLATINUM VIP  "},
                          {"2", 0, "BUY SILVER VIP  "},
                          {"3", 1, "BUY GOLD VIP  "},
                          {"5", std::nullopt, ""},
                          {"", std::nullopt, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.modelId);
        const auto frame = economy::VipFrameOf(c.modelId);
        // Both sides must agree on having a frame before either is read; rows without one end at
        // the continue.
        ASSERT_EQ(frame.has_value(), c.frame.has_value());
        if (!frame) continue;
        EXPECT_EQ(frame->frame, *c.frame);
        EXPECT_EQ(frame->label, c.label);
    }
    // For a player at level 3, a lower tier is refused, while the same tier and a higher one can
    // be bought.
    EXPECT_FALSE(economy::CanBuyVip("2", 3));
    EXPECT_TRUE(economy::CanBuyVip("3", 3));
    EXPECT_TRUE(economy::CanBuyVip("4", 3));
    EXPECT_TRUE(economy::CanBuyVip("", 3)) << "chips are sold at every level";
}

TEST(ShopPagesTest, TheBuyForAPlayerPagePutsTheTopPickApartAndTheSmallestPacksInItsFrames) {
    const std::vector<InappSettings::Store> packs = {Pack("a", "600"), Pack("b", "100", "c,most"),
                                                     Pack("c", "500"), Pack("d", "200", "c,hot"),
                                                     Pack("e", "400"), Pack("f", "300")};
    // Pack b is taken out for its "most" tag, although its 100 would also make it the smallest.
    // The others by amount are d 200, f 300, e 400, c 500 and a 600; with four frames, a is left
    // out. The "hot" tag on d does not set it apart.
    const auto placed = economy::GiftPacksOf(packs, 4);
    ASSERT_TRUE(placed.special);
    EXPECT_EQ(placed.special->id, "b");
    EXPECT_EQ(Ids(placed.regular), (std::vector<std::string>{"d", "f", "e", "c"}));
    EXPECT_EQ(economy::FirstWord("Bob Lee Smith"), "Bob");
    EXPECT_EQ(economy::FirstWord("Ann"), "Ann");
}

}  // namespace
