// The social network's SDK: the desktop has none; the fake does what the test scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/SocialNetwork.h"

namespace {

using namespace engine::platform;

// Although there is no network, each call still answers through its callback before it returns, so
// a caller waiting for the answer is not left hanging.
TEST(SocialNetworkTest, TheDesktopHasNoSocialNetwork) {
    DesktopSocialNetwork network;
    int initialised = 0;
    network.Init([&] { ++initialised; }, {});
    EXPECT_EQ(initialised, 1) << "the completion callback still runs";
    EXPECT_FALSE(network.IsInitialized());
    EXPECT_FALSE(network.IsLoggedIn());
    EXPECT_FALSE(network.AccessToken());
    // Collected in a list so that a second call of the callback would be noticed too.
    std::vector<SocialLoginResult> results;
    network.LogInWithReadPermissions({"public_profile"},
                                     [&](const SocialLoginResult& r) { results.push_back(r); });
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].error.empty());
    // Starts as true, so that the false checked below can only come from the callback.
    bool posted = true;
    network.Share({}, [&](bool p) { posted = p; });
    EXPECT_FALSE(posted);
}

TEST(SocialNetworkTest, TheFakeLogsInAsScripted) {
    FakeSocialNetwork network;
    network.loginToken = {"fb-token-1", "fb-user-1"};
    network.Init({}, [](bool) {});
    EXPECT_TRUE(network.IsInitialized());
    EXPECT_TRUE(network.hideGame);
    // A token is already scripted, so the cancelled result has to win over it.
    network.loginResult.cancelled = true;
    network.LogInWithReadPermissions({"email"}, {});
    EXPECT_FALSE(network.IsLoggedIn()) << "a cancelled login";
    // A default result means success, and the scripted token then becomes the access token. Empty
    // callbacks are accepted throughout.
    network.loginResult = {};
    network.LogInWithReadPermissions({"public_profile", "email", "user_friends"}, {});
    EXPECT_TRUE(network.IsLoggedIn());
    EXPECT_EQ(network.AccessToken()->token, "fb-token-1");
    EXPECT_EQ(network.loginPermissions.back(),
              (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    network.LogOut();
    EXPECT_FALSE(network.IsLoggedIn());
}

TEST(SocialNetworkTest, TheDesktopsUntilOneIsInstalled) {
    Social::Set(nullptr);
    EXPECT_NE(dynamic_cast<DesktopSocialNetwork*>(&Social::Get()), nullptr);
    Social::Set(std::make_unique<FakeSocialNetwork>());
    EXPECT_NE(dynamic_cast<FakeSocialNetwork*>(&Social::Get()), nullptr);
    // The installed network is shared by the whole process, so the fake is taken out again for the
    // tests that follow.
    Social::Set(nullptr);
}

}  // namespace
