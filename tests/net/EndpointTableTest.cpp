// The endpoint table: placeholders, base addresses and the fixed messages.
#include <gtest/gtest.h>

#include "net/ConstantData.h"
#include "core/config/ServerAddresses.h"

namespace {

// A path without the placeholder comes back unchanged, as the jackpot path shows. An id is
// percent-encoded before it goes in: "a/../b?c" becomes "a%2F..%2Fb%3Fc", so its slashes add no
// path segments and its question mark starts no query.
TEST(EndpointTableTest, PlaceholdersAreReplacedEverywhereAndIdsAreOnePathSegment) {
    EXPECT_EQ(ConstantData::WithGame(ConstantData::RAISE, "sitngo"), "/sitngo/game/raise");
    EXPECT_EQ(ConstantData::WithGame(ConstantData::POKER_JOIN_WAITING_LIST, "poker"),
              "/poker/room/join_waiting_list");
    EXPECT_EQ(ConstantData::WithGame("/{game}/{game}", "poker"), "/poker/poker");
    EXPECT_EQ(ConstantData::WithId(ConstantData::CASINO_USERS_INFO, "1001"),
              "/api/v1/users/1001/info");
    EXPECT_EQ(ConstantData::WithId(ConstantData::CASINO_CLUBS_JOIN, "a/../b?c"),
              "/api/v1/clubs/a%2F..%2Fb%3Fc/join");
    EXPECT_EQ(ConstantData::WithGame(ConstantData::GET_JACKPOTS, "poker"), "/lobby/get_jackpots");
}

TEST(EndpointTableTest, TheGameServersAddressTakesTheSchemeHostAndPortInForce) {
    ServerAddresses addresses;
    EXPECT_EQ(ConstantData::Url(addresses.game, ConstantData::POKER_LOGIN),
              "https://localhost:8080/lobby/login")
        << "the default before any server pick";
    addresses.UseGameServer("game2.example", 8443);
    EXPECT_EQ(ConstantData::Url(addresses.game, ConstantData::POKER_GET_ROOMS),
              "https://game2.example:8443/lobby/get_rooms");
    EXPECT_EQ(addresses.gamePort, 8443);
    // The scheme includes its "://", as the host is put straight behind it.
    addresses.gameScheme = "http://";
    addresses.UseGameHost("127.0.0.1");
    // The address drops the port although gamePort still holds 8443, so after UseGameHost the two
    // fields no longer say the same.
    EXPECT_EQ(addresses.game, "http://127.0.0.1");
    EXPECT_EQ(addresses.gamePort, 8443) << "a host alone keeps the port in force";
    // Port 0 means no port: the address ends with the host and has no ":0".
    addresses.UseGameServer("game3.example", 0);
    EXPECT_EQ(addresses.game, "http://game3.example");
    EXPECT_EQ(addresses.gamePort, 0);
}

// An account address that was set wins over the configured one, which serves as the fallback while
// the first is not set.
TEST(EndpointTableTest, TheAccountBaseIsTheOneSetOrElseTheOneTheConfigurationLoadWrites) {
    ServerAddresses addresses;
    addresses.configuredAccount = "https://accounts.example";
    EXPECT_EQ(ConstantData::Url(addresses.Account(), ConstantData::CASINO_DELETE),
              "https://accounts.example/api/v1/users/delete");
    addresses.account = "http://127.0.0.1:9000";
    EXPECT_EQ(addresses.Account(), "http://127.0.0.1:9000");
}

// The full texts are compared, so a change in wording or punctuation has to be made here as well.
TEST(EndpointTableTest, ErrorMessagesAreTheTwoFixedTexts) {
    EXPECT_EQ(ErrorMsg::GetError(Error::Not_Enough_Chips), "You don't have enough chips!");
    EXPECT_EQ(ErrorMsg::GetError(Error::Daily_Limit_Reached), "Daily Limit Reached!");
}

}  // namespace
