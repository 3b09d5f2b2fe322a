// The request machinery: field sets, prepared requests, the request task and its failure path.
#include <optional>

#include "NetFixture.h"
#include "core/SceneMarkers.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/http/UrlEncoding.h"
#include "net/ConstantData.h"
#include "net/FieldSet.h"

namespace {

using nettest::NetFixture;

// AddField on an existing name changes the value where it stands, so authToken becomes t2 but
// stays first. AppendField adds an entry even when the name exists, which is how a list gets
// several values.
TEST(FieldSetTest, KeepsOrderReplacesInPlaceAndRepeatsAppendedNames) {
    FieldSet fields;
    fields.AddField("authToken", "t1");
    fields.AddField("amount", "12.50");
    fields.AppendField("list[]", "7");
    fields.AppendField("list[]", "8");
    fields.AddField("authToken", "t2");
    const engine::HttpFields expected = {
        {"authToken", "t2"}, {"amount", "12.50"}, {"list[]", "7"}, {"list[]", "8"}};
    EXPECT_EQ(fields.Entries(), expected);
}

// Fields keep the order in which they were added, b before a, and are not sorted. For a POST they
// stay in the form unescaped until they are encoded; for a GET they end up escaped in the URL.
TEST(PreparedRequestTest, PostCarriesTheFieldsAsAFormAndGetEscapesThemIntoTheQuery) {
    FieldSet fields;
    fields.AddField("b", "1");
    fields.AddField("a", "x&y=z w");
    engine::HttpRequest post = ConnectionManager::PostRequest("https://h/p", fields);
    EXPECT_EQ(post.method, engine::HttpMethod::Post);
    EXPECT_EQ(post.url, "https://h/p");
    EXPECT_EQ(post.form, fields.Entries());
    EXPECT_EQ(engine::EncodeFields(post.form), "b=1&a=x%26y%3Dz%20w");

    engine::HttpRequest get = ConnectionManager::GetRequest("https://h/p", fields);
    EXPECT_EQ(get.method, engine::HttpMethod::Get);
    EXPECT_EQ(engine::RequestUrl(get), "https://h/p?b=1&a=x%26y%3Dz%20w");
    // An empty field set and no field set differ: the first still gives the URL its "?", the
    // second leaves the URL as it was.
    EXPECT_EQ(engine::RequestUrl(ConnectionManager::GetRequest("https://h/p", FieldSet{})),
              "https://h/p?");
    EXPECT_EQ(engine::RequestUrl(ConnectionManager::GetRequest("https://h/p")), "https://h/p");
}

class RequestTaskTest : public NetFixture {
  protected:
    // Starts a POST and returns the id the HTTP client gave it; replies land in `replies`.
    engine::HttpRequestId Post(const std::string& url = "https://game/lobby/enter") {
        connection->SetRequest(ConnectionManager::PostRequest(url, FieldSet{}),
                               [this](const std::string& reply) { replies.push_back(reply); });
        // SetRequest has already handed the request to the client, so the last one is this one.
        // The id has to be taken before another request is sent.
        return http.Last().id;
    }

    // Puts a new configuration into the shared ConfigurationData instance, where the failure path
    // looks up a server's name by its id. Only id and name are filled in, as these tests need no
    // more.
    void Configure(std::vector<std::pair<int, std::string>> servers) {
        auto configuration = std::make_shared<config::PokerConfiguration>();
        auto list = std::make_shared<config::Servers>();
        for (auto& [id, name] : servers) {
            config::Servers::Server server;
            server.id = id;
            server.name = name;
            list->servers.push_back(server);
        }
        configuration->servers = list;
        ConfigurationData::Instance()->pokerConfiguration = configuration;
    }

    // The marker's presence in the scene is the whole state of a switch. The failure path may
    // destroy its object, so a test that looks at it afterwards must hold it in an engine::Ref,
    // not through this reference.
    FakeReset& StartServerSwitch(int serverId) {
        auto& marker = world.CreateObject("FakeReset").AddComponent<FakeReset>();
        marker.serverId = serverId;
        return marker;
    }

    std::vector<std::string> replies;
};

// The second request is answered first, so a handler tied to the order of sending would get the
// wrong text. The reply that is no JSON shows that the task passes the body on as it is and leaves
// parsing to the handler.
TEST_F(RequestTaskTest, ASuccessfulReplyReachesItsOwnHandlerWhateverTheOrder) {
    std::vector<std::string> first, second;
    connection->SetRequest(ConnectionManager::GetRequest("https://a/1"),
                           [&](const std::string& r) { first.push_back(r); });
    auto firstId = http.Last().id;
    connection->SetRequest(ConnectionManager::GetRequest("https://a/2"),
                           [&](const std::string& r) { second.push_back(r); });
    auto secondId = http.Last().id;
    http.Reply(secondId, "two");
    Frame();
    EXPECT_EQ(second, std::vector<std::string>{"two"});
    EXPECT_TRUE(first.empty());
    http.Reply(firstId, "not json at all");
    Frame();
    EXPECT_EQ(first, std::vector<std::string>{"not json at all"});
    EXPECT_TRUE(popups.opened.empty());
}

// A 404 and a transport error end the same way: the handler is called once with an empty text, and
// the body of the 404 is not passed on. The block flag holds back only the popup; the handler is
// told in every case.
TEST_F(RequestTaskTest, AFailureGivesTheHandlerAnEmptyTextThenTheConnectionPopup) {
    struct Case {
        const char* name;
        bool fail404;  // else a transport error
        bool block;
        std::vector<std::string> popups;
    };
    const Case cases[] = {
        {"404 with a body", true, false, {"ConnectionError"}},
        {"transport error", false, false, {"ConnectionError"}},
        {"404 while blocked", true, true, {}},
        {"transport error while blocked", false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popups.opened.clear();
        replies.clear();
        connection->blockViewConnectionError = c.block;
        auto id = Post();
        if (c.fail404)
            http.Reply(id, "{\"error\":\"not here\"}", 404);
        else
            http.Fail(id, "Couldn't connect to server");
        Frame();
        EXPECT_EQ(replies, std::vector<std::string>{""});
        EXPECT_EQ(popups.opened, c.popups);
    }
}

// The flag is set when the request starts and cleared by the handler itself. If the task read it
// before calling the handler, this failure would stay without a popup.
TEST_F(RequestTaskTest, TheFlagIsReadAfterTheHandlerHasRun) {
    connection->blockViewConnectionError = true;
    connection->SetRequest(
        ConnectionManager::GetRequest("https://a/1"), [this](const std::string&) {
            connection->blockViewConnectionError = false;  // the end of a fail-over walk
        });
    http.Reply(http.Last().id, "", 500);
    Frame();
    EXPECT_EQ(popups.opened, std::vector<std::string>{"ConnectionError"});
}

TEST_F(RequestTaskTest, AFailureDuringAServerSwitchEndsTheSwitch) {
    Configure({{1, "Alpha"}, {7, "Seven"}});
    struct Case {
        const char* name;
        int serverId;
        bool block;
        std::vector<std::string> popups;
        bool switchEnds;
    };
    // A failure hidden by a running fail-over walk leaves the switch under way, so that the
    // walk's last failure still names the chosen server.
    const Case cases[] = {
        {"configured server", 7, false, {"CantLoginToServer: Can't Login to Seven"}, true},
        {"unknown server", 99, false, {"CantLoginToServer: Can't Login to "}, true},
        {"blocked", 7, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popups.opened.clear();
        connection->blockViewConnectionError = c.block;
        // The Ref follows the object, so it can be tested after the failure path has destroyed the
        // marker.
        engine::Ref<FakeReset> marker = &StartServerSwitch(c.serverId);
        http.Fail(Post(), "Connection refused");
        Frame();
        EXPECT_EQ(popups.opened, c.popups);
        EXPECT_EQ(!marker, c.switchEnds) << "the marker's object is destroyed";
        // Only the blocked case gets here with its marker alive. Left in the scene, it would turn
        // the plain failure after the loop into a CantLoginToServer popup.
        if (marker) world.Destroy(marker->gameObject());
        Frame();
    }
    // The last case left the flag set, which would hide the popup expected below.
    connection->blockViewConnectionError = false;
    popups.opened.clear();
    http.Fail(Post(), "Connection refused");
    Frame();
    EXPECT_EQ(popups.opened, std::vector<std::string>{"ConnectionError"}) << "the switch has ended";
}

// Differs from the unknown id above in that this test configures no servers at all. The name
// lookup has to cope with that and still open the popup, with nothing after "to ".
TEST_F(RequestTaskTest, WithNoServerConfiguredTheSwitchPopupNamesNoServer) {
    StartServerSwitch(3);
    http.Fail(Post(), "Connection refused");
    Frame();
    EXPECT_EQ(popups.opened, std::vector<std::string>{"CantLoginToServer: Can't Login to "});
}

// The same fields are sent twice, once answered and once failed, so the log lines of both outcomes
// are covered. The roomId stays readable next to the masked token, and the reply's own credentials
// must not show either.
TEST_F(RequestTaskTest, TokenValuesNeverReachTheLog) {
    FieldSet fields;
    fields.AddField("authToken", "secret-game-token");
    fields.AddField("roomId", "12");
    connection->SetRequest(ConnectionManager::GetRequest("https://game/lobby/get_rooms", fields),
                           [](const std::string&) {});
    http.Reply(http.Last().id,
               R"({"authToken":"secret-reply-token","serverPass":"secret-password","xsig":"sig"})");
    Frame();
    connection->SetRequest(ConnectionManager::GetRequest("https://game/lobby/get_rooms", fields),
                           [](const std::string&) {});
    http.Fail(http.Last().id, "timeout");
    Frame();
    EXPECT_TRUE(Logged("url: https://game/lobby/get_rooms?authToken=***&roomId=12"));
    EXPECT_FALSE(Logged("secret-game-token"));
    EXPECT_FALSE(Logged("secret-reply-token"));
    EXPECT_FALSE(Logged("secret-password"));
    EXPECT_FALSE(Logged("\"sig\""));
}

// Both replies are handed over in one frame. An exception that left its task would break the frame
// and could keep the other handler from running.
TEST_F(RequestTaskTest, AHandlerThatThrowsEndsOnlyItsOwnTask) {
    connection->SetRequest(ConnectionManager::GetRequest("https://a/1"),
                           [](const std::string&) { throw std::runtime_error("bad reply"); });
    auto throwing = http.Last().id;
    auto other = Post();
    http.Reply(throwing, "x");
    http.Reply(other, "fine");
    Frame();
    EXPECT_EQ(replies, std::vector<std::string>{"fine"});
}

// Both events feed one list, so the expected pair also shows the order. The third send adds
// nothing, because LoginEventToDefault has removed the listener; LeaveRoomEvent is a separate
// event with its own listeners.
TEST_F(RequestTaskTest, ResultEventsCarryTheirStatusAndLoginEventToDefaultDropsItsListeners) {
    std::vector<RequestStatus> seen;
    connection->LoginEvent.Add([&](RequestStatus s) { seen.push_back(s); });
    connection->LeaveRoomEvent.Add([&](RequestStatus s) { seen.push_back(s); });
    connection->SendLoginEvent(RequestStatus::Done);
    connection->SendLeaveRoomEvent(RequestStatus::Error);
    connection->LoginEventToDefault();
    connection->SendLoginEvent(RequestStatus::Error);
    EXPECT_EQ(seen, (std::vector<RequestStatus>{RequestStatus::Done, RequestStatus::Error}));
}

// The request is still open when its manager is destroyed. The late reply must find no task, since
// a handler may refer to things that went away with the manager.
TEST_F(RequestTaskTest, PendingRequestsEndWithTheManagerAndTheirHandlersAreNeverCalled) {
    auto id = Post();
    world.DestroyImmediate(provider->gameObject());
    http.Reply(id, "late");
    Frame();
    EXPECT_TRUE(replies.empty());
}

}  // namespace
