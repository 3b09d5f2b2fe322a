#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/Shop.h"

namespace config {
struct VIP;
}

// What the shop pages show of a product list, apart from the screens that show it.
namespace economy {

// The most packs the chips page shows.
inline constexpr std::size_t kChipsFrames = 8;

// The sticker of a pack.
enum class StikerType { TopPick = 0, BestValue = 1, HotDeal = 2 };

// The packs sorted by their amount read as a decimal, smallest first; packs of equal amounts (or
// amounts that do not read, taken as 0) keep the server's order.
std::vector<InappSettings::Store> SortedPacks(const std::vector<InappSettings::Store>& packs);

// The sticker tag of an icon: the text after its first comma, or the whole icon without one.
std::string_view StickerTag(std::string_view icon);

// What the chips page does with a pack's stickers: nothing for an icon without a comma (the
// layout's stickers stay), none for a tag that names no sticker, else the sticker named.
struct StickerChange {
    bool change = false;
    std::optional<StikerType> sticker;  // shown; none hides all three
};
StickerChange StickerOf(std::string_view icon);

// The bonus line of a pack: "+" and the upper-cased name of the configured VIP tier its
// model_id names (nothing when none matches), else "+<xp> XP BONUS", else two blanks.
std::optional<std::string> BonusText(const InappSettings::Store& pack, const config::VIP* tiers);

// The VIP frame of a tier and the label before its price: "2" silver (frame 0), "3" gold (1),
// "4" platinum (2); nothing for another model_id.
struct VipFrame {
    std::size_t frame;
    std::string label;
};
std::optional<VipFrame> VipFrameOf(std::string_view modelId);

// Whether a tier may be bought by a player at the VIP level: not below it.
bool CanBuyVip(std::string_view modelId, int playerVip);
inline constexpr const char* kLowerVipMessage = "Sorry, you can not buy VIP with lover rank";

// The buy-for-a-player page: the pack tagged "most" (the last of them) for the special frame,
// and the others, smallest first, for the regular frames.
struct GiftPacks {
    std::optional<InappSettings::Store> special;
    std::vector<InappSettings::Store> regular;
};
GiftPacks GiftPacksOf(const std::vector<InappSettings::Store>& packs, std::size_t frames);

// The receiver's name as the buy-for-a-player page shows it: its first word.
std::string FirstWord(std::string_view name);

}  // namespace economy
