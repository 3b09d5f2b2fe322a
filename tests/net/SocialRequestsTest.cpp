// The social requests: the achievement catalogue's request and what each of its replies leaves.
#include "SignInFixture.h"

namespace {

using nettest::SignInFixture;

const char* kCatalogue = R"({"success":true,"achievements":[
  {"id":1,"name":"First win","description":"Win a hand","pic":"first.png","amount":1,"bonus":1000},
  {"id":4,"name":"Big pot","description":"Win 100K","pic":"pot.png","amount":100000,"bonus":5000}
]})";

class SocialRequestsTest : public SignInFixture {
  protected:
    void SetUp() override {
        SignInFixture::SetUp();
        SignedIn();
    }

    // The names of the catalogue held, in order; "<none>" when there is no catalogue.
    static std::vector<std::string> HeldNames() {
        const auto& held = DirectoryHolder::Instance()->achievements;
        if (!held) return {"<none>"};
        std::vector<std::string> names;
        for (const auto& achievement : held->achievements) names.push_back(achievement.name);
        return names;
    }
};

TEST_F(SocialRequestsTest, TheCatalogueIsAskedWithTheAccountTokenAndTheGame) {
    connection->GetAchievements();
    ASSERT_EQ(SentCount(), 1u);
    EXPECT_EQ(http.Last().request.method, engine::HttpMethod::Get);
    EXPECT_EQ(http.Last().url,
              "https://accounts/api/v1/achievements/?authToken=account-token-1001&game=QZ_POKER");
}

TEST_F(SocialRequestsTest, EachCatalogueReplyAndWhatItLeaves) {
    struct Case {
        const char* name;
        std::string reply;
        bool fails;  // a transport failure instead of the reply
        std::vector<std::string> held;
        bool loaderClosed;
        bool logged;  // an error line names the unreadable reply
    };
    const std::vector<std::string> earlier = {"Earlier"};
    const Case cases[] = {
        {"a catalogue replaces the one held",
         kCatalogue,
         false,
         {"First win", "Big pot"},
         true,
         false},
        {"an empty list", R"({"success":true,"achievements":[]})", false, {}, true, false},
        {"a transport failure leaves no catalogue", "", true, {"<none>"}, true, false},
        {"an empty body leaves no catalogue", "", false, {"<none>"}, true, false},
        {"null leaves no catalogue", "null", false, {"<none>"}, true, false},
        {"text that is no JSON is ignored", "<html>502</html>", false, earlier, false, true},
        {"a cut-off document is ignored", R"({"success":true,"achievements":[{"id":1)", false,
         earlier, false, true},
        {"a list where the catalogue should be is ignored", "[1,2]", false, earlier, false, true},
        {"an entry of the wrong shape is ignored",
         R"({"success":true,"achievements":[{"id":"one"}]})", false, earlier, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Achievements before;
        before.achievements.emplace_back().name = "Earlier";
        DirectoryHolder::Instance()->achievements = before;
        popups.opened.clear();
        logLines.clear();
        connection->GetAchievements();
        if (c.fails) {
            FailLast();
        } else {
            ReplyLast(c.reply);
        }
        EXPECT_EQ(HeldNames(), c.held);
        const bool closed = std::count(popups.opened.begin(), popups.opened.end(),
                                       std::string("-RequestLoader")) == 1;
        EXPECT_EQ(closed, c.loaderClosed);
        EXPECT_EQ(Logged("no achievement catalogue"), c.logged);
        EXPECT_EQ(popups.Popups(), c.fails ? std::vector<std::string>{"ConnectionError"}
                                           : std::vector<std::string>{});
    }
}

TEST_F(SocialRequestsTest, TheAchievementEventFindsItsEntryInTheCatalogueReceived) {
    connection->GetAchievements();
    ReplyLast(kCatalogue);
    const DirectoryHolder& directory = *DirectoryHolder::Instance();
    ASSERT_NE(directory.GetAchievement(4), nullptr);
    EXPECT_EQ(directory.GetAchievement(4)->pic, "pot.png");
    EXPECT_EQ(directory.GetAchievement(4)->bonus, Decimal(5000));
    EXPECT_EQ(directory.GetAchievement(2), nullptr);
}

}  // namespace
