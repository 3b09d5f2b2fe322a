/*
 * Tests the app invite against a fake social network, and the desktop network's immediate refusal.
 * The fixture points the shared preferences at a temporary file and installs the fake before the
 * component that posts invites is made. Each case stores an invite time, chooses the fake's
 * answer, sends an invite and looks whether the stored time is still there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "economy/FacebookPost.h"
#include "engine/object/World.h"
#include "engine/platform/SocialNetwork.h"
#include "engine/prefs/Prefs.h"
#include "support/LogCapture.h"

namespace {

using engine::platform::AppInviteResult;
using engine::platform::FakeSocialNetwork;

// The app invite of a player signed in through the social network: the network's request, and
// the time of the last invite forgotten when the player cancels it.
class AppInviteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps test programs that run at the same time off each
        // other's settings file.
        settings = std::filesystem::temp_directory_path() /
                   ("app-invite-" + std::to_string(::getpid()) + ".json");
        std::filesystem::remove(settings);
        engine::Prefs::Get().Open(settings);
        auto fake = std::make_unique<FakeSocialNetwork>();
        // The raw pointer is taken before the move, since ownership then passes to Social. It may
        // be used only until TearDown replaces the network.
        network = fake.get();
        engine::platform::Social::Set(std::move(fake));
        posts = &world.CreateObject("Posts").AddComponent<FacebookPost>();
    }
    void TearDown() override {
        engine::platform::Social::Set(nullptr);
        engine::Prefs::Get().DeleteAll();
        std::filesystem::remove(settings);
    }

    testsupport::LogCapture log;
    std::filesystem::path settings;
    engine::World world;
    FakeSocialNetwork* network = nullptr;
    FacebookPost* posts = nullptr;
};

TEST_F(AppInviteTest, AnInviteAsksTheNetworkAndOnlyACancelledOneForgetsTheLastInvitesTime) {
    struct Case {
        const char* what;
        AppInviteResult result;
        bool timeKept;
    };
    const Case cases[] = {
        {"sent", {}, true},
        {"failed", {.cancelled = false, .error = "no network"}, true},
        {"cancelled", {.cancelled = true, .error = ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored again for each case, so that no case depends on what the one before left in the
        // preferences.
        engine::Prefs::Get().SetString(FacebookPost::kInviteTimeKey, "2026-12-27 10:00:00");
        network->inviteResult = c.result;
        posts->InviteToApp();
        ASSERT_FALSE(network->invites.empty());
        EXPECT_EQ(network->invites.back().message, FacebookPost::kInviteMessage);
        EXPECT_EQ(network->invites.back().filter, "app_non_users");
        EXPECT_EQ(engine::Prefs::Get().HasKey(FacebookPost::kInviteTimeKey), c.timeKept);
    }
}

TEST(DesktopAppInvite, TheDesktopReportsNoNetworkAtOnce) {
    engine::platform::DesktopSocialNetwork desktop;
    std::optional<AppInviteResult> result;
    // The callback writes to a local by reference, and no frame is run before the check, so the
    // answer has to come within the call itself.
    desktop.InviteToApp({}, [&](const AppInviteResult& r) { result = r; });
    ASSERT_TRUE(result.has_value()) << "nothing waits for an answer";
    EXPECT_EQ(result->error, engine::platform::DesktopSocialNetwork::kUnavailable);
}

}  // namespace
