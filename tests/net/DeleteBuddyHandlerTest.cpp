// The reply object of a buddy removal.
#include "NetFixture.h"
#include "core/EventManager.h"
#include "core/holders/PlayerHolder.h"
#include "net/DeleteBuddyHandler.h"

namespace {

using nettest::NetFixture;

// Sends a buddy removal through the real connection, answers it and records which buddy events the
// reply object raises. Both events go into the one list, so a test checks their order as well as
// their content. The loaded profile decides whether the state update can name its player.
class DeleteBuddyHandlerTest : public NetFixture {
  protected:
    void SetUp() override {
        NetFixture::SetUp();
        EventManager& events = *provider->EventManager();
        events.OnBuddyResponse.Add(
            [this](bool add) { seen.push_back(add ? "response true" : "response false"); });
        events.OnBuddyStateUpdate.Add(
            [this](const std::string& player, const std::string& target, bool add) {
                seen.push_back("state " + player + " " + target + (add ? " true" : " false"));
            });
    }

    // Sends the removal's request with this profile loaded and answers it with the reply.
    void Remove(const std::string& reply, long status, std::optional<UserProfile> profile) {
        // Set before the answer comes and replaced on each call, with nullopt too, so no profile
        // is left over from the case before.
        PlayerHolder::Instance()->userProfile = std::move(profile);
        auto handler = ConnectionManager::DeleteBuddyHandler::Create("12");
        connection->SetRequest(
            ConnectionManager::PostRequest("https://acc/api/v1/users/delete", FieldSet{}),
            handler->GetResponse());
        handler.reset();  // the request keeps its reply object
        http.Reply(http.Last().id, reply, status);
        Frame();
    }

    std::vector<std::string> seen;
};

// The state update takes 77 from the shown profile and 12 from the id the handler was created
// with. The plain buddy response comes first.
TEST_F(DeleteBuddyHandlerTest, ASuccessWithAShownProfileTellsTheScreensThePairIsNoLongerBuddies) {
    UserProfile profile;
    profile.info.emplace().id = 77;
    Remove(R"({"accepted":1,"success":true})", 200, profile);
    // The last word is the add flag, which is false for a removal.
    EXPECT_EQ(seen, (std::vector<std::string>{"response false", "state 77 12 false"}));
    EXPECT_TRUE(Logged("SendBuddyDelete_Response: {\"accepted\":1,\"success\":true}"));
}

TEST_F(DeleteBuddyHandlerTest, AnyOtherReplyOnlyRaisesTheBuddyResponse) {
    UserProfile shown;
    shown.info.emplace().id = 77;
    UserProfile empty;
    struct Case {
        const char* name;
        std::string reply;
        long status;
        std::optional<UserProfile> profile;
    };
    // The first four replies bring no usable success. The last two succeed, but without a profile,
    // or with one that lacks its info, there is no player id to put in the state update.
    const Case cases[] = {
        {"refused", R"({"success":false})", 200, shown},
        {"failed request", "gone", 404, shown},
        {"not JSON", "<html>", 200, shown},
        {"wrong type", R"({"success":"yes"})", 200, shown},
        {"no profile", R"({"success":true})", 200, std::nullopt},
        {"profile without its player", R"({"success":true})", 200, empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by the cases, and each one expects exactly one entry.
        seen.clear();
        Remove(c.reply, c.status, c.profile);
        EXPECT_EQ(seen, std::vector<std::string>{"response false"});
    }
}

}  // namespace
