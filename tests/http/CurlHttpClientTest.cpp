// CurlHttpClient over real loopback HTTP against the development server, and over HTTPS
// against an in-test server with throw-away certificates.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/http/CurlHttpClient.h"
#include "engine/loop/LoopSleep.h"
#include "http/TestHttpServer.h"
#include "support/DevServer.h"
#include "support/HangGuard.h"
#include "support/LogCapture.h"
#include "support/SilentListener.h"
#include "support/TestCertificates.h"

namespace {

using engine::CurlHttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;
using namespace std::chrono_literals;

// Upper bound for a test's network wait; the requests themselves end much sooner.
constexpr auto kGuard = testsupport::kHangGuard;

// Pumps until every started request has been delivered.
void PumpUntilIdle(CurlHttpClient& client) {
    // The steady clock is used so that a change of the system time cannot shorten or stretch the
    // wait.
    auto deadline = std::chrono::steady_clock::now() + kGuard;
    while (client.PendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        client.Pump();
        // The count is asked again because the Pump just made may have delivered the last reply;
        // waiting then would only add delay.
        if (client.PendingCount() > 0) client.WaitForActivity(50ms);
    }
    // A failed ASSERT leaves this helper, not the test that called it, so callers go on and check
    // their own results.
    ASSERT_EQ(client.PendingCount(), 0u) << "requests still running after the guard time";
}

// Runs one request to its end as if it were a plain call. The callback writes into this function's
// locals, so it has to run inside PumpUntilIdle. The wait covers everything pending on the client,
// including requests started earlier.
HttpResponse SendAndWait(CurlHttpClient& client, HttpRequest request) {
    HttpResponse got;
    bool called = false;
    client.Send(std::move(request), [&](HttpResponse r) {
        got = std::move(r);
        called = true;
    });
    PumpUntilIdle(client);
    // Tells a delivered reply from a default-constructed one: a client that became idle without
    // calling back would otherwise hand an empty response to the caller. It is an EXPECT because
    // ASSERT needs a function returning void.
    EXPECT_TRUE(called);
    return got;
}

// Reads a file of the source tree byte for byte, below POKER_SOURCE_DIR or, when that is unset,
// below the working directory. A file that cannot be opened gives an empty string, not an error.
std::string SourceFile(const std::string& relative) {
    const char* root = std::getenv("POKER_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each case starts its own server: one that cannot start fails the case instead of skipping it.
class CurlHttpClientTest : public ::testing::Test {
  protected:
    // Keeps the query as raw name and value pairs beside the URL, so the escaping seen by the
    // server is the client's work. The POST cases start from this too and then replace the method.
    HttpRequest Get(const std::string& path, engine::HttpFields query = {}) const {
        HttpRequest request;
        request.url = server.Url(path);
        request.query = std::move(query);
        return request;
    }

    // Declared before the client, so it is destroyed after it: members go in reverse order, and
    // the client is gone before its server stops.
    testsupport::DevServer server;
    CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, GetSendsItsQueryEscapedAndNoHeadersOfItsOwn) {
    // The echo route answers with the request as text: request line, headers, a blank line, then
    // the body. In the last name the escape \xBC ends because 'r' is no hex digit; a following
    // letter from a to f would be read as part of it.
    auto got = SendAndWait(
        client,
        Get("/__echo",
            {{"q", "a b&c=d"}, {"list[]", "1"}, {"list[]", "2"}, {"name", "J\xC3\xBCrgen"}}));
    ASSERT_TRUE(got.ok()) << got.error;
    EXPECT_EQ(got.status, 200);
    std::istringstream echo(got.body);
    std::string requestLine;
    std::getline(echo, requestLine);
    // A space becomes %20 and not '+', and the '&' and '=' inside a value become %26 and %3D, so
    // "a b&c=d" stays one value. The two UTF-8 bytes of the u-umlaut are escaped one by one as
    // %C3%BC. Both "list[]" entries survive in order, so fields must not be kept in a map with
    // unique keys.
    EXPECT_EQ(requestLine,
              "GET /__echo?q=a%20b%26c%3Dd&list%5B%5D=1&list%5B%5D=2&name=J%C3%BCrgen");
    std::vector<std::string> headerNames;
    // Stops at the blank line that ends the headers and keeps each name up to its colon.
    for (std::string line; std::getline(echo, line) && !line.empty();)
        headerNames.push_back(line.substr(0, line.find(':')));
    // The whole list is compared, so one more header, such as a User-Agent, fails the case just as
    // a missing one does.
    EXPECT_EQ(headerNames, (std::vector<std::string>{"Host", "Accept"}));
}

TEST_F(CurlHttpClientTest, FormPostArrivesInOrderAndEscaped) {
    HttpRequest post = Get("/__echo");
    post.method = HttpMethod::Post;
    // The values hold characters with a meaning in form encoding: a bare '+' would be decoded as a
    // space, and a bare '&' would start a new field.
    post.form = {{"authToken", "t+k/1="},
                 {"amount", "12.50"},
                 {"list[]", "7"},
                 {"list[]", "8"},
                 {"text", "a & b"}};
    auto got = SendAndWait(client, post);
    ASSERT_TRUE(got.ok()) << got.error;
    // Content-Length below is taken from this escaped text, not from the raw fields: "a & b" has 5
    // characters but counts as the 11 of "a%20%26%20b".
    const std::string body =
        "authToken=t%2Bk%2F1%3D&amount=12.50&list%5B%5D=7&list%5B%5D=8&text=a%20%26%20b";
    EXPECT_EQ(got.body, "POST /__echo\nHost: 127.0.0.1:" + std::to_string(server.Port()) +
                            "\nAccept: */*\nContent-Length: " + std::to_string(body.size()) +
                            "\nContent-Type: application/x-www-form-urlencoded\n\n" + body);
}

TEST_F(CurlHttpClientTest, AnErrorStatusIsAFailureThatKeepsItsStatusAndLogsNoSecrets) {
    testsupport::LogCapture log;
    // One secret travels in the query and one in the form. Both values contain the word "secret",
    // so a single search of the log at the end covers both ways out.
    HttpRequest post = Get("/api/v1/no/such/endpoint", {{"authToken", "query-secret-1"}});
    post.method = HttpMethod::Post;
    post.form = {{"password", "form-secret-2"}};
    auto got = SendAndWait(client, post);
    EXPECT_FALSE(got.ok());
    // The status stays readable beside the error, so a caller can tell a 404 from a connection
    // that failed, which has status 0.
    EXPECT_EQ(got.status, 404);
    EXPECT_EQ(got.error, "HTTP 404");
    const std::string lines = log.All();
    // The logged address ends at the path: the query is left out of the line, and with it the
    // token.
    EXPECT_NE(lines.find("POST " + server.Url("/api/v1/no/such/endpoint") +
                         " failed: HTTP 404"),
              std::string::npos)
        << lines;
    EXPECT_EQ(lines.find("secret"), std::string::npos) << lines;
}

TEST_F(CurlHttpClientTest, AServerThatNeverAnswersEndsAtTheTimeOut) {
    testsupport::SilentListener silent;
    HttpRequest request;
    request.url = silent.Url("/lobby/login");
    request.totalTimeout = 300ms;
    auto got = SendAndWait(client, request);
    EXPECT_FALSE(got.ok());
    // No status line ever arrived, so there is no status to report; compare the stalled body
    // further down, where the time-out leaves a 200.
    EXPECT_EQ(got.status, 0);
    EXPECT_NE(got.error.find("Timeout"), std::string::npos) << got.error;

    // The blocking call takes its time-out as an argument instead of from a request, and has to
    // end in the same way.
    auto blocking = client.FetchBlocking(silent.Url("/files/configs/poker.xml"), 300ms);
    EXPECT_FALSE(blocking.ok());
    EXPECT_NE(blocking.error.find("Timeout"), std::string::npos) << blocking.error;
}

TEST_F(CurlHttpClientTest, APictureDownloadReturnsItsBytes) {
    auto got = SendAndWait(client, Get("/files/gifts/160x160x3/rose.png"));
    ASSERT_TRUE(got.ok()) << got.error;
    const std::string expected = SourceFile("tools/devserver/data/files/gifts/160x160x3/rose.png");
    // SourceFile gives an empty string for a file it cannot read; without this check an empty
    // download would match it and pass.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(got.body, expected);
    EXPECT_EQ(got.Header("content-type"), "image/png");
}

TEST_F(CurlHttpClientTest, RedirectsAreFollowedAndALoopEnds) {
    auto moved = SendAndWait(client, Get("/__redirect", {{"to", "/files/avatars/guest.png"}}));
    ASSERT_TRUE(moved.ok()) << moved.error;
    // The response names the address that finally answered, not the one that was asked.
    EXPECT_EQ(moved.effectiveUrl, server.Url("/files/avatars/guest.png"));
    EXPECT_EQ(moved.body, SourceFile("tools/devserver/data/files/avatars/guest.png"));
    EXPECT_FALSE(moved.Header("Location").has_value()) << "headers are the final response's";

    // The error has to mention the redirect, so a loop that merely ran into the time-out would not
    // pass.
    auto loop = SendAndWait(client, Get("/__redirect/loop"));
    EXPECT_FALSE(loop.ok());
    EXPECT_NE(loop.error.find("redirect"), std::string::npos) << loop.error;
}

TEST_F(CurlHttpClientTest, BlockingFetchReturnsTheConfigurationWithThisServersAddresses) {
    auto got = client.FetchBlocking(server.Url("/files/configs/poker.xml"), kGuard);
    ASSERT_TRUE(got.ok()) << got.error;
    // The served file must name the address this server instance listens on, and the two searches
    // below make sure no placeholder is left where an address belongs.
    EXPECT_NE(got.body.find("<url type=\"i18n\" path=\"" + server.Url("/files/i18n/") + "\"/>"),
              std::string::npos);
    EXPECT_EQ(got.body.find("{base}"), std::string::npos);
    EXPECT_EQ(got.body.find("{port}"), std::string::npos);

    // An error status fails a blocking fetch just as it fails a request made with Send.
    auto missing = client.FetchBlocking(server.Url("/files/configs/missing.xml"), kGuard);
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.status, 404);
}

TEST_F(CurlHttpClientTest, EachReplyReachesItsOwnCallbackAndCancelledOnesNone) {
    testsupport::SilentListener silent;
    std::map<std::string, std::string> replies;
    // Each callback holds its own copy of the name, because the loop variable is gone when the
    // reply arrives. A reply given to the wrong callback would be stored under the wrong name and
    // show up in the last check.
    for (std::string name : {"a", "b", "c"})
        client.Send(Get("/__echo", {{"n", name}}),
                    [&replies, name](HttpResponse r) { replies[name] = r.body; });
    bool cancelledCalled = false;
    HttpRequest hanging;
    hanging.url = silent.Url("/never");
    auto cancelled = client.Send(hanging, [&](HttpResponse) { cancelledCalled = true; });
    // Pumped once before the cancel, so the hanging request has had its chance to start.
    client.Pump();
    EXPECT_FALSE(client.IsDone(cancelled));
    client.Cancel(cancelled);
    EXPECT_TRUE(client.IsDone(cancelled));
    // A cancelled request must also leave the pending count: its listener never answers, so the
    // client would otherwise not become idle here.
    PumpUntilIdle(client);
    EXPECT_FALSE(cancelledCalled);
    ASSERT_EQ(replies.size(), 3u);
    // The line break after the name closes the match, so the value has to be exactly the one sent
    // and not just begin with it.
    for (const auto& [name, body] : replies)
        EXPECT_TRUE(body.starts_with("GET /__echo?n=" + name + "\n")) << body;
}

TEST_F(CurlHttpClientTest, AThrowingCallbackIsLoggedAndTheClientGoesOn) {
    testsupport::LogCapture log;
    // The exception must be caught inside the client. If it came out of Pump, it would end
    // PumpUntilIdle and the test with it, and the failed request could stay pending.
    client.Send(Get("/__echo"), [](HttpResponse) { throw std::runtime_error("handler broke"); });
    PumpUntilIdle(client);
    EXPECT_NE(log.All().find("threw: handler broke"), std::string::npos) << log.All();
    // The same client is used again, so a throw must leave it able to start and deliver further
    // requests.
    EXPECT_TRUE(SendAndWait(client, Get("/__echo")).ok());
}

// Verification stays on: a certificate the client cannot trust, or one for another host, ends
// the request through the usual failure path; both the callback and a blocking fetch see it.
TEST(CurlHttpClientTlsTest, OnlyATrustedCertificateForTheHostConnectedToIsAccepted) {
    enum class Issuer { Self, TestAuthority };
    struct Case {
        const char* what;
        Issuer issuer;
        const char* names;
        bool clientTrustsTestAuthority;
        const char* refusal;  // part of the error; null: the request succeeds
    };
    const Case cases[] = {
        {"self-signed", Issuer::Self, "IP:127.0.0.1", false, "self-signed certificate"},
        {"self-signed beside a trusted authority", Issuer::Self, "IP:127.0.0.1", true,
         "self-signed certificate"},
        {"issuer unknown to the system's store", Issuer::TestAuthority, "IP:127.0.0.1", false,
         "unable to get local issuer certificate"},
        {"certificate for another host", Issuer::TestAuthority, "DNS:other.example", true,
         "no alternative certificate subject name matches target host name '127.0.0.1'"},
        {"certificate for another address", Issuer::TestAuthority, "IP:127.0.0.2", true,
         "no alternative certificate subject name matches target host name '127.0.0.1'"},
        {"trusted certificate for this address", Issuer::TestAuthority, "IP:127.0.0.1", true,
         nullptr},
    };
    testsupport::TestCertificateAuthority authority;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A server keeps one identity for its life, so each case gets its own. Given no responder,
        // it answers with the request line, which is what the success checks compare.
        httptest::TestHttpServer server(c.issuer == Issuer::Self
                                            ? testsupport::MakeSelfSignedIdentity(c.names)
                                            : authority.Issue(c.names));
        CurlHttpClient::Options options;
        // Without this the options keep their defaults, and the client has no way to know the test
        // authority.
        if (c.clientTrustsTestAuthority) options.trustedCaPem = authority.CertificatePem();
        CurlHttpClient client(options);
        testsupport::LogCapture log;
        HttpRequest request;
        request.url = server.Url("/lobby/login");

        auto got = SendAndWait(client, request);
        // The server outlives a refused handshake: it drops that connection and accepts the next,
        // so the blocking fetch gets a handshake of its own to judge.
        auto blocking = client.FetchBlocking(server.Url("/files/configs/poker.xml"), kGuard);

        if (!c.refusal) {
            ASSERT_TRUE(got.ok()) << got.error;
            EXPECT_EQ(got.status, 200);
            EXPECT_EQ(got.body, "GET /lobby/login HTTP/1.1");
            ASSERT_TRUE(blocking.ok()) << blocking.error;
            EXPECT_EQ(blocking.body, "GET /files/configs/poker.xml HTTP/1.1");
            continue;
        }
        for (const HttpResponse* refused : {&got, &blocking}) {
            EXPECT_FALSE(refused->ok());
            // The handshake failed before any HTTP was exchanged, so there is neither a status nor
            // a body.
            EXPECT_EQ(refused->status, 0);
            EXPECT_TRUE(refused->body.empty());
            // The error carries two parts: curl's general text for a refused certificate, checked
            // here, and the particular reason from the table, checked next. The reason keeps a
            // case from passing because of some other certificate problem.
            EXPECT_NE(refused->error.find("SSL peer certificate or SSH remote key was not OK"),
                      std::string::npos)
                << refused->error;
            EXPECT_NE(refused->error.find(c.refusal), std::string::npos) << refused->error;
        }
        const std::string lines = log.All();
        EXPECT_NE(lines.find("GET " + server.Url("/lobby/login") +
                             " failed: " + got.error),
                  std::string::npos)
            << lines;
    }
}

// Answers "/<size>/declared" and "/<size>/open" with a body of that many bytes, with or without
// a Content-Length; "/endless" with a body that never ends; "/stall" with a head and a few bytes,
// then nothing until the server is destroyed.
void ServeBodies(const std::string& requestLine, httptest::Connection& connection) {
    // A request line such as "GET /stall HTTP/1.1" splits at its spaces; the version is left
    // unread.
    std::istringstream words(requestLine);
    std::string method, target;
    words >> method >> target;
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
    if (target == "/endless" || target == "/stall") {
        // No Content-Length is sent, so the client learns the end of the body from the connection
        // closing. These two routes do not close it by themselves.
        if (!connection.Write(head + "Connection: close\r\n\r\n0123456789")) return;
        if (target == "/stall") return connection.WaitUntilStopped();
        const std::string chunk(64 * 1024, 'x');
        // Write returns false once the client hangs up or the server is being destroyed, and that
        // is what ends this loop.
        while (connection.Write(chunk)) {
        }
        return;
    }
    // For "/8388609/open" the second slash is at index 8, so the size is the 7 characters from
    // index 1, and the rest, "/open", tells how the length is announced.
    const std::size_t slash = target.find('/', 1);
    const std::size_t size = std::stoul(target.substr(1, slash - 1));
    const bool declared = target.substr(slash) == "/declared";
    // Past the limit the client may hang up before the whole body is out. The result of Write is
    // not looked at because nothing follows it.
    connection.Write(head + (declared ? "Content-Length: " + std::to_string(size) + "\r\n" : "") +
                     "Connection: close\r\n\r\n" + std::string(size, 'x'));
}

TEST(CurlHttpClientLimitTest, AReplyBodyIsTakenUpToItsLimitAndFailsPastIt) {
    using engine::kMaxPictureReplyBytes;
    using engine::kMaxReplyBytes;
    struct Case {
        std::size_t limit;
        std::size_t size;
        bool declared;  // the length is in a Content-Length header
    };
    // Each limit is tried at its exact value and one byte above, so an off-by-one in either
    // direction fails. A declared length can be judged from the header, while an open one shows
    // itself only as the bytes are counted.
    const Case cases[] = {
        {kMaxReplyBytes, kMaxReplyBytes, true},
        {kMaxReplyBytes, kMaxReplyBytes, false},
        {kMaxReplyBytes, kMaxReplyBytes + 1, true},
        {kMaxReplyBytes, kMaxReplyBytes + 1, false},
        {kMaxPictureReplyBytes, kMaxPictureReplyBytes, false},
        {kMaxPictureReplyBytes, kMaxPictureReplyBytes + 1, true},
        {kMaxPictureReplyBytes, kMaxPictureReplyBytes + 1, false},
    };
    httptest::TestHttpServer server(ServeBodies);
    // One client serves all the cases, so a reply refused for its length must not disturb the
    // request after it.
    CurlHttpClient client;
    testsupport::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " bytes, limit " + std::to_string(c.limit) +
                     (c.declared ? ", declared" : ", not declared"));
        HttpRequest request;
        // Appended piece by piece: g++ 12 at -O3 warns falsely on "/" + std::string&&.
        std::string path = "/";
        path += std::to_string(c.size);
        path += c.declared ? "/declared" : "/open";
        request.url = server.Url(path);
        // The rows with the general limit leave maxBodyBytes alone, which also proves that
        // kMaxReplyBytes is the default.
        if (c.limit != kMaxReplyBytes) request.maxBodyBytes = c.limit;
        auto got = SendAndWait(client, request);
        if (c.size <= c.limit) {
            ASSERT_TRUE(got.ok()) << got.error;
            EXPECT_EQ(got.body.size(), c.size);
        } else {
            EXPECT_FALSE(got.ok());
            EXPECT_EQ(got.error, "the reply is longer than " + std::to_string(c.limit) + " bytes");
            // The bytes received before the limit are not handed out, so a caller cannot mistake a
            // cut reply for a whole one.
            EXPECT_TRUE(got.body.empty());
        }
    }
}

TEST(CurlHttpClientLimitTest, AnEndlessBodyEndsAtTheLimit) {
    httptest::TestHttpServer server(ServeBodies);
    CurlHttpClient client;
    testsupport::LogCapture log;
    HttpRequest request;
    request.url = server.Url("/endless");
    auto got = SendAndWait(client, request);
    EXPECT_FALSE(got.ok());
    // The error is compared through the engine's own function, but the log line below spells out
    // 8388608, which is 8 * 1024 * 1024. A change of the limit therefore has to be made here as
    // well.
    EXPECT_EQ(got.error, engine::ReplyTooLongError(engine::kMaxReplyBytes));
    EXPECT_TRUE(log.Contains("GET " + server.Url("/endless") +
                             " failed: the reply is longer than 8388608 bytes"))
        << log.All();
}

TEST(CurlHttpClientLimitTest, ABodyThatStallsEndsAtTheTotalTimeOut) {
    httptest::TestHttpServer server(ServeBodies);
    CurlHttpClient client;
    testsupport::LogCapture log;
    HttpRequest request;
    request.url = server.Url("/stall");
    request.totalTimeout = 300ms;
    const auto start = std::chrono::steady_clock::now();
    auto got = SendAndWait(client, request);
    // Far below the test's guard: the time-out, not the guard, ended it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_FALSE(got.ok());
    // The head arrived before the stall, so the status is 200 although the request failed. This is
    // why success must be read from ok() and not from the status alone.
    EXPECT_EQ(got.status, 200);
    EXPECT_NE(got.error.find("Timeout"), std::string::npos) << got.error;

    const auto blockingStart = std::chrono::steady_clock::now();
    // The server handles one connection at a time and still holds the first one in
    // WaitUntilStopped. This connection therefore waits unserved and gets not even a head, so the
    // time-out is all that is checked.
    auto blocking = client.FetchBlocking(server.Url("/stall"), 300ms);
    EXPECT_LT(std::chrono::steady_clock::now() - blockingStart, 5s);
    EXPECT_NE(blocking.error.find("Timeout"), std::string::npos) << blocking.error;
}

// Answers "/head/<size>" with a head of exactly that many bytes, its status line, a padding header
// and the blank line included, and the body "ok"; "/endless-head" with header lines that never end.
void ServeHeads(const std::string& requestLine, httptest::Connection& connection) {
    std::istringstream words(requestLine);
    std::string method, target;
    words >> method >> target;
    const std::string status = "HTTP/1.1 200 OK\r\n";
    const std::string rest = "Content-Length: 2\r\nConnection: close\r\n\r\n";
    if (target == "/endless-head") {
        if (!connection.Write(status)) return;
        // Each line is complete and 1009 bytes long, but the blank line that would end the head
        // never comes.
        const std::string line = "X-Pad: " + std::string(1000, 'p') + "\r\n";
        while (connection.Write(line)) {
        }
        return;
    }
    const std::size_t size = std::stoul(target.substr(std::string("/head/").size()));
    const std::string padName = "X-Pad: ";
    // The bytes other than padding come to 17 + 7 + 2 + 40 = 66, the 2 being the line end after
    // the padding. A size of 1000 thus gets 934 letters. The size must be at least 66, as the
    // subtraction below is unsigned.
    const std::size_t fixed = status.size() + padName.size() + 2 + rest.size();
    connection.Write(status + padName + std::string(size - fixed, 'p') + "\r\n" + rest + "ok");
}

TEST(CurlHttpClientLimitTest, AReplyHeadIsTakenUpToItsLimitAndFailsPastIt) {
    using engine::kMaxHeadBytes;
    httptest::TestHttpServer server(ServeHeads);
    CurlHttpClient client;
    testsupport::LogCapture log;
    const std::string refusal =
        "the reply's head is longer than " + std::to_string(kMaxHeadBytes) + " bytes";
    struct Case {
        std::string path;
        bool taken;
    };
    // The first two paths sit on either side of the limit. The third never finishes its head, so
    // the client has to count while it reads instead of measuring a finished head.
    const Case cases[] = {
        {"/head/" + std::to_string(kMaxHeadBytes), true},
        {"/head/" + std::to_string(kMaxHeadBytes + 1), false},
        {"/endless-head", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpRequest request;
        request.url = server.Url(c.path);
        auto got = SendAndWait(client, request);
        if (c.taken) {
            ASSERT_TRUE(got.ok()) << got.error;
            EXPECT_EQ(got.body, "ok");
            continue;
        }
        EXPECT_FALSE(got.ok());
        EXPECT_EQ(got.error, refusal);
        EXPECT_TRUE(got.body.empty());
        EXPECT_TRUE(log.Contains("GET " + server.Url(c.path) + " failed: " + refusal)) << log.All();
    }
}

// Once on HTTPS, a request stays there: a redirect down to plain HTTP fails it before the plain
// address is asked; relative redirects and ones up to HTTPS are followed.
TEST(CurlHttpClientLimitTest, ARedirectFromHttpsToPlainHttpIsRefused) {
    struct Routes {
        std::map<std::string, std::string> locations;  // path -> Location of its 302
        // Counted on the server's thread while the test's thread reads and resets it, hence
        // atomic.
        std::atomic<int> asked{0};
    };
    // The responder made here keeps a reference to its Routes, so these must outlive the server
    // that uses it.
    auto serve = [](Routes& routes) {
        return [&routes](const std::string& requestLine, httptest::Connection& connection) {
            // Counted before the answer is written, so the number is settled once the client has
            // its reply.
            ++routes.asked;
            std::istringstream words(requestLine);
            std::string method, target;
            words >> method >> target;
            auto it = routes.locations.find(target);
            if (it == routes.locations.end()) {
                connection.Write(
                    "HTTP/1.1 200 OK\r\nContent-Length: 4\r\nConnection: close\r\n\r\ndone");
            } else {
                connection.Write("HTTP/1.1 302 Found\r\nLocation: " + it->second +
                                 "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            }
        };
    };
    testsupport::TestCertificateAuthority authority;
    // Declared before both servers, so they are destroyed after the server threads have been
    // joined.
    Routes secureRoutes, plainRoutes;
    httptest::TestHttpServer secure(authority.Issue("IP:127.0.0.1"), serve(secureRoutes));
    httptest::TestHttpServer plain(serve(plainRoutes));
    secureRoutes.locations = {{"/down", plain.Url("/final")},
                              {"/down-upper-case", "HTTP" + plain.Url("/final").substr(4)},
                              {"/relative", "/final"},
                              {"/back-down", plain.Url("/final")}};
    plainRoutes.locations = {{"/up", secure.Url("/final")},
                             {"/up-and-down", secure.Url("/back-down")}};

    struct Case {
        std::string url;
        bool followed;
    };
    // "/up-and-down" begins on plain HTTP, goes up to HTTPS and is sent down again, so the rule
    // has to follow the hop being made and not the address first asked.
    const Case cases[] = {
        {secure.Url("/down"), false},       {secure.Url("/down-upper-case"), false},
        {plain.Url("/up-and-down"), false}, {secure.Url("/relative"), true},
        {plain.Url("/up"), true},
    };
    CurlHttpClient::Options options;
    options.trustedCaPem = authority.CertificatePem();
    CurlHttpClient client(options);
    testsupport::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        plainRoutes.asked = 0;
        HttpRequest request;
        request.url = c.url;
        auto got = SendAndWait(client, request);
        if (c.followed) {
            ASSERT_TRUE(got.ok()) << got.error;
            EXPECT_EQ(got.body, "done");
            EXPECT_EQ(got.effectiveUrl, secure.Url("/final"));
            continue;
        }
        EXPECT_FALSE(got.ok());
        // The refused redirect is the last response received, so its status stays in the result.
        EXPECT_EQ(got.status, 302);
        EXPECT_EQ(got.error.rfind("refused a redirect from HTTPS to plain HTTP: ", 0), 0u)
            << got.error;
        // "/up-and-down" asks the plain server once, as its own first step; a second request would
        // mean the refused redirect was followed. The cases that start on HTTPS must leave the
        // count at 0.
        const int askedBeforeTheRefusal = c.url.starts_with("http:") ? 1 : 0;
        EXPECT_EQ(plainRoutes.asked, askedBeforeTheRefusal) << "the plain address is never asked";
    }
}

// The frame loop sleeps between frames on what the client's plan names (its sockets, curl's
// time-out); nothing else ends that sleep here but the guard. Requests one after the other, each
// started from the callback of the one before, as the login road does.
TEST_F(CurlHttpClientTest, ASleepingLoopWakesForEachReply) {
    engine::LoopSleep sleep;
    int replies = 0;
    // A std::function so that the callback can name it and start the next request. It is captured
    // by reference, so it has to live until the last reply is in.
    std::function<void()> next = [&] {
        client.Send(Get("/__echo"), [&](HttpResponse r) {
            EXPECT_TRUE(r.ok()) << r.error;
            if (++replies < 3) next();
        });
    };
    next();
    int passes = 0;
    const auto guard = std::chrono::steady_clock::now() + kGuard;
    while (replies < 3 && std::chrono::steady_clock::now() < guard) {
        client.Pump();
        ++passes;
        engine::WaitPlan plan;
        // Planned after Pump, because a callback run in there may have started a new request whose
        // socket and time-out must be part of this sleep.
        client.PlanWait(plan);
        const double left =
            std::chrono::duration<double>(guard - std::chrono::steady_clock::now()).count();
        // After the third reply nothing is left to wake the loop, so it must not sleep again. The
        // time left caps each sleep, so a missed wake ends at the guard and shows up as too few
        // replies.
        if (replies < 3) sleep.Sleep(std::min(plan.Timeout(), left), plan.Sockets());
    }
    EXPECT_EQ(replies, 3);
    EXPECT_LT(passes, 100) << "the loop spun instead of sleeping";
}

}  // namespace
