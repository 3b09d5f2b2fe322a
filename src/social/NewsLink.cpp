#include "social/NewsLink.h"

#include "ui/WebLink.h"

namespace social {

NewsLinkAction NewsLinkActionOf(std::string_view link) {
    if (IsWebLink(link)) return NewsLinkAction::OpenWebPage;
    // The VIP link opens the chips page on its chips state, as the chips link does.
    if (link == "action/chips/buy" || link == "action/vip/buy") return NewsLinkAction::BuyChips;
    if (link == "action/friends/invite") return NewsLinkAction::InviteFriends;
    return NewsLinkAction::None;
}

}  // namespace social
