#pragma once

#include <string_view>

namespace social {

// What a tap on a news item does with the item's link.
enum class NewsLinkAction {
    None,           // nothing (an empty link, or one that is neither of the others)
    OpenWebPage,    // a web address: opened in the browser
    BuyChips,       // "action/chips/buy" and "action/vip/buy": the buy-chips page
    InviteFriends,  // "action/friends/invite": the social network's app invitation
};

// The action of a news link. Only an "http" or "https" address (IsWebLink) opens in the browser;
// a link that names another scheme, holds a blank, a quote or a control character, or is too
// long, does nothing, as does any text other than the three action links.
NewsLinkAction NewsLinkActionOf(std::string_view link);

}  // namespace social
