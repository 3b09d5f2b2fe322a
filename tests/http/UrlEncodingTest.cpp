/*
 * Checks the URL helpers against tables of inputs and expected strings: escaping one value,
 * joining fields, building a request's full URL, stripping a URL for the log and finding a
 * response header. The field and URL cases contain the escapes that the first test pins down, so a
 * change to the escaping shows in several tests at once. Each test builds its own data and shares
 * no state.
 */
#include <gtest/gtest.h>

#include "engine/http/UrlEncoding.h"

namespace {

using engine::HttpFields;
using engine::HttpRequest;

TEST(UrlEncodingTest, EscapesEverythingButUnreservedCharacters) {
    struct Case {
        std::string text, escaped;
    };
    // Escaping works byte by byte: the euro sign is three bytes in UTF-8 and gives %E2%82%AC. The
    // length 8 keeps the zero byte and what follows it, where a plain literal would end at the
    // zero.
    const Case cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"a+b", "a%2Bb"},
        {"&=?#/%", "%26%3D%3F%23%2F%25"},
        {"list[]", "list%5B%5D"},
        {"J\xC3\xBCrgen \xE2\x82\xAC", "J%C3%BCrgen%20%E2%82%AC"},
        {std::string("nul\0byte", 8), "nul%00byte"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::UrlEscape(c.text), c.escaped) << c.text;
}

TEST(UrlEncodingTest, FieldsKeepTheirOrderAndRepeatedNames) {
    HttpFields fields = {{"authToken", "t+1"}, {"list[]", "1"}, {"list[]", "2"}, {"empty", ""}};
    EXPECT_EQ(engine::EncodeFields(fields), "authToken=t%2B1&list%5B%5D=1&list%5B%5D=2&empty=");
    EXPECT_EQ(engine::EncodeFields({}), "");
}

TEST(UrlEncodingTest, QueryFieldsAreAppendedToTheUrl) {
    struct Case {
        std::string url;
        HttpFields query;
        std::string expected;
    };
    // The joint depends on how the URL ends: "?" without a query, "&" after one, nothing after a
    // trailing "?" or "&". The fields go in before the fragment.
    const Case cases[] = {
        {"https://h/p", {}, "https://h/p"},
        {"https://h/p?", {}, "https://h/p?"},
        {"https://h/p", {{"a", "1"}, {"b", "x y"}}, "https://h/p?a=1&b=x%20y"},
        {"https://h/p?", {{"a", "1"}}, "https://h/p?a=1"},
        {"https://h/p?k=v", {{"a", "1"}}, "https://h/p?k=v&a=1"},
        {"https://h/p?k=v&", {{"a", "1"}}, "https://h/p?k=v&a=1"},
        {"https://h/p#top", {{"a", "1"}}, "https://h/p?a=1#top"},
    };
    for (const auto& c : cases) {
        HttpRequest request;
        request.url = c.url;
        request.query = c.query;
        EXPECT_EQ(engine::RequestUrl(request), c.expected) << c.url;
    }
}

TEST(UrlEncodingTest, LoggedUrlsCarryNoQueryFragmentOrUserInfo) {
    struct Case {
        std::string url, logged;
    };
    // The port stays, while the user and password before the "@" go.
    const Case cases[] = {
        {"https://h:8080/lobby/login", "https://h:8080/lobby/login"},
        {"https://h/a?authToken=secret&x=1", "https://h/a"},
        {"wss://h/sockets?authToken=secret#frag", "wss://h/sockets"},
        {"https://user:pass@h/p?q", "https://h/p"},
        {"https://h?authToken=secret", "https://h"},
        {"/relative/path?x=1", "/relative/path"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::UrlForLog(c.url), c.logged) << c.url;
}

TEST(UrlEncodingTest, ResponseHeadersAreFoundWhateverTheirCase) {
    engine::HttpResponse response;
    response.headers = {
        {"Content-Type", "image/png"}, {"location", "/a.gif"}, {"Location", "/b.gif"}};
    EXPECT_EQ(response.Header("content-type"), "image/png");
    EXPECT_EQ(response.Header("LOCATION"), "/a.gif") << "the first of that name";
    EXPECT_FALSE(response.Header("Content-Length").has_value());
}

}  // namespace
