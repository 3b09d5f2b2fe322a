// The join-buddy popup's list of online buddies: one row for each buddy on a game server that
// the configuration names, up to the popup's limit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ProfileFixture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "social/BuddyComponents.h"
#include "social/JoinBuddy.h"
#include "ui/UiComponents.h"

namespace socialtest {
namespace {

// Feeds buddies-query answers, as JSON text, to a JoinBuddy popup instantiated from its layout
// asset, then checks the rows, the friend counter and the log. SetUp puts server 1 into the
// configuration, registers the component types and only then builds the popup. Answer generates
// buddies who are all on that server, so the row limit alone decides how many are listed.
class JoinBuddyTest : public ProfileFixture {
  protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        auto servers = std::make_shared<config::Servers>();
        config::Servers::Server local;
        local.id = 1;
        local.name = "Local";
        servers->servers.push_back(local);
        // Copies the current configuration and replaces just the servers, so the other settings
        // from ProfileFixture stay in force.
        auto configuration = std::make_shared<config::PokerConfiguration>(
            *ConfigurationData::Instance()->pokerConfiguration);
        configuration->servers = servers;
        ConfigurationData::Instance()->pokerConfiguration = configuration;

        RegisterUiComponents();
        RegisterBuddyComponents();
        // Without POKER_SOURCE_DIR the layouts are looked up under the working directory, so the
        // test must then start from the source root.
        const char* source = std::getenv("POKER_SOURCE_DIR");
        engine::ui::LayoutLibrary::Instance().SetRoot(std::filesystem::path(source ? source : ".") /
                                                      "assets/layouts");
        std::string error;
        auto doc = engine::ui::LayoutLibrary::Instance().Load(
            "CasinoTandrel/Layouts/PopUp/JoinBuddie", &error);
        ASSERT_TRUE(doc) << error;
        engine::GameObject* root = engine::ui::Instantiate(world, doc);
        popup = root ? root->GetComponentInChildren<JoinBuddy>(true) : nullptr;
        ASSERT_NE(popup, nullptr);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests may use these
        // pointers unchecked.
        ASSERT_TRUE(popup->userFrame && popup->friendCount);
    }

    // The answer of the buddies query with `online` buddies on the configured server.
    static std::string Answer(std::size_t online) {
        std::string reply = R"({"success":true,"buddies":[)";
        for (std::size_t i = 0; i < online; ++i) {
            if (i) reply += ',';
            // serverId "1" has to match the id of the server added in SetUp. Ids run from 2000, so
            // Answer(3) yields 2000, 2001 and 2002.
            reply += R"({"id":")" + std::to_string(2000 + i) + R"(","name":"B)" +
                     std::to_string(i) + R"(","online":true,"serverId":"1","gameInfo":"7"})";
        }
        return reply + "]}";
    }

    JoinBuddy* popup = nullptr;
};

TEST_F(JoinBuddyTest, TheListShowsTheFirstBuddiesUpToItsLimit) {
    constexpr std::size_t kMax = JoinBuddy::kMaxRows;
    struct Case {
        std::size_t online;
        std::size_t rows;
        bool logged;
    };
    // In this order: only the last answer passes the limit.
    for (const Case& c : {Case{3, 3, false}, Case{kMax, kMax, false}, Case{kMax + 1, kMax, true}}) {
        SCOPED_TRACE(c.online);
        // The same popup takes all three answers, so the row count also shows that a new answer
        // replaces the old rows instead of adding to them.
        popup->SetBuddiesSearch(Answer(c.online));
        ASSERT_EQ(popup->buddiesList.size(), c.rows);
        EXPECT_EQ(popup->friendCount->text, "My friends: " + std::to_string(c.rows));
        const BuddyFrame* last = popup->buddiesList.back()->GetComponent<BuddyFrame>();
        // With 3 rows the last id is 2002. For kMax + 1 buddies it is the same as for kMax, which
        // shows that the surplus buddy is dropped from the end.
        EXPECT_EQ(last->userId, std::to_string(2000 + c.rows - 1));
        EXPECT_EQ(Logged("more than " + std::to_string(kMax) + " online buddies"), c.logged);
    }
}

}  // namespace
}  // namespace socialtest
