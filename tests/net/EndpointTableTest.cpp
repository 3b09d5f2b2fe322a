// The endpoint table: placeholders, base addresses and the fixed messages.
#include <gtest/gtest.h>

#include "net/ConstantData.h"

namespace {

TEST(EndpointTableTest, PlaceholdersAreReplacedEverywhereAndIdsAreOnePathSegment) {
    EXPECT_EQ(ConstantData::WithGame(ConstantData::REASE, "sitngo"), "/sitngo/game/raise");
    EXPECT_EQ(ConstantData::WithGame(ConstantData::POKER_JOIN_WAITING_LIST, "poker"),
              "/poker/room/join_waiting_list");
    EXPECT_EQ(ConstantData::WithGame("/{game}/{game}", "poker"), "/poker/poker");
    EXPECT_EQ(ConstantData::WithId(ConstantData::CASINO_USERS_INFO, "1001"),
              "/api/v1/users/1001/info");
    EXPECT_EQ(ConstantData::WithId(ConstantData::CASINO_CLUBS_JOIN, "a/../b?c"),
              "/api/v1/clubs/a%2F..%2Fb%3Fc/join");
    EXPECT_EQ(ConstantData::WithGame(ConstantData::GET_JACKPOTS, "poker"), "/lobby/get_jackpots");
}

TEST(EndpointTableTest, UrlsUseTheBaseInForceAndTheDefaultBeforeAnyServerPick) {
    const std::string defaultBase = ConstantData::POCKER_PATH;
    EXPECT_EQ(ConstantData::Url(ConstantData::POCKER_PATH, ConstantData::POKER_LOGIN),
              defaultBase + "/lobby/login");
    ConstantData::POCKER_PATH = "https://game2.example:8443";
    EXPECT_EQ(ConstantData::Url(ConstantData::POCKER_PATH, ConstantData::POKER_GET_ROOMS),
              "https://game2.example:8443/lobby/get_rooms");
    ConstantData::POCKER_PATH = defaultBase;
}

TEST(EndpointTableTest, TheAccountBaseIsTheOneTheConfigurationLoadWrites) {
    const std::string saved = BaseAddresses::CASINO_PATH;
    BaseAddresses::CASINO_PATH = "https://accounts.example";
    EXPECT_EQ(ConstantData::Url(ConstantData::CASINO_PATH, ConstantData::CASINO_DELETE),
              "https://accounts.example/api/v1/users/delete");
    BaseAddresses::CASINO_PATH = saved;
}

TEST(EndpointTableTest, ErrorMessagesAreTheTwoFixedTexts) {
    EXPECT_EQ(ErrorMsg::GetError(Error::Not_Enough_Chips), "You don't have enough chips!");
    EXPECT_EQ(ErrorMsg::GetError(Error::Daily_Limit_Reached), "Daily Limit Reached!");
}

}  // namespace
