// The anti-spam timers: 60 s holds in game time and the 24-hour invite limit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/AntiSpamManager.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"

namespace {

// Gives each test its own AntiSpamManager in a fresh world, with empty settings on disk. Two times
// run side by side: Pass moves game time, which the 60-second holds count, while clock is the wall
// time in seconds that the invite limit reads. Moving one leaves the other alone.
class AntiSpamManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep the files apart, so tests run in parallel
        // processes do not write to one another's settings.
        settings = std::filesystem::temp_directory_path() /
                   ("antispam-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        engine::Prefs::Get().Open(settings);
        engine::Prefs::Get().DeleteAll();
        antiSpam = &world.CreateObject("Provider").AddComponent<AntiSpamManager>();
        // The lambda reads clock at the time of the call, so the manager sees a later change of
        // clock at once.
        antiSpam->now = [this] { return clock; };
        antiSpam->openViewMessage = [this](const std::string& text) { messages.push_back(text); };
    }
    void TearDown() override {
        engine::Prefs::Get().DeleteAll();
        std::filesystem::remove(settings);
    }
    // Game time passes in steps of one second.
    void Pass(int seconds) {
        for (int i = 0; i < seconds; ++i) world.RunFrame(1.0);
    }

    std::filesystem::path settings;
    engine::World world;
    AntiSpamManager* antiSpam = nullptr;
    long long clock = 1'700'000'000;
    std::vector<std::string> messages;
};

TEST_F(AntiSpamManagerTest, ARepeatedBuddyRequestWithin60SecondsIsRefused) {
    EXPECT_FALSE(antiSpam->BlockBuddyAntispam("A"));
    EXPECT_FALSE(antiSpam->BlockBuddyAntispam("B"));
    EXPECT_TRUE(antiSpam->BlockBuddyAntispam("A"));
    EXPECT_TRUE(antiSpam->BlockBuddyAntispam("B"));
    Pass(59);
    EXPECT_TRUE(antiSpam->BlockBuddyAntispam("A"));
    // Now at 61 s. The refused calls in between did not renew the hold; had they done so, the one
    // at 59 s would still block A here.
    Pass(2);
    EXPECT_FALSE(antiSpam->BlockBuddyAntispam("A"));  // shown again; a new hold starts
    EXPECT_TRUE(antiSpam->BlockBuddyAntispam("A"));
}

TEST_F(AntiSpamManagerTest, HoldsStandStillWhileGameTimeIsStopped) {
    antiSpam->BlockBuddyAntispam("A");
    world.clock().SetTimeScale(0);
    Pass(120);
    EXPECT_TRUE(antiSpam->BlockBuddyAntispam("A"));
    world.clock().SetTimeScale(1);
    Pass(61);
    EXPECT_FALSE(antiSpam->BlockBuddyAntispam("A"));
}

TEST_F(AntiSpamManagerTest, EachRefusalOfAOneToOneRequestHoldsOneEntry) {
    EXPECT_FALSE(antiSpam->BlockMyPvPAntispam("A"));
    antiSpam->AddToMyPvpRequestList("A");
    // The refusals fall at 0 s and 30 s, so their entries run out after 60 s and 90 s. The checks
    // below come at 61 s, with one entry left, and at 91 s, with none.
    Pass(30);
    antiSpam->AddToMyPvpRequestList("A");
    EXPECT_TRUE(antiSpam->BlockMyPvPAntispam("A"));
    EXPECT_FALSE(antiSpam->BlockMyPvPAntispam("B"));
    Pass(31);
    EXPECT_TRUE(antiSpam->BlockMyPvPAntispam("A"));  // the second refusal still holds
    Pass(30);
    EXPECT_FALSE(antiSpam->BlockMyPvPAntispam("A"));
    EXPECT_FALSE(antiSpam->BlockPvPAntispam("A"));
}

TEST_F(AntiSpamManagerTest, OneInvitePer24Hours) {
    EXPECT_TRUE(antiSpam->InviteIsAvailable());
    EXPECT_EQ(engine::Prefs::Get().GetString("timespam"), "1700000000");
    // One second short of a day, since 24 hours are 86400 s.
    clock += 86399;
    EXPECT_FALSE(antiSpam->InviteIsAvailable());
    EXPECT_EQ(messages, std::vector<std::string>{
                            "SORRY, INVITE ALREADY HAS BEEN SENT PLEASE TRY AGAIN IN 24HRS"});
    // A refused invite leaves the stamp as it was; otherwise repeated tries would push the limit
    // on.
    EXPECT_EQ(engine::Prefs::Get().GetString("timespam"), "1700000000");
    // Exactly 86400 s after the stamp is enough, and the new stamp is 1700000000 + 86400 =
    // 1700086400.
    clock += 1;
    EXPECT_TRUE(antiSpam->InviteIsAvailable());
    EXPECT_EQ(engine::Prefs::Get().GetString("timespam"), "1700086400");
}

TEST_F(AntiSpamManagerTest, TheInviteLimitHoldsAfter2038) {
    clock = 2'200'000'000;  // in 2039, beyond a 32-bit number of seconds
    EXPECT_TRUE(antiSpam->InviteIsAvailable());
    EXPECT_EQ(engine::Prefs::Get().GetString("timespam"), "2200000000");
    clock += 86399;
    EXPECT_FALSE(antiSpam->InviteIsAvailable());
    clock += 1;
    EXPECT_TRUE(antiSpam->InviteIsAvailable());
}

TEST_F(AntiSpamManagerTest, AnInviteStampStoredAsANumberByAnOlderClientStillCounts) {
    // The stored value is an integer here, not text. The day must still be counted from it, and
    // the next invite writes the stamp back as text.
    engine::Prefs::Get().SetInt("timespam", 1'700'000'000);
    clock += 86399;
    EXPECT_FALSE(antiSpam->InviteIsAvailable());
    clock += 1;
    EXPECT_TRUE(antiSpam->InviteIsAvailable());
    EXPECT_EQ(engine::Prefs::Get().GetString("timespam"), "1700086400");
}

TEST_F(AntiSpamManagerTest, AnUnreadableInviteStampCountsAsNoInviteSent) {
    engine::Prefs::Get().SetString("timespam", "soon");
    EXPECT_TRUE(antiSpam->InviteIsAvailable());
    EXPECT_EQ(engine::Prefs::Get().GetString("timespam"), "1700000000");
}

TEST_F(AntiSpamManagerTest, AnInviteStampInTheFutureRefusesUntilItsDayHasPassed) {
    // This stamp lies 100000 s ahead of the clock, so the time since it is negative and counts as
    // less than a day.
    engine::Prefs::Get().SetString("timespam", "1700100000");
    EXPECT_FALSE(antiSpam->InviteIsAvailable());
    clock = 1'700'100'000 + 86400;
    EXPECT_TRUE(antiSpam->InviteIsAvailable());
}

}  // namespace
