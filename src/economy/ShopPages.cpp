/*
 * Works out what the shop pages show and allow from the product data passed in, without touching a
 * screen or a holder. SortedPacks sets the order for both chip pages, with GiftPacksOf building on
 * it, and StickerTag is the common reading of an icon. CanBuyVip is the rule the buy control
 * applies at the tap.
 */
#include "economy/ShopPages.h"

#include <algorithm>
#include <cctype>

#include "core/config/PokerConfiguration.h"
#include "data/Decimal.h"

namespace economy {

std::vector<InappSettings::Store> SortedPacks(const std::vector<InappSettings::Store>& packs) {
    std::vector<InappSettings::Store> sorted = packs;
    const auto amount = [](const InappSettings::Store& pack) {
        return Decimal::TryParse(pack.amount).value_or(Decimal(0));
    };
    // Compared as decimals, because as text "1000" would come before "200".
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const auto& a, const auto& b) { return amount(a) < amount(b); });
    return sorted;
}

std::string_view StickerTag(std::string_view icon) {
    const std::size_t comma = icon.find(',');
    return comma == std::string_view::npos ? icon : icon.substr(comma + 1);
}

StickerChange StickerOf(std::string_view icon) {
    // Without a comma the icon is no instruction at all. "chip,hot" gives HotDeal, while
    // "chip,new" gives a change with no sticker, which hides them.
    if (icon.find(',') == std::string_view::npos) return {};
    const std::string_view tag = StickerTag(icon);
    StickerChange change{true, std::nullopt};
    if (tag == "best") change.sticker = StikerType::BestValue;
    if (tag == "hot") change.sticker = StikerType::HotDeal;
    if (tag == "most") change.sticker = StikerType::TopPick;
    return change;
}

std::optional<std::string> BonusText(const InappSettings::Store& pack, const config::VIP* tiers) {
    // A model_id takes precedence over xp: when it matches no tier the result is nothing, not the
    // xp line.
    if (!pack.model_id.empty()) {
        if (!tiers) return std::nullopt;
        for (const auto& tier : tiers->dataList) {
            if (!tier.id || *tier.id != pack.model_id) continue;
            std::string name = tier.name.value_or("");
            // The cast to unsigned char is needed because toupper is undefined for negative
            // values, which a plain char can hold.
            for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return "+" + name;
        }
        return std::nullopt;
    }
    if (!pack.xp.empty() && pack.xp != "0") return "+" + pack.xp + " XP BONUS";
    return std::string("  ");
}

std::optional<VipFrame> VipFrameOf(std::string_view modelId) {
    if (modelId == "2") return VipFrame{0, "BUY SILVER VIP  "};
    if (modelId == "3") return VipFrame{1, "BUY GOLD VIP  "};
    if (modelId == "4") return VipFrame{2, "BUY PLATINUM VIP  "};
    return std::nullopt;
}

bool CanBuyVip(std::string_view modelId, int playerVip) {
    if (modelId.empty()) return true;
    int tier = 0;
    for (char c : modelId) {
        // A tier that is not a plain number cannot be ranked and is not refused.
        if (c < '0' || c > '9') return true;
        tier = tier * 10 + (c - '0');
        // Stops before a long run of digits can overflow the int.
        if (tier > 1000) break;
    }
    // An equal tier passes, so a level can be renewed: at level 3, "3" and "4" are allowed and "2"
    // is not.
    return tier >= playerVip;
}

GiftPacks GiftPacksOf(const std::vector<InappSettings::Store>& packs, std::size_t frames) {
    GiftPacks placed;
    for (const auto& pack : SortedPacks(packs)) {
        // The packs come smallest first, so of several "most" packs the largest stays and the
        // others are dropped. With two frames and amounts 100, 200 (most), 300 and 400, special is
        // 200, regular is 100 and 300, and 400 is left out.
        if (StickerTag(pack.icon) == "most") {
            placed.special = pack;
        } else if (placed.regular.size() < frames) {
            placed.regular.push_back(pack);
        }
    }
    return placed;
}

std::string FirstWord(std::string_view name) {
    const std::size_t blank = name.find(' ');
    return std::string(blank == std::string_view::npos ? name : name.substr(0, blank));
}

}  // namespace economy
