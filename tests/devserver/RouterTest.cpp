#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "tools/devserver/Query.h"
#include "tools/devserver/Router.h"
#include "tools/devserver/ServerOptions.h"
#include "tools/devserver/dealer/RoomSettings.h"

namespace fs = std::filesystem;

namespace {

using devserver::Request;
using devserver::Response;

// Notes each call in place of sending anything, and returns the client count a test has chosen. A
// frame is recorded even when that count is zero, so a test can tell a push that reached nobody
// from one that was refused before it got here.
class RecordingHub final : public devserver::SocketHub {
  public:
    // The number of clients that each send, close or drop claims to have reached. Setting it to 0
    // makes the push hooks answer 409.
    int clients = 1;
    std::vector<std::string> pushed;
    std::vector<std::uint16_t> closed;
    int drops = 0;
    int Push(const std::string& text) override {
        pushed.push_back(text);
        return clients;
    }
    // Frames for one player's clients, each "<token> <frame>".
    std::vector<std::string> pushedTo;
    int PushTo(const std::string& token, const std::string& text) override {
        pushedTo.push_back(token + " " + text);
        return clients;
    }
    int Close(std::uint16_t code) override {
        closed.push_back(code);
        return clients;
    }
    int Drop() override {
        ++drops;
        return clients;
    }
    std::vector<std::string> pushedBinary;
    int closedWithoutCode = 0;
    std::vector<std::string> received;
    int PushBinary(const std::string& bytes) override {
        pushedBinary.push_back(bytes);
        return clients;
    }
    int CloseWithoutCode() override {
        ++closedWithoutCode;
        return clients;
    }
    std::vector<std::string> Received() const override { return received; }
};

// The router is declared after the hub and so is destroyed before it, which matters because it
// goes on calling the hub it was given in SetUp.
class RouterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep folders apart when several test processes run at
        // once.
        root = fs::temp_directory_path() /
               ("devserver-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run that was cut short may have left under the same name.
        fs::remove_all(root);
        Write("data/files/configs/poker.xml",
              "<url type=\"i18n\" path=\"{base}/files/i18n/\"/><s host=\"{host}\" "
              "sports=\"{port}\"/>");
        // The explicit length keeps the zero byte: 1 byte for the escape, 3 for PNG, 6 for {base}
        // and 1 for the zero make 11. Built from the literal alone, the string would end before
        // the zero.
        Write("data/files/pic.png", std::string("\x89PNG{base}\0x", 11));
        Write("data/rest/lobby/login.json", R"({"userId":"5001","authToken":"{gameToken}"})");
        Write("data/rest/api/v1/users/details.json",
              R"({"success":true,"photo":"{base}/files/pic.png"})");
        // The {ID} folder answers for a numeric segment that has no folder of its own. User 12
        // gets this file, while user 7 gets the next one.
        Write("data/rest/api/v1/users/{ID}/info.json", R"({"info":"any"})");
        Write("data/rest/api/v1/users/7/info.json", R"({"info":"seven"})");
        Write("data/rest/api/v1/achievements.json", R"({"list":[]})");
        Write("data/rest/api/v1/users/details/bonuses.json", R"({"bonuses":"mine"})");
        Write("data/variants/auth/rejected.json", R"({"success":false,"code":403})");
        // Lies beside the data folder, not in it, so that a path which climbs out would have
        // something real to find.
        Write("outside.json", "secret");
        router = std::make_unique<devserver::Router>(devserver::DataFolder(root / "data"), hub);
        // The port goes into the {base} and {port} placeholders of served text, so it has to be
        // set before a test compares addresses.
        router->SetPort(4321);
    }
    void TearDown() override { fs::remove_all(root); }

    // Takes a path relative to the root, not to the data folder, and creates missing parent
    // folders. Files may be written after the router is built, and several tests rely on their
    // being found then.
    void Write(const std::string& relative, const std::string& text) {
        fs::path file = root / relative;
        fs::create_directories(file.parent_path());
        // Binary mode keeps line endings and zero bytes as given. The temporary stream closes at
        // the end of the statement, so the file is complete before the next request.
        std::ofstream(file, std::ios::binary) << text;
    }

    // Sends one request as a local client with a loopback Host, which the control hooks demand.
    // Passing false for the last argument makes it come from elsewhere.
    Response Serve(std::string method, std::string target, std::string body = {},
                   bool loopback = true) {
        Request request;
        request.method = std::move(method);
        request.target = std::move(target);
        request.body = std::move(body);
        request.fromLoopback = loopback;
        request.headers = {{"Host", "127.0.0.1:4321"}};
        return router->Handle(request);
    }

    // Logs in anew on each call, so the token it returns replaces the one from the call before. A
    // test that needs a stable token must keep the result.
    std::string GameToken() {
        Response login = Serve("POST", "/lobby/login", "login=guest-1001&password=pw&v=1");
        const std::string marker = R"("authToken":")";
        // The token is the text between the marker and the next quotation mark.
        auto start = login.body.find(marker) + marker.size();
        return login.body.substr(start, login.body.find('"', start) - start);
    }

    bool SocketOpens(const std::string& target) {
        Request upgrade;
        upgrade.method = "GET";
        upgrade.target = target;
        // The check returns a response when it refuses the upgrade and nothing when the channel
        // may open.
        return !router->CheckSocketUpgrade(upgrade).has_value();
    }

    fs::path root;
    RecordingHub hub;
    std::unique_ptr<devserver::Router> router;
};

// The same {base} text is in both files: it becomes an address in the XML and stays as it is in
// the picture, where a replacement would change the bytes.
TEST_F(RouterTest, DataFilesAreServedWithThisServersAddressesInTextFilesOnly) {
    Response config = Serve("GET", "/files/configs/poker.xml");
    EXPECT_EQ(config.status, 200);
    EXPECT_EQ(config.contentType, "application/xml; charset=utf-8");
    EXPECT_EQ(
        config.body,
        R"(<url type="i18n" path="http://127.0.0.1:4321/files/i18n/"/><s host="127.0.0.1" sports="4321"/>)");

    Response picture = Serve("GET", "/files/pic.png");
    EXPECT_EQ(picture.contentType, "image/png");
    EXPECT_EQ(picture.body, std::string("\x89PNG{base}\0x", 11)) << "bytes are served as they are";

    EXPECT_EQ(Serve("GET", "/files/configs/other.xml").status, 404);
    EXPECT_EQ(Serve("POST", "/files/configs/poker.xml").status, 405);
}

TEST_F(RouterTest, NoPathLeadsOutOfTheDataFolder) {
    // The link's own path is inside the folder but its target is not, so checking the path's text
    // alone would not be enough.
    fs::create_symlink(root / "outside.json", root / "data/files/link.json");
    // The outside file is tried with plain dots, escaped dots, an escaped slash, a link,
    // backslashes and a zero byte. The last two targets have no /files/ prefix and so go by way of
    // the fixtures.
    for (std::string target :
         {"/files/../outside.json", "/files/%2e%2e/%2e%2e/outside.json", "/files/..%2Foutside.json",
          "/files/link.json", "/files/configs\\..\\..\\outside.json", "/files/%00poker.xml",
          "/../outside", "/%2e%2e/outside"}) {
        Response response = Serve("GET", target);
        EXPECT_NE(response.status, 200) << target;
        // The body is checked as well as the status, because a refusal must not carry the file's
        // text either.
        EXPECT_EQ(response.body.find("secret"), std::string::npos) << target;
    }
    // A malformed escape is a bad request, which differs from a path that is well formed but finds
    // no file.
    EXPECT_EQ(Serve("GET", "/files/bad%zzescape").status, 400);
}

// The request path names a JSON file under data/rest. The query and a trailing slash do not take
// part in the lookup, and GET and POST get the same answer. An exact folder wins over {ID}, and
// {ID} does not match 12x, which is not wholly digits.
TEST_F(RouterTest, RestAnswersComeFromFixturesByPath) {
    struct Case {
        std::string method, target;
        int status;
        std::string body;
    };
    const Case cases[] = {
        {"POST", "/api/v1/users/details", 200,
         R"({"success":true,"photo":"http://127.0.0.1:4321/files/pic.png"})"},
        {"GET", "/api/v1/users/details?authToken=x", 200,
         R"({"success":true,"photo":"http://127.0.0.1:4321/files/pic.png"})"},
        {"GET", "/api/v1/users/7/info", 200, R"({"info":"seven"})"},
        {"GET", "/api/v1/users/12/info", 200, R"({"info":"any"})"},
        {"GET", "/api/v1/achievements/", 200, R"({"list":[]})"},
        {"POST", "/api/v1/users/12x/info", 404, ""},
        {"POST", "/api/v1/unknown", 404, ""},
        {"POST", "/", 404, ""},
        {"PUT", "/api/v1/users/details", 405, ""},
    };
    for (const auto& c : cases) {
        Response response = Serve(c.method, c.target);
        EXPECT_EQ(response.status, c.status) << c.method << " " << c.target;
        // The error cases leave their body empty in the table, so it is compared for successful
        // answers alone.
        if (c.status == 200) {
            EXPECT_EQ(response.body, c.body) << c.target;
            EXPECT_EQ(response.contentType, "application/json; charset=utf-8");
        }
    }
}

// With list=bonuses the answer comes from details/bonuses.json in place of details.json. The field
// is read from the query or from the form body.
TEST_F(RouterTest, AListFieldPicksItsOwnPartOfAFixture) {
    EXPECT_EQ(Serve("GET", "/api/v1/users/details?list=bonuses&authToken=x").body,
              R"({"bonuses":"mine"})");
    EXPECT_EQ(Serve("POST", "/api/v1/users/details", "authToken=x&list=bonuses").body,
              R"({"bonuses":"mine"})");
    // A value that names no part, is empty or is not a plain name falls back to the whole fixture
    // and causes no error.
    for (std::string list : {"blist", "..", "a/b", ""}) {
        EXPECT_EQ(Serve("POST", "/api/v1/users/details", "list=" + list).body,
                  R"({"success":true,"photo":"http://127.0.0.1:4321/files/pic.png"})")
            << list;
    }
}

TEST_F(RouterTest, ATestCanMakeAPathMisbehave) {
    using devserver::Fault;
    struct Case {
        std::string mode;
        Fault fault;
    };
    const Case cases[] = {
        {"hang", Fault::Hang}, {"garbage", Fault::Garbage}, {"close", Fault::Close}};
    // Each round sets a new mode on the same path, which replaces the one before without clearing
    // it first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(Serve("POST", "/__control/fault?path=/lobby/login&mode=" + c.mode).status, 200);
        EXPECT_EQ(Serve("POST", "/lobby/login").fault, c.fault);
        // A trailing slash makes no difference to which path has the fault.
        EXPECT_EQ(Serve("POST", "/lobby/login/").fault, c.fault);
        EXPECT_EQ(Serve("POST", "/lobby/enter").fault, Fault::None);
    }
    // The mode none takes the fault off again.
    EXPECT_EQ(Serve("POST", "/__control/fault?path=/lobby/login&mode=none").status, 200);
    EXPECT_EQ(Serve("POST", "/lobby/login").fault, Fault::None);
    // Refused are an unknown mode, a path without its leading slash, and a path of the control
    // hooks themselves.
    for (std::string target : {"/__control/fault?path=/lobby/login&mode=explode",
                               "/__control/fault?path=lobby&mode=hang",
                               "/__control/fault?path=/__control/push&mode=hang"})
        EXPECT_EQ(Serve("POST", target).status, 400) << target;
    EXPECT_EQ(Serve("POST", "/__control/fault?path=/lobby/login&mode=hang", {}, false).status, 403);
}

TEST_F(RouterTest, ATestCanAnswerAPathFromAVariantForSomeRequests) {
    const std::string usual = R"({"success":true,"photo":"http://127.0.0.1:4321/files/pic.png"})";
    // With times=2 the variant answers two requests, whatever their method, and the third gets the
    // usual fixture again.
    EXPECT_EQ(
        Serve("POST", "/__control/answer?path=/api/v1/users/details&fixture=auth/rejected&times=2")
            .status,
        200);
    EXPECT_EQ(Serve("POST", "/api/v1/users/details").body, R"({"success":false,"code":403})");
    EXPECT_EQ(Serve("GET", "/api/v1/users/details").body, R"({"success":false,"code":403})");
    EXPECT_EQ(Serve("POST", "/api/v1/users/details").body, usual) << "two times only";

    // Without times the variant stays until a call that names no fixture takes it off, as the one
    // after the loop does.
    Serve("POST", "/__control/answer?path=/api/v1/users/details&fixture=auth/rejected");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Serve("POST", "/api/v1/users/details").body, R"({"success":false,"code":403})");
    Serve("POST", "/__control/answer?path=/api/v1/users/details");
    EXPECT_EQ(Serve("POST", "/api/v1/users/details").body, usual);

    // The fixture must be a relative name inside the variants folder, and times must be a whole
    // number of at least 1.
    for (std::string target : {"/__control/answer?path=/a&fixture=../outside",
                               "/__control/answer?path=/a&fixture=/etc/passwd",
                               "/__control/answer?path=/a&fixture=x&times=0",
                               "/__control/answer?path=/a&fixture=x&times=two"})
        EXPECT_EQ(Serve("POST", target).status, 400) << target;
    // The hook accepts a variant that does not exist. The lack shows as a 404 when the path is
    // asked for.
    Serve("POST", "/__control/answer?path=/api/v1/achievements&fixture=missing");
    EXPECT_EQ(Serve("GET", "/api/v1/achievements").status, 404);

    // A path of the dealer's too.
    const std::string refused = R"({"result":false,"cause":"the room is full"})";
    Write("data/variants/join/refused.json", refused);
    // The variant comes before the dealer: this join answers from the file once, and the next one
    // reaches the dealer.
    Serve("POST", "/__control/answer?path=/poker/join_room&fixture=join/refused&times=1");
    EXPECT_EQ(Serve("POST", "/poker/join_room").body, refused);
    EXPECT_NE(Serve("POST", "/poker/join_room").body, refused) << "the dealer answers again";
}

// A token has to match in full, so one more character is enough to fail, and it opens no path but
// /sockets.
TEST_F(RouterTest, TheRealtimeChannelOpensOnlyWithTheLastGameTokenHandedOut) {
    EXPECT_FALSE(SocketOpens("/sockets?authToken=")) << "before any login";
    std::string first = GameToken();
    ASSERT_EQ(first.size(), 32u);
    EXPECT_TRUE(SocketOpens("/sockets?authToken=" + first));
    EXPECT_FALSE(SocketOpens("/sockets?authToken=" + first + "x"));
    EXPECT_FALSE(SocketOpens("/sockets"));
    EXPECT_FALSE(SocketOpens("/other?authToken=" + first));

    // The second login is for the same account, which is why it makes the first token void.
    std::string second = GameToken();
    EXPECT_NE(first, second);
    EXPECT_FALSE(SocketOpens("/sockets?authToken=" + first)) << "a new login replaces the token";
    EXPECT_TRUE(SocketOpens("/sockets?authToken=" + second));

    Request upgrade;
    upgrade.method = "GET";
    upgrade.target = "/sockets?authToken=wrong";
    EXPECT_EQ(router->CheckSocketUpgrade(upgrade)->status, 403);
}

TEST_F(RouterTest, ControlHooksReachTheRealtimeClientsFromTheLoopbackOnly) {
    EXPECT_EQ(Serve("POST", "/__control/push", R"({"target":"lobby"})").status, 200);
    EXPECT_EQ(hub.pushed, std::vector<std::string>{R"({"target":"lobby"})"});
    EXPECT_EQ(Serve("POST", "/__control/drop").status, 200);
    EXPECT_EQ(hub.drops, 1);

    struct CloseCase {
        std::string query;
        int status;
    };
    // Codes 1005 and 1006 are reserved by the WebSocket protocol and may not be sent in a close
    // frame. 70000 does not fit the 16 bits of a code, and 10x must not be read as 10.
    const CloseCase closes[] = {{"code=1000", 200}, {"code=4001", 200}, {"code=1005", 400},
                                {"code=1006", 400}, {"code=0", 400},    {"code=70000", 400},
                                {"code=10x", 400},  {"", 400}};
    for (const auto& c : closes)
        EXPECT_EQ(Serve("POST", "/__control/close?" + c.query).status, c.status) << c.query;
    // The refused codes never got as far as the hub.
    EXPECT_EQ(hub.closed, (std::vector<std::uint16_t>{1000, 4001}));

    EXPECT_EQ(Serve("POST", "/__control/push", "x", false).status, 403);
    EXPECT_EQ(Serve("GET", "/__control/drop").status, 405);
    EXPECT_EQ(Serve("POST", "/__control/push", "").status, 400);
    EXPECT_EQ(Serve("POST", "/__control/other").status, 404);
    hub.clients = 0;
    EXPECT_EQ(Serve("POST", "/__control/push", "x").status, 409) << "nobody to reach";
    // One push from the start of the test and the one that reached nobody. The push from elsewhere
    // and the empty one were refused before the hub was called.
    EXPECT_EQ(hub.pushed.size(), 2u);
}

// A web page on this machine reaches the loopback too: by a name of its own that resolves to
// 127.0.0.1 (its Host tells), or by posting to 127.0.0.1 (its Origin tells).
TEST_F(RouterTest, ControlHooksAnswerOnlyRequestsAddressedToALoopbackName) {
    // An absent value means that the header is not sent at all, which is a different case from
    // sending it empty.
    struct Case {
        std::optional<std::string> host;
        std::optional<std::string> origin;
        int status;
    };
    const Case cases[] = {
        {"127.0.0.1:4321", {}, 200},
        {"127.0.0.1", {}, 200},
        {"localhost:4321", {}, 200},
        {"LocalHost", {}, 200},
        {"[::1]:4321", {}, 200},
        {"127.0.0.1:4321", "http://127.0.0.1:4321", 200},
        {"localhost:4321", "http://localhost:4321", 200},
        {{}, {}, 403},
        {"", {}, 403},
        {"evil.example:4321", {}, 403},
        {"127.0.0.1.evil.example", {}, 403},
        {"localhost.evil.example:4321", {}, 403},
        {"127.0.0.1:43x1", {}, 403},
        {"127.0.0.1:4321", "http://evil.example", 403},
        {"127.0.0.1:4321", "https://evil.example:4321", 403},
        {"127.0.0.1:4321", "http://127.0.0.1.evil.example", 403},
        {"127.0.0.1:4321", "null", 403},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host.value_or("(no Host)") + " " + c.origin.value_or("(no Origin)"));
        Request request;
        request.method = "POST";
        request.target = "/__control/drop";
        request.fromLoopback = true;
        if (c.host) request.headers.emplace_back("Host", *c.host);
        // The field name is in lower case here. HTTP field names ignore case, and the refusals by
        // Origin depend on its being found in this spelling.
        if (c.origin) request.headers.emplace_back("origin", *c.origin);
        // The hub's count is compared before and after each request, so that a refusal is shown to
        // have had no effect and not just an error status.
        const int dropsBefore = hub.drops;
        EXPECT_EQ(router->Handle(request).status, c.status);
        EXPECT_EQ(hub.drops - dropsBefore, c.status == 200 ? 1 : 0);
    }
}

TEST_F(RouterTest, RedirectsStayOnThisServer) {
    Response moved = Serve("GET", "/__redirect?to=%2Ffiles%2Fpic.png");
    EXPECT_EQ(moved.status, 302);
    // The target arrives percent-encoded and goes into the Location header decoded.
    EXPECT_EQ(moved.headers, (devserver::Fields{{"Location", "/files/pic.png"}}));
    EXPECT_EQ(Serve("GET", "/__redirect/loop").headers,
              (devserver::Fields{{"Location", "/__redirect/loop"}}));
    // The target must begin with a single slash. Two slashes start an address with another host,
    // which a client would follow away from this server.
    for (std::string to : {"http://elsewhere/", "//elsewhere/x", "", "files/pic.png"})
        EXPECT_EQ(Serve("GET", "/__redirect?to=" + to).status, 400) << to;
}

TEST_F(RouterTest, EchoWritesTheRequestBack) {
    Request request;
    request.method = "POST";
    request.target = "/__echo?a=1";
    request.headers = {{"Host", "h"}, {"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = "x=1&y=2";
    // The echo has the request line, the headers in the order they came, an empty line and then
    // the body unchanged.
    EXPECT_EQ(
        router->Handle(request).body,
        "POST /__echo?a=1\nHost: h\nContent-Type: application/x-www-form-urlencoded\n\nx=1&y=2");
}

TEST(DevServerQueryTest, DecodesQueriesAndForms) {
    // Pairs are split before they are decoded, so %26 becomes an ampersand inside the value of b
    // and does not end it. The empty piece between two ampersands is skipped, a name without an
    // equals sign gets an empty value, repeated names are all kept in order, and the pair with the
    // bad escape is dropped.
    EXPECT_EQ(devserver::ParseQuery("a=1&b=x+y%26z&&c&list%5B%5D=1&list%5B%5D=2&bad=%g1"),
              (devserver::Fields{
                  {"a", "1"}, {"b", "x y&z"}, {"c", ""}, {"list[]", "1"}, {"list[]", "2"}}));
    // With false as the second argument a plus sign stays a plus, while in a query it stands for a
    // space.
    EXPECT_EQ(devserver::PercentDecode("a+b%2B", false), "a+b+");
    // An escape cut short gives no value at all, not the part decoded so far.
    EXPECT_FALSE(devserver::PercentDecode("%4", false).has_value());
    EXPECT_FALSE(devserver::PercentDecode("%", false).has_value());
}

// Options come in pairs of a name and a value. A missing value, trailing letters, a port beyond
// 65535, a server id of 0 or an unknown name makes the whole parse fail with a message.
TEST(DevServerOptionsTest, ReadsPortsServerIdAndDataFolder) {
    struct Case {
        std::vector<const char*> args;
        bool ok;
        int port;
        std::string data;
        // Default values let most rows leave out the last two fields. They match what the parser
        // gives when those options are absent.
        int serverId = 1;
        int reservePort = 0;
    };
    const Case cases[] = {
        {{"devserver"}, true, 0, "default"},
        {{"devserver", "--port", "8080", "--data", "/tmp/d"}, true, 8080, "/tmp/d"},
        {{"devserver", "--server-id", "2", "--reserve-port", "9090"}, true, 0, "default", 2, 9090},
        {{"devserver", "--port"}, false, 0, ""},
        {{"devserver", "--port", "80a"}, false, 0, ""},
        {{"devserver", "--port", "70000"}, false, 0, ""},
        {{"devserver", "--reserve-port", "70000"}, false, 0, ""},
        {{"devserver", "--server-id", "0"}, false, 0, ""},
        {{"devserver", "--verbose", "1"}, false, 0, ""},
    };
    for (const auto& c : cases) {
        std::string error;
        auto options = devserver::ParseOptions(static_cast<int>(c.args.size()), c.args.data(),
                                               "default", error);
        // Must stop the test on a mismatch, since the lines below read the options whenever they
        // are present.
        ASSERT_EQ(options.has_value(), c.ok) << c.args.size() << " " << error;
        // The remaining fields of a failing row are placeholders and are not compared.
        if (!options) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(options->port, c.port);
        EXPECT_EQ(options->dataDir, c.data);
        EXPECT_EQ(options->serverId, c.serverId);
        EXPECT_EQ(options->reservePort, c.reservePort);
    }
}

TEST(DevServerOptionsTest, TheExtraLobbyRoomsHaveALimit) {
    // Both strings must outlive the table, which holds pointers into them. The pair tests the
    // limit from either side: the maximum itself is accepted and one more is refused.
    const std::string most = std::to_string(dealer::kMaxLobbyRooms);
    const std::string past = std::to_string(dealer::kMaxLobbyRooms + 1);
    const std::pair<const char*, bool> cases[] = {{"0", true},          {"1000", true},
                                                  {most.c_str(), true}, {past.c_str(), false},
                                                  {"-1", false},        {"many", false}};
    for (const auto& [count, ok] : cases) {
        const char* args[] = {"devserver", "--lobby-rooms", count};
        std::string error;
        auto options = devserver::ParseOptions(3, args, "default", error);
        ASSERT_EQ(options.has_value(), ok) << count << " " << error;
        if (options) {
            EXPECT_EQ(options->lobbyRooms, std::stoi(count));
        }
    }
}

TEST(DevServerOptionsTest, TheExtraLobbyRoomsFillOnePublicListOfTheirOwn) {
    const auto rooms = dealer::LobbyRooms(1000);
    ASSERT_EQ(rooms.size(), 1000u);
    // A set drops duplicates, so its final size of 1000 shows that no two rooms share an id.
    std::set<std::string> ids;
    for (const auto& room : rooms) {
        ids.insert(room.roomId);
        EXPECT_EQ(room.creatorId, -1);
        EXPECT_FALSE(room.sitAndGo);
        EXPECT_GE(room.maxPlaces, dealer::kMinPlaces);
        EXPECT_LE(room.maxPlaces, dealer::kMaxPlaces);
        // Strictly fewer computer players than places leaves at least one seat for a person.
        EXPECT_LT(room.bots, room.maxPlaces);
    }
    EXPECT_EQ(ids.size(), 1000u);
    EXPECT_TRUE(dealer::LobbyRooms(0).empty());
}

}  // namespace

// Adds files of channel events and a logged-in player to the router fixture. In these files
// {target} stands for the player's own channel, player_ followed by the token, and each line that
// is not blank is one frame.
class PlayerChannelRouterTest : public RouterTest {
  protected:
    void SetUp() override {
        // Has to come first: it creates the folder and the router that the rest of this method
        // uses.
        RouterTest::SetUp();
        Write("data/player/login-lobby.jsonl",
              R"({"target":"{target}","eventType":"LoginEvent","data":{"photo":"{base}/a.png"}})"
              "\n");
        Write("data/player/login-table.jsonl",
              R"({"target":"{target}","eventType":"LoginEvent","data":{"roomInfo":{}}})");
        // Mixes a Windows line ending, an empty line and a line of spaces on purpose. Two frames
        // must come out of it, the first without a carriage return.
        Write("data/player/two.jsonl", "{\"target\":\"{target}\",\"n\":1}\r\n\n  \n{\"n\":2}\n");
        token = GameToken();
    }
    std::string token;
};

TEST_F(PlayerChannelRouterTest, AnOpenedChannelGetsTheLoginEventThatATestSelects) {
    // Opening a channel returns the frames to send to it, and nothing goes through the hub here.
    EXPECT_EQ(router->SocketOpened(token),
              std::vector<std::string>{
                  R"({"target":"player_)" + token +
                  R"(","eventType":"LoginEvent","data":{"photo":"http://127.0.0.1:4321/a.png"}})"});
    // The choice lasts for the channels opened afterwards, until another call changes it.
    EXPECT_EQ(Serve("POST", "/__control/player/login?at=table").status, 200);
    ASSERT_EQ(router->SocketOpened(token).size(), 1u);
    EXPECT_NE(router->SocketOpened(token)[0].find("roomInfo"), std::string::npos);
    EXPECT_EQ(Serve("POST", "/__control/player/login?at=none").status, 200);
    EXPECT_TRUE(router->SocketOpened(token).empty());
    EXPECT_EQ(Serve("POST", "/__control/player/login?at=bar").status, 400);
    EXPECT_EQ(Serve("GET", "/__control/player/login?at=table").status, 405);
    EXPECT_EQ(Serve("POST", "/__control/player/login?at=table", "", false).status, 403);
    // The three refused calls changed nothing: the earlier choice of none still holds, though two
    // of them asked for table.
    EXPECT_TRUE(router->SocketOpened(token).empty());
}

TEST_F(PlayerChannelRouterTest, NamedEventsAndScriptedSequencesArePushedFrameByFrame) {
    // Without a body the event's file supplies the frames, and each one is pushed by a separate
    // call to the hub.
    EXPECT_EQ(Serve("POST", "/__control/player/push?event=two").status, 200);
    EXPECT_EQ(hub.pushed, (std::vector<std::string>{R"({"target":"player_)" + token + R"(","n":1})",
                                                    R"({"n":2})"}));
    // Emptied so that the next comparison sees the frames of the scripted sequence alone.
    hub.pushed.clear();
    // Without an event the body is the script, one frame to a line, and its placeholders are
    // filled in just as in a file.
    EXPECT_EQ(
        Serve("POST", "/__control/player/push", "{\"t\":\"{target}\"}\n{\"u\":\"{base}\"}").status,
        200);
    EXPECT_EQ(hub.pushed, (std::vector<std::string>{R"({"t":"player_)" + token + R"("})",
                                                    R"({"u":"http://127.0.0.1:4321"})"}));
    // An event name that is unknown, climbs out of the folder, has a capital letter or is empty
    // counts as not found. The blank body after this loop is a bad request instead, as no event
    // was named.
    for (const char* target :
         {"/__control/player/push?event=missing", "/__control/player/push?event=..%2Fsecret",
          "/__control/player/push?event=Two", "/__control/player/push?event="})
        EXPECT_EQ(Serve("POST", target).status, 404) << target;
    EXPECT_EQ(Serve("POST", "/__control/player/push", " \n").status, 400);
    hub.clients = 0;
    EXPECT_EQ(Serve("POST", "/__control/player/push?event=two").status, 409);
}

TEST_F(PlayerChannelRouterTest, LobbyEventsArePushedFromTheirFixtures) {
    Write("data/lobby/room-removed.jsonl",
          "{\"target\":\"lobby\",\"eventType\":\"RoomRemovedEvent\",\"u\":\"{base}\"}\n");
    EXPECT_EQ(Serve("POST", "/__control/lobby/push?event=room-removed").status, 200);
    EXPECT_EQ(hub.pushed,
              std::vector<std::string>{R"({"target":"lobby","eventType":"RoomRemovedEvent",)"
                                       R"("u":"http://127.0.0.1:4321"})"});
    // The event two exists for players but not in the lobby's folder, so it is not found here.
    // Climbing from one folder to the other does not work either.
    for (const char* target :
         {"/__control/lobby/push?event=two", "/__control/lobby/push?event=..%2Fplayer%2Ftwo",
          "/__control/lobby/push", "/__control/lobby/other?event=room-removed"})
        EXPECT_EQ(Serve("POST", target).status, 404) << target;
    hub.clients = 0;
    EXPECT_EQ(Serve("POST", "/__control/lobby/push?event=room-removed").status, 409);
}

TEST_F(RouterTest, TheDealerAnswersOnlyThePlayerOfTheCurrentGameToken) {
    Write(
        "data/dealer/rooms.json",
        R"([{"roomId":"7","roomName":"Seven","maxPlaces":2,"smallBet":20,"minBuyIn":100,"maxBuyIn":1000,"bots":1},
              {"roomId":"8","roomName":"Locked","creatorId":12,"password":"pw","maxPlaces":2,"smallBet":20,
               "minBuyIn":100,"maxBuyIn":1000}])");
    // The dealer's options go in through the constructor, so the router from SetUp is replaced. A
    // fixed seed makes the dealer's random choices repeat from run to run.
    devserver::ServerOptions options;
    options.dealerSeed = 1;
    router =
        std::make_unique<devserver::Router>(devserver::DataFolder(root / "data"), hub, "", options);
    // Taken from the new router, since the one that hands out a token is also the one that checks
    // it.
    const std::string token = GameToken();
    const std::string list = "/lobby/get_rooms?type=QZ_POKER&subType=default&game=texas&authToken=";
    EXPECT_EQ(Serve("GET", list + "wrong").status, 403);
    EXPECT_EQ(Serve("POST", "/poker/join_room", "authToken=wrong&password=&roomId=7").status, 403);
    Response rooms = Serve("GET", list + token);
    EXPECT_EQ(rooms.status, 200);
    EXPECT_EQ(rooms.contentType, "application/json; charset=utf-8");
    EXPECT_NE(rooms.body.find(R"("roomId":"7")"), std::string::npos);
    EXPECT_EQ(rooms.body.find(R"("roomId":"8")"), std::string::npos)
        << "a private room is not public";

    // Room 8 is missing from the public list but can still be addressed by its id, where its
    // password decides.
    EXPECT_EQ(
        Serve("POST", "/poker/join_room", "authToken=" + token + "&password=no&roomId=8").body,
        R"({"result":false,"cause":"wrong password"})");
    EXPECT_EQ(Serve("POST", "/poker/join_room", "authToken=" + token + "&password=&roomId=7").body,
              R"({"result":true})");
    // The buy-in of 12.5 is below the room's minimum of 100, while 500.00 lies between 100 and
    // 1000. The place is the same in both requests, so the amount alone makes the difference.
    EXPECT_EQ(Serve("POST", "/poker/sit_in", "authToken=" + token + "&buyIn=12.5&placeId=-1").body,
              R"({"result":false,"cause":"bad buy-in or place"})");
    EXPECT_EQ(
        Serve("POST", "/poker/sit_in", "authToken=" + token + "&buyIn=500.00&placeId=-1").body,
        R"({"result":true})");
    // A test reads back what the dealer answered, request by request.
    EXPECT_EQ(Serve("POST", "/__control/answered").status, 405);
    EXPECT_EQ(Serve("GET", "/__control/answered", "", false).status, 403);
    const std::string answered = Serve("GET", "/__control/answered").body;
    // Cut from the first sit_in to the end, the log must hold these two answers and nothing after
    // them. A refusal by the dealer has status 200 and tells its reason in the body.
    EXPECT_EQ(answered.substr(answered.find("/poker/sit_in")),
              "/poker/sit_in 200 {\"result\":false,\"cause\":\"bad buy-in or place\"}\n"
              "/poker/sit_in 200 {\"result\":true}\n");
    // A prefix check: the oldest entry is the list request with the wrong token, so refusals are
    // logged too, and the login made before it is not.
    EXPECT_EQ(answered.rfind("/lobby/get_rooms 403 ", 0), 0u) << answered;
    ASSERT_FALSE(hub.pushed.empty());
    EXPECT_NE(hub.pushed.back().find(R"("eventType":"SitInEvent")"), std::string::npos);
    EXPECT_NE(hub.pushed.back().find(R"("playerId":5001)"), std::string::npos)
        << "the login's user id";

    // The dealer's clock deals the first hand; the player's own cards go to his channel only.
    EXPECT_EQ(Serve("POST", "/__control/deck?room=7", "ACE_SPADES ACE_SPADES").status, 400);
    EXPECT_EQ(Serve("POST", "/__control/deck?room=9", "ACE_SPADES").status, 404);
    // Cards are dealt one at a time in turn, so of these four the player gets the first and third,
    // the two aces, and the computer player gets the king and the two.
    EXPECT_EQ(Serve("POST", "/__control/deck?room=7", "ACE_SPADES KING_HEARTS ACE_CLUBS TWO_CLUBS")
                  .status,
              200);
    // The dealer's time is passed to Tick, so the test jumps a minute ahead of the real clock and
    // does not have to sleep.
    const auto later = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count() +
                       60'000;
    router->Tick(later);
    router->Tick(later + 5'000);
    // Looks among the frames sent to single players, not among those pushed to everyone.
    auto own =
        std::find_if(hub.pushedTo.begin(), hub.pushedTo.end(), [&](const std::string& frame) {
            return frame.find(R"("eventType":"PocketCardsEvent")") != std::string::npos;
        });
    // Checked before the iterator is used, because the lines below dereference it.
    ASSERT_NE(own, hub.pushedTo.end());
    EXPECT_EQ(own->rfind(token + " ", 0), 0u) << "to the player's own clients only";
    EXPECT_NE(own->find(R"("target":"player_)" + token + "\""), std::string::npos);
    EXPECT_NE(own->find(R"(["ACE_SPADES","ACE_CLUBS"])"), std::string::npos);
}

TEST_F(RouterTest, AGiftIsSentOnlyWithTheAccountTokenOfTheLastSignIn) {
    Write("data/rest/api/v1/auth/guest.json",
          R"({"success":true,"userId":1001,"authToken":"account-1001"})");
    // Ends with an empty authToken field, so each request below appends the token it wants to try.
    const std::string gift = "user_id=5002&id=3&game_id=g-1&authToken=";
    // A game login alone does not make the account's token valid, as the request after it shows.
    GameToken();
    EXPECT_EQ(Serve("POST", "/api/v1/gifts/send", gift + "account-1001").status, 403)
        << "no sign-in has handed the token out yet";
    // The sign-in's answer comes from the fixture above, and from now on its authToken counts as
    // handed out.
    EXPECT_EQ(Serve("POST", "/api/v1/auth/guest", "device=d").status, 200);
    EXPECT_EQ(Serve("POST", "/api/v1/gifts/send", gift + "any").status, 403);
    EXPECT_EQ(Serve("POST", "/api/v1/gifts/send", gift).status, 403);
    // This logs in to the game once more, which leaves the account token untouched: the last
    // request still succeeds with it.
    EXPECT_EQ(Serve("POST", "/api/v1/gifts/send", gift + GameToken()).status, 403)
        << "the game token is not the account's";
    EXPECT_EQ(Serve("POST", "/api/v1/gifts/send", gift + "account-1001").status, 200);
}

TEST_F(RouterTest, ATestHoldsTheComputerPlayersOfARoomAndLetsThemGo) {
    Write(
        "data/dealer/rooms.json",
        R"([{"roomId":"7","roomName":"Seven","maxPlaces":2,"smallBet":20,"minBuyIn":100,"maxBuyIn":1000,"autoFold":30,"bots":1}])");
    devserver::ServerOptions options;
    options.dealerSeed = 1;
    router =
        std::make_unique<devserver::Router>(devserver::DataFolder(root / "data"), hub, "", options);
    // The idle field is required and must be 0 or 1.
    for (const char* target : {"/__control/bots?room=7", "/__control/bots?room=7&idle=yes"})
        EXPECT_EQ(Serve("POST", target).status, 400) << target;
    EXPECT_EQ(Serve("POST", "/__control/bots?room=9&idle=1").status, 404);
    EXPECT_EQ(Serve("GET", "/__control/bots?room=7&idle=1").status, 405);

    const std::string token = GameToken();
    ASSERT_EQ(Serve("POST", "/poker/join_room", "authToken=" + token + "&password=&roomId=7").body,
              R"({"result":true})");
    ASSERT_EQ(Serve("POST", "/poker/sit_in", "authToken=" + token + "&buyIn=500&placeId=-1").body,
              R"({"result":true})");
    // Set before the first hand is dealt, so that the computer player has no chance to act before
    // it is held.
    ASSERT_EQ(Serve("POST", "/__control/bots?room=7&idle=1").status, 200);
    // Counts the moves among the frames pushed to everyone. The match begins right at the event
    // type's value, so a move's name elsewhere in a frame does not count.
    const auto moves = [&] {
        return std::count_if(hub.pushed.begin(), hub.pushed.end(), [](const std::string& frame) {
            for (const char* move :
                 {"FoldEvent", "CheckEvent", "CallEvent", "RaiseEvent", "BetEvent", "AllInEvent"})
                if (frame.find(std::string("\"eventType\":\"") + move) != std::string::npos)
                    return true;
            return false;
        });
    };
    // The first hand: the computer player is on the button and acts first, but waits.
    const std::int64_t dealt = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count() +
                               60'000;
    // Two ticks bring the table to its first hand: one five seconds early and one at the moment
    // itself.
    router->Tick(dealt - 5'000);
    router->Tick(dealt);
    // Two players are at the table, but one frame of pocket cards went out, since the computer
    // player has no channel.
    ASSERT_EQ(std::count_if(hub.pushedTo.begin(), hub.pushedTo.end(),
                            [](const std::string& frame) {
                                return frame.find("PocketCardsEvent") != std::string::npos;
                            }),
              1);
    // Twenty seconds pass in the hand without a move from anyone, which shows that the hold works.
    router->Tick(dealt + 20'000);
    EXPECT_EQ(moves(), 0);

    ASSERT_EQ(Serve("POST", "/__control/bots?room=7&idle=0").status, 200);
    // One more millisecond is enough: once released, the computer player makes its pending move at
    // the next tick and does not start a new wait.
    router->Tick(dealt + 20'001);
    EXPECT_EQ(moves(), 1);
}

namespace {

// Several players on one server: each device signs in to an account of its own, whose game login
// hands out a token that names him on every request and channel.
class PlayersRouterTest : public RouterTest {
  protected:
    void SetUp() override {
        RouterTest::SetUp();
        // A pattern for all the accounts. The first device gets it as it stands, and a second one
        // gets the same answer with 2001 in place of 1001, as in dev-account-token-2001 and
        // pw-2001.
        Write("data/rest/api/v1/auth/guest.json",
              R"({"success":true,"userId":1001,"authToken":"dev-account-token-1001",)"
              R"("serverLogin":"guest-1001","serverPass":"pw-1001"})");
        // The name and id here are those of the first account. Another player's channel gets his
        // own in their place, such as Guest 2001 with id 6001.
        Write("data/player/login-lobby.jsonl",
              R"({"target":"{target}","eventType":"LoginEvent","data":{"userInfo":)"
              R"({"userName":"Guest 1001","id":5001,"photo":""}}})");
    }

    // Holds two different tokens: the one inside signIn belongs to the account and pays for gifts,
    // while token comes from the game login and opens the channel.
    struct Player {
        nlohmann::json signIn;
        nlohmann::json login;
        std::string token;
    };
    // Signs in and logs in as a client does: the first answer supplies the login name for the
    // second request. Calling it again for a device keeps the account but replaces that player's
    // game token.
    Player SignIn(const std::string& device) {
        Player player;
        player.signIn = nlohmann::json::parse(
            Serve("POST", "/api/v1/auth/guest", "game=poker&uid=" + device).body);
        player.login = nlohmann::json::parse(
            Serve("POST", "/lobby/login",
                  "login=" + player.signIn["serverLogin"].get<std::string>() + "&password=x&v=1")
                .body);
        // If the login was refused there is no authToken, and converting the null value to a
        // string throws, so the test ends here and does not go on with an empty token.
        player.token = player.login["authToken"];
        return player;
    }
    // The private messages that reached each player's clients, as "<token> <frame>".
    std::vector<nlohmann::json> Delivered(const std::string& token) const {
        std::vector<nlohmann::json> frames;
        for (const std::string& line : hub.pushedTo)
            if (line.rfind(token + " ", 0) == 0)
                frames.push_back(nlohmann::json::parse(line.substr(token.size() + 1)));
        return frames;
    }
    static std::string FormEscaped(const std::string& text) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string escaped;
        // The byte has to be unsigned: a negative value is not allowed in isalnum and would give a
        // wrong index after the shift.
        for (unsigned char c : text) {
            if (std::isalnum(c)) {
                escaped += static_cast<char>(c);
            } else {
                escaped += '%';
                // The high four bits come first. For an opening brace, 0x7B, the two digits are 7
                // and 11, which gives %7B.
                escaped += kHex[c >> 4];
                escaped += kHex[c & 15];
            }
        }
        return escaped;
    }
    // The JSON is escaped before it goes into the form, because an ampersand, a plus or a percent
    // sign in it would otherwise be read as part of the form.
    Response Send(const std::string& token, const std::string& data) {
        return Serve("POST", "/lobby/send_private_message",
                     "authToken=" + token + "&data=" + FormEscaped(data));
    }
};

TEST_F(PlayersRouterTest, EachDeviceSignsInToItsOwnAccountWithItsOwnGameToken) {
    const Player first = SignIn("device-a");
    const Player second = SignIn("device-b");
    EXPECT_EQ(first.signIn["userId"], 1001);
    EXPECT_EQ(first.signIn["authToken"], "dev-account-token-1001");
    // A player's id in the game is his account id plus 4000: 1001 becomes 5001 and 2001 becomes
    // 6001. It is a string in the login's answer, but the account id is a number in the sign-in's.
    EXPECT_EQ(first.login["userId"], "5001");
    EXPECT_EQ(second.signIn["userId"], 2001);
    EXPECT_EQ(second.signIn["authToken"], "dev-account-token-2001");
    EXPECT_EQ(second.signIn["serverPass"], "pw-2001");
    EXPECT_EQ(second.login["userId"], "6001");
    EXPECT_NE(first.token, second.token);
    EXPECT_EQ(SignIn("device-a").signIn["userId"], 1001) << "a device keeps its account";

    const Player again = SignIn("device-b");
    EXPECT_FALSE(SocketOpens("/sockets?authToken=" + second.token))
        << "a new login replaces that player's token";
    EXPECT_TRUE(SocketOpens("/sockets?authToken=" + again.token));
    // The first player logs in again after the second, and the second's token must survive that.
    const Player firstAgain = SignIn("device-a");
    EXPECT_TRUE(SocketOpens("/sockets?authToken=" + again.token)) << "and no other's";

    // Each channel's login event names its own player.
    EXPECT_NE(
        router->SocketOpened(firstAgain.token)[0].find(R"("userName":"Guest 1001","id":5001)"),
        std::string::npos);
    EXPECT_NE(router->SocketOpened(again.token)[0].find(R"("userName":"Guest 2001","id":6001)"),
              std::string::npos);

    // Two clients on one machine send the same device id: a test opens the second account.
    EXPECT_EQ(Serve("POST", "/__control/accounts/new-device").status, 200);
    EXPECT_EQ(SignIn("device-a").signIn["userId"], 2002);
    EXPECT_EQ(SignIn("device-a").signIn["userId"], 1001) << "once";
}

// After a restart no sign-in has handed out a login: the first account's own login still logs in
// (a test may log in without signing in), any other is refused, so that its client signs in
// again, and takes over no one's session.
TEST_F(PlayersRouterTest, AfterARestartAnUnknownLoginIsRefusedAndTakesNoSession) {
    const Player first = SignIn("device-a");
    const Player second = SignIn("device-b");
    // A new router on the same folder stands for the restart: the files remain, while accounts and
    // tokens held in memory are gone. The port has to be set again too.
    router = std::make_unique<devserver::Router>(devserver::DataFolder(root / "data"), hub);
    router->SetPort(4321);
    const auto login = [this](const std::string& name) {
        return nlohmann::json::parse(
            Serve("POST", "/lobby/login", "login=" + name + "&password=x&v=1").body);
    };
    const auto again = login(first.signIn["serverLogin"]);
    ASSERT_TRUE(again.contains("authToken")) << again.dump();
    EXPECT_EQ(again["userId"], "5001");
    const std::string token = again["authToken"];
    // The second player's login was good before the restart, yet it is now treated just like a
    // name that was never handed out.
    for (const std::string& unknown :
         {second.signIn["serverLogin"].get<std::string>(), std::string("someone")}) {
        SCOPED_TRACE(unknown);
        const auto refused = login(unknown);
        EXPECT_EQ(refused["success"], false);
        EXPECT_FALSE(refused.contains("authToken"));
    }
    // The first account's token still works, so the refused logins have replaced no one's. This
    // must come before the empty login below, which logs the first account in again and gives it a
    // new token.
    EXPECT_TRUE(SocketOpens("/sockets?authToken=" + token));
    EXPECT_TRUE(login("").contains("authToken")) << "an empty login is the first account's";
}

TEST_F(PlayersRouterTest, APrivateMessageReachesItsNamedReceiversFromTheSenderOfTheToken) {
    const Player ann = SignIn("device-a");
    const Player bob = SignIn("device-b");
    const Player cleo = SignIn("device-c");
    // The backslashes are meant for JSON: the message is itself a string that holds JSON, and it
    // arrives with plain quotation marks after the outer text is parsed.
    const std::string message = R"({\"type\":\"1x1\",\"aaid\":\"7\"})";
    // A sender id in the payload is not read: the token names the sender.
    EXPECT_EQ(Send(ann.token,
                   R"({"message":")" + message + R"(","receivers":["6001"],"senderId":"6002"})")
                  .body,
              R"({"result":true})");
    ASSERT_EQ(Delivered(bob.token).size(), 1u);
    const nlohmann::json frame = Delivered(bob.token)[0];
    EXPECT_EQ(frame["target"], "player_" + bob.token);
    EXPECT_EQ(frame["eventType"], "PrivateMessageEvent");
    EXPECT_EQ(frame["data"]["message"], R"({"type":"1x1","aaid":"7"})");
    EXPECT_EQ(frame["data"]["senderId"], 5001);
    EXPECT_EQ(frame["data"]["senderName"], "Guest 1001");
    EXPECT_EQ(frame["data"]["senderPhoto"], "http://127.0.0.1:4321/files/avatars/guest.png");
    EXPECT_TRUE(Delivered(ann.token).empty());
    EXPECT_TRUE(Delivered(cleo.token).empty()) << "only the named receivers";

    // A receiver that is unknown or not a number is passed over, and the others still get the
    // message.
    Send(bob.token, R"({"message":"m","receivers":["5001","6002","999","x"]})");
    ASSERT_EQ(Delivered(ann.token).size(), 1u);
    EXPECT_EQ(Delivered(ann.token)[0]["data"]["senderId"], 6001);
    EXPECT_EQ(Delivered(ann.token)[0]["data"]["senderName"], "Guest 2001");
    EXPECT_EQ(Delivered(cleo.token).size(), 1u);

    // Emptied so that the last check of this test speaks for the refused messages alone.
    hub.pushedTo.clear();
    const std::vector<std::string> receivers(17, "\"6001\"");
    std::string many = R"({"message":"m","receivers":[)";
    // The last element is recognised by its address, which is why the loop variable must be a
    // reference. A copy would have another address and the list would not be closed.
    for (const auto& r : receivers) many += r + (&r == &receivers.back() ? "]}" : ",");
    // A bad token is a 403, while a payload that cannot be used is a 200. Both kinds carry a false
    // result in the body. The payloads fail by not being JSON, by a message that is no string, by
    // receivers that are no list, by a message of 4100 characters and by a list of 17 receivers.
    const struct {
        std::string token;
        std::string data;
        int status;
    } refused[] = {
        {"", R"({"message":"m","receivers":["6001"]})", 403},
        {"forged", R"({"message":"m","receivers":["6001"]})", 403},
        {ann.token, "not json", 200},
        {ann.token, R"({"message":{"type":"1x1"},"receivers":["6001"]})", 200},
        {ann.token, R"({"message":"m","receivers":"6001"})", 200},
        {ann.token, R"({"message":")" + std::string(4100, 'm') + R"(","receivers":["6001"]})", 200},
        {ann.token, many, 200},
    };
    for (const auto& ask : refused) {
        const Response answer = Send(ask.token, ask.data);
        EXPECT_EQ(answer.status, ask.status) << ask.data.substr(0, 60);
        EXPECT_NE(answer.body.find(R"("result":false)"), std::string::npos)
            << ask.data.substr(0, 60);
    }
    EXPECT_TRUE(hub.pushedTo.empty());
}

}  // namespace

// The account details answer the account of the request's token: its chips as the free transfers
// and the control hook leave them, its level and experience as its login event has them; what
// the accounts hold nothing of stays as the fixture has it.
TEST_F(PlayersRouterTest, TheAccountDetailsFollowTheAccountOfTheToken) {
    // Overwrites the file from the base fixture. Its level 3, experience 420 and balance 15000.50
    // differ from the account's 2, 120 and 25000, so the checks can tell which source a value came
    // from.
    Write("data/rest/api/v1/users/{ID}/info.json",
          R"({"success": true, "info": {"id": 1001, "name": "Guest 1001", "photo": "p.png", )"
          R"("level": 3, "experience": 420, "balance": 15000.50, "country": "US", "vip": 0}})");
    Write("data/rest/api/v1/users/details/player.json",
          R"({"success": true, "player": {"id": 1001, "name": "Guest 1001", "level": 3, )"
          R"("experience": 420, "balance": 15000.50}})");
    const Player guest = SignIn("device-a");
    ASSERT_EQ(Serve("POST", "/__control/accounts/new-device").status, 200);
    const Player other = SignIn("device-b");
    const std::string guestToken = guest.signIn["authToken"];
    const std::string otherToken = other.signIn["authToken"];
    ASSERT_NE(guestToken, otherToken);

    // The path names user 1001 whichever token is used, yet the answer is about the token's
    // account: the second token gives 2001.
    const auto info = [&](const std::string& token) {
        return nlohmann::json::parse(
            Serve("GET", "/api/v1/users/1001/info?game=poker&authToken=" + token).body);
    };
    const auto player = [&](const std::string& token) {
        return nlohmann::json::parse(
            Serve("POST", "/api/v1/users/details", "list=player&authToken=" + token).body);
    };
    // The balance is compared as JSON text, which also fixes its form: whole chips appear as
    // 25000, without a decimal point.
    const auto expect = [](const nlohmann::json& record, int id, const std::string& name,
                           const std::string& balance) {
        EXPECT_EQ(record["id"], id);
        EXPECT_EQ(record["name"], name);
        EXPECT_EQ(record["level"], 2);
        EXPECT_EQ(record["experience"], 120);
        EXPECT_EQ(record["balance"].dump(), balance);
    };

    nlohmann::json answer = info(guestToken);
    EXPECT_EQ(answer["success"], true);
    expect(answer["info"], 1001, "Guest 1001", "25000");
    // These three fields are not part of the account and come through from the fixture.
    EXPECT_EQ(answer["info"]["photo"], "p.png");
    EXPECT_EQ(answer["info"]["country"], "US");
    EXPECT_EQ(answer["info"]["vip"], 0);
    expect(player(guestToken)["player"], 1001, "Guest 1001", "25000");

    // A free transfer takes 500 chips from the sender's account only.
    ASSERT_EQ(nlohmann::json::parse(
                  Serve("POST", "/api/v1/gifts/send_chips", "user_id=6001&authToken=" + guestToken)
                      .body)["success"],
              true);
    // 25000 less 500 leaves 24500. The receiver, whose game id is 6001, still has 25000 in the
    // next check but one, as the transfer is not added to his chips.
    expect(info(guestToken)["info"], 1001, "Guest 1001", "24500");
    expect(player(guestToken)["player"], 1001, "Guest 1001", "24500");
    expect(info(otherToken)["info"], 2001, "Guest 2001", "25000");
    // A gift's price in chips comes off the sender's account; one priced in dollars takes none.
    for (const char* gift : {"2", "3"})
        ASSERT_EQ(
            Serve("POST", "/api/v1/gifts/send",
                  std::string("user_id=6001&game_id=g-1&id=") + gift + "&authToken=" + guestToken)
                .status,
            200)
            << gift;
    // The two gifts together took 2500 chips, from 24500 down to 22000, all of it for the one
    // priced in chips.
    expect(info(guestToken)["info"], 1001, "Guest 1001", "22000");
    expect(info(otherToken)["info"], 2001, "Guest 2001", "25000");

    // A test sets the chips, cents included, of a player it names.
    const std::string hook = "/__control/accounts/balance?user=5001&balance=";
    struct Case {
        std::string balance;
        int status;
        std::string answered;
    };
    // A refused value leaves the chips as they were.
    const Case cases[] = {
        {"15000.50", 200, "15000.5"},   {"0.07", 200, "0.07"},
        {"1000000000000", 400, "0.07"}, {"-5", 400, "0.07"},
        {"1.005", 400, "0.07"},         {"", 400, "0.07"},
        {"12abc", 400, "0.07"},         {"999999999999.99", 200, "999999999999.99"}};
    // The order matters: 0.07 is set second, and the five refused values after it must each leave
    // it in place. One trillion is too much while a cent less is accepted, and 1.005 has a
    // fraction finer than a cent.
    for (const Case& c : cases) {
        EXPECT_EQ(Serve("POST", hook + c.balance).status, c.status) << c.balance;
        EXPECT_EQ(info(guestToken)["info"]["balance"].dump(), c.answered) << c.balance;
    }
    // No account has this game id, so the hook reports it as not found and does not create one.
    EXPECT_EQ(Serve("POST", "/__control/accounts/balance?user=7777&balance=1").status, 404);
    EXPECT_EQ(info(otherToken)["info"]["balance"].dump(), "25000");

    // Without an account's token the fixture answers as it stands.
    EXPECT_EQ(info("nobody")["info"]["balance"].dump(), "15000.5");
    EXPECT_EQ(info("nobody")["info"]["level"], 3);
}
