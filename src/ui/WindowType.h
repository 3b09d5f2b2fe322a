#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The kind of a screen root or popup. Its name is also the name of the layout the layout loader
// instantiates and the name of the object created from it.
enum class WindowType : std::int32_t {
    None = 0,
    Loader = 1,
    Lobby = 2,
    Room = 3,
    StartScreen = 4,
    Leaderboard = 5,
    DailyBonus = 6,
    SitIn = 7,
    SitInSitnGo = 8,
    SitDownError = 9,
    BuyChips = 10,
    CreateRoom = 11,
    ConnectionError = 12,
    ProfileRoot = 13,
    ViewMessage = 14,
    JoinPrivateRoom = 15,
    ProClubManager = 16,
    ProClubManager_StartPage = 17,
    ProClubManager_FindClub = 18,
    ProClubManager_CreateClub = 19,
    SendSupportTicket = 20,
    HandRankings = 21,
    CaptureScreen = 22,
    Welcome = 23,
    SendChips = 24,
    NewChips = 25,
    Disconnect = 26,
    SNG_Winner = 27,
    NewAchievement = 28,
    LevelUp = 29,
    GiftsShop = 30,
    JackpotWinner = 31,
    NewGift = 32,
    Notification = 33,
    LoginError = 34,
    GetTimeBonus = 35,
    YouAreVip = 36,
    PlayInvite = 37,
    Buddy_Request = 38,
    Buddy_Notification = 39,
    PvPGameRequest = 40,
    PvPGameRequest_Wait = 41,
    DealerChat = 42,
    PlayerChat = 43,
    BuyNow = 44,
    SitnGoMessage = 45,
    Options = 46,
    Settings = 47,
    ServerReload = 48,
    RequestLoader = 49,
    FbLogout = 50,
    BuyVipMessage = 51,
    LogOut = 52,
    SelectServer = 53,
    CantLoginToServer = 54,
    JoinBuddy = 55,
    ChipsShop = 56,
    BuyVipAllInMessage = 57,
    HelpFacebook = 58,
    Success = 59,
    FbLoginError = 60,
    ConnectToFacebookPopup = 61,
    SimpleLoader = 62,
    Jackpot = 63,
    SpecialOffer = 64,
    News = 65,
    UpdateApp = 66,
};

inline constexpr int kWindowTypeCount = 67;

// The kind's name as layouts and object names spell it ("DailyBonus"); empty for a value outside
// the enumeration.
std::string_view WindowTypeName(WindowType type);
// The kind with exactly that name, if any.
std::optional<WindowType> WindowTypeFromName(std::string_view name);
