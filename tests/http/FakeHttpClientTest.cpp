/*
 * Drives an in-memory HTTP client by hand, without a network, and pins down the rules code under
 * test can rely on. A request is recorded by Send, answered by Reply or Fail, and its callback
 * runs in a later Pump. The cases check that order, including cancelling and sending from inside a
 * callback. Blocking fetches take another path: they are answered at once from a table and do not
 * appear among the sent requests.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/http/FakeHttpClient.h"

namespace {

using engine::FakeHttpClient;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResponse;

HttpRequest Get(std::string url, engine::HttpFields query = {}) {
    HttpRequest request;
    request.url = std::move(url);
    request.query = std::move(query);
    return request;
}

TEST(FakeHttpClientTest, RecordsRequestsAndDeliversAnAnswerOnTheNextPumpOnly) {
    FakeHttpClient client;
    std::vector<HttpResponse> delivered;
    auto id = client.Send(Get("https://h/p", {{"q", "a b"}}),
                          [&](HttpResponse r) { delivered.push_back(std::move(r)); });
    ASSERT_EQ(client.Sent().size(), 1u);
    EXPECT_EQ(client.Last().id, id);
    EXPECT_EQ(client.Last().url, "https://h/p?q=a%20b");
    EXPECT_EQ(client.Pending(), std::vector{id});
    EXPECT_FALSE(client.IsDone(id));

    client.Pump();
    EXPECT_TRUE(delivered.empty()) << "nothing was answered yet";
    client.Reply(id, "{}");
    EXPECT_TRUE(delivered.empty()) << "answers wait for the next Pump";
    EXPECT_FALSE(client.IsDone(id));
    // An answered request leaves the pending list at once, yet is not done until a Pump has
    // delivered it; between the two it is in neither state.
    EXPECT_TRUE(client.Pending().empty());

    client.Pump();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_TRUE(delivered[0].ok());
    EXPECT_EQ(delivered[0].body, "{}");
    EXPECT_EQ(delivered[0].effectiveUrl, "https://h/p?q=a%20b");
    EXPECT_TRUE(client.IsDone(id));
    client.Pump();
    EXPECT_EQ(delivered.size(), 1u) << "a callback runs once";
    // The request has been delivered, so a further answer is a mistake in the test and throws
    // instead of being dropped.
    EXPECT_THROW(client.Reply(id, "again"), std::logic_error);
}

TEST(FakeHttpClientTest, AnswersRunInTheOrderGivenAndCancelledRequestsStaySilent) {
    FakeHttpClient client;
    std::vector<std::string> order;
    auto record = [&](std::string name) {
        return [&order, name](HttpResponse) { order.push_back(name); };
    };
    auto a = client.Send(Get("https://h/a"), record("a"));
    auto b = client.Send(Get("https://h/b"), record("b"));
    auto c = client.Send(Get("https://h/c"), record("c"));
    // Answered against the order of sending, c before a, so the result shows which of the two
    // orders Pump follows.
    client.Reply(c, "");
    client.Reply(a, "");
    client.Cancel(b);
    EXPECT_TRUE(client.IsDone(b));
    EXPECT_THROW(client.Reply(b, ""), std::logic_error);
    client.Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a"}));

    // Cancelling an answered request before the Pump also keeps its callback from running.
    auto d = client.Send(Get("https://h/d"), record("d"));
    client.Reply(d, "");
    client.Cancel(d);
    client.Pump();
    // Still the two entries from before: d was answered but cancelled in time.
    EXPECT_EQ(order.size(), 2u);
    EXPECT_TRUE(client.IsDone(12345)) << "unknown ids read as done";
}

TEST(FakeHttpClientTest, FailuresLookLikeTheRealClientsFailures) {
    FakeHttpClient client;
    std::vector<HttpResponse> got;
    auto keep = [&](HttpResponse r) { got.push_back(std::move(r)); };
    // Send returns the id that Reply and Fail need, so the calls can be nested. All three answers
    // then wait for the single Pump below.
    client.Reply(client.Send(Get("https://h/missing"), keep), "not here", 404);
    client.Fail(client.Send(Get("https://h/down"), keep), "Couldn't connect to server");
    client.Reply(client.Send(Get("https://h/moved"), keep), "", 302);
    client.Pump();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_FALSE(got[0].ok());
    EXPECT_EQ(got[0].status, 404);
    EXPECT_EQ(got[0].error, "HTTP 404");
    EXPECT_EQ(got[0].body, "not here");
    EXPECT_FALSE(got[1].ok());
    // A failure without any HTTP answer has status 0, which sets it apart from the 404 above that
    // keeps its status and body.
    EXPECT_EQ(got[1].status, 0);
    EXPECT_TRUE(got[2].ok()) << "below 400 is no failure";
}

TEST(FakeHttpClientTest, RequestsSentFromACallbackAreAnsweredOnALaterPump) {
    FakeHttpClient client;
    int secondCalls = 0;
    // Filled in by the first callback, since the second id does not exist earlier. It still being
    // 0 after the Pump would mean that the callback never ran.
    engine::HttpRequestId second = 0;
    HttpRequest post;
    post.method = HttpMethod::Post;
    post.url = "https://h/next";
    post.form = {{"authToken", "t"}, {"amount", "1.50"}};
    auto first = client.Send(Get("https://h/first"), [&](HttpResponse) {
        second = client.Send(post, [&](HttpResponse) { ++secondCalls; });
        // Answered while the Pump is still running. Delivering it in that same Pump would let a
        // callback that sends and answers again keep one Pump going without end.
        client.Reply(second, "ok");
    });
    client.Reply(first, "");
    client.Pump();
    ASSERT_NE(second, 0u);
    EXPECT_EQ(secondCalls, 0) << "an answer given inside a Pump waits for the next one";
    EXPECT_EQ(client.Last().request.form, post.form);
    EXPECT_EQ(client.Last().url, "https://h/next") << "form fields stay out of the URL";
    client.Pump();
    EXPECT_EQ(secondCalls, 1);
}

TEST(FakeHttpClientTest, BlockingFetchesAnswerFromTheirTable) {
    FakeHttpClient client;
    HttpResponse config;
    config.status = 200;
    config.body = "<poker/>";
    client.SetBlockingAnswer("https://h/files/configs/poker.xml", config);
    auto got = client.FetchBlocking("https://h/files/configs/poker.xml", std::chrono::seconds(5));
    EXPECT_TRUE(got.ok());
    EXPECT_EQ(got.body, "<poker/>");
    // An address without an entry in the table gives a failed response, and the fetch is still
    // recorded, in call order.
    auto missing = client.FetchBlocking("https://h/files/i18n/en.xml", std::chrono::seconds(5));
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(client.BlockingFetches(),
              (std::vector<std::string>{"https://h/files/configs/poker.xml",
                                        "https://h/files/i18n/en.xml"}));
    EXPECT_TRUE(client.Sent().empty()) << "blocking fetches are not frame requests";
}

}  // namespace
