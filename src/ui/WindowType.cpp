/*
 * Converts window kinds to their names and back through one table indexed by the enum's value. The
 * names also form layout paths and are accepted as text in layouts, so changing one affects both.
 */
#include "ui/WindowType.h"

#include <array>

namespace {

// The position is the value: "Loader" at index 1 belongs to value 1, "DailyBonus" at index 6 to
// value 6. A new name must go in at the place of its enumerator. Too many names do not compile,
// but too few leave empty entries at the end.
constexpr std::array<std::string_view, kWindowTypeCount> kNames = {
    "None",
    "Loader",
    "Lobby",
    "Room",
    "StartScreen",
    "Leaderboard",
    "DailyBonus",
    "SitIn",
    "SitInSitnGo",
    "SitDownError",
    "BuyChips",
    "CreateRoom",
    "ConnectionError",
    "ProfileRoot",
    "ViewMessage",
    "JoinPrivateRoom",
    "ProClubManager",
    "ProClubManager_StartPage",
    "ProClubManager_FindClub",
    "ProClubManager_CreateClub",
    "SendSupportTicket",
    "HandRankings",
    "CaptureScreen",
    "Welcome",
    "SendChips",
    "NewChips",
    "Disconnect",
    "SNG_Winner",
    "NewAchievement",
    "LevelUp",
    "GiftsShop",
    "JackpotWinner",
    "NewGift",
    "Notification",
    "LoginError",
    "GetTimeBonus",
    "YouAreVip",
    "PlayInvite",
    "Buddy_Request",
    "Buddy_Notification",
    "PvPGameRequest",
    "PvPGameRequest_Wait",
    "DillerChat",
    "PlayerChat",
    "BuyNow",
    "SitnGoMessage",
    "Options",
    "Settings",
    "ServerReload",
    "RequestLoader",
    "FbLogout",
    "BuyVipMessage",
    "LogOut",
    "SelectServer",
    "CantLoginToServer",
    "JoinBuddie",
    "ChipsShop",
    "BuyVipAllInMessage",
    "HelpFacebook",
    "Success",
    "FbLoginError",
    "ConnectToFacebookPopup",
    "SimpleLoader",
    "Jackpot",
    "SpecialOffer",
    "News",
    "UpdateApp",
};

}  // namespace

std::string_view WindowTypeName(WindowType type) {
    const auto index = static_cast<std::int32_t>(type);
    // A cast can put a number outside the table into the enum; it gets an empty name, which
    // ResourcesLoader::Create rejects.
    if (index < 0 || index >= kWindowTypeCount) return {};
    return kNames[static_cast<std::size_t>(index)];
}

std::optional<WindowType> WindowTypeFromName(std::string_view name) {
    // The comparison is exact, and if a name stood in the table twice, the lower index would win.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<WindowType>(i);
    return std::nullopt;
}
