#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "engine/log/SecretMask.h"

namespace {

using engine::SecretMask;

struct MaskCase {
    const char* line;
    const char* masked;
};

void ExpectMasks(const SecretMask& mask, std::span<const MaskCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(mask.Apply(c.line), c.masked);
    }
}

TEST(SecretMaskTest, HidesTheValuesOfFieldsNamedLikeCredentials) {
    const MaskCase cases[] = {
        {"ws://h/sockets?authToken=abc123&x=1", "ws://h/sockets?authToken=***&x=1"},
        {R"({"password":"hunter22","name":"bob"})", R"({"password":"***","name":"bob"})"},
        // JSON text held in a string
        {R"({"userInfo":"{\"authToken\":\"tok-1\",\"id\":5}"})",
         R"({"userInfo":"{\"authToken\":\"***\",\"id\":5}"})"},
        {R"("data":"{\"user\":\"{\\\"gameToken\\\":\\\"g1\\\"}\"}")",
         R"("data":"{\"user\":\"{\\\"gameToken\\\":\\\"***\\\"}\"}")"},
        {R"({"gameToken":"g1","refresh_token":"r1","auth_token":"a1","apiKey":"k1"})",
         R"({"gameToken":"***","refresh_token":"***","auth_token":"***","apiKey":"***"})"},
        {R"({"xref":"r1","xsig":"s1","serverPass":"p1","signature":"s2","clientSecret":"c1"})",
         R"({"xref":"***","xsig":"***","serverPass":"***","signature":"***","clientSecret":"***"})"},
        {"Authorization: Bearer eyJhbGciOi.e30.sig", "Authorization: Bearer ***"},
        {"header Bearer abc.def, more", "header Bearer ***, more"},
        {"x-api-key: abc def", "x-api-key: *** def"},
        // URL-encoded, once and as a whole JSON document
        {"next=%2Fhome%3FauthToken%3Dt0k%2B1%26lang%3Den",
         "next=%2Fhome%3FauthToken%3D***%26lang%3Den"},
        {"q=%7B%22authToken%22%3A%22abc%22%7D", "q=%7B%22authToken%22%3A%22***%22%7D"},
        {"{'authToken': 'abc', 'n': 1}", "{'authToken': '***', 'n': 1}"},
        {R"({"xsig": 123})", R"({"xsig": ***})"},
        {R"({"xsig":123,"n":2})", R"({"xsig":***,"n":2})"},
        {R"({"secret":"a\"b\\","n":1})", R"({"secret":"***","n":1})"},
        {"password = hunter2; next", "password = ***; next"},
        // The fields inside an object or an array are masked one by one.
        {R"({"authData":{"token":"t1","id":5}})", R"({"authData":{"token":"***","id":5}})"},
    };
    ExpectMasks(SecretMask{}, cases);
}

TEST(SecretMaskTest, LeavesOrdinaryTextAsItIs) {
    const char* lines[] = {
        R"({"target":"room_1042","eventType":"BetEvent","data":{"amount":12.50,"round":"FLOP"}})",
        "<color=green>https://h/api/user</color> {}",
        R"({"token":"","n":1})",  // nothing to hide
        "token alone, no value; Bearer",
        "",
    };
    SecretMask mask;
    for (const char* line : lines) EXPECT_EQ(mask.Apply(line), line);
}

TEST(SecretMaskTest, HidesARegisteredSecretInEveryEscaping) {
    SecretMask mask;
    ASSERT_TRUE(mask.Add("s3cr3t/v+l=ue"));
    const MaskCase cases[] = {
        {"a s3cr3t/v+l=ue b", "a *** b"},
        {R"("target":"player_s3cr3t/v+l=ue")", R"("target":"player_***")"},
        {R"(json s3cr3t\/v+l=ue)", "json ***"},
        {R"(twice s3cr3t\\\/v+l=ue)", "twice ***"},
        {R"(unicode \u0073\u0033cr3t\u002Fv+l=ue)", "unicode ***"},
        {"url s3cr3t%2Fv%2Bl%3Due", "url ***"},
        {"lower s3cr3t%2fv%2bl%3due", "lower ***"},
        {"url twice s3cr3t%252Fv%252Bl%253Due", "url twice ***"},
        {"json in url s3cr3t%5C%2Fv%2Bl%3Due", "json in url ***"},
        {R"(escaped escape s3cr3t\u005C/v+l=ue)", "escaped escape ***"},
        {"ss3cr3t/v+l=uee", "s***e"},
        {"two s3cr3t/v+l=ue s3cr3t/v+l=ue", "two *** ***"},
        {"almost s3cr3t/v+l=u", "almost s3cr3t/v+l=u"},
    };
    ExpectMasks(mask, cases);

    mask.Forget("s3cr3t/v+l=ue");
    EXPECT_EQ(mask.Apply("a s3cr3t/v+l=ue"), "a s3cr3t/v+l=ue");
}

TEST(SecretMaskTest, SecretLengthLimits) {
    SecretMask mask;
    EXPECT_FALSE(mask.Add("abc"));
    EXPECT_TRUE(mask.Add("abcd"));
    EXPECT_TRUE(mask.Add(std::string(SecretMask::kMaxSecretBytes, 'x')));
    EXPECT_FALSE(mask.Add(std::string(SecretMask::kMaxSecretBytes + 1, 'y')));
    // Only blanks is no credential: it would hide the spacing of every line.
    EXPECT_FALSE(mask.Add("    "));
    EXPECT_FALSE(mask.Add(" \t\r\n"));
    EXPECT_TRUE(mask.Add("  a "));
    EXPECT_EQ(mask.SecretCount(), 3u);
    EXPECT_EQ(mask.Apply("abc abcd"), "abc ***");
    // A line with no backslash and no "%" still writes a secret's space as "+".
    EXPECT_EQ(mask.Apply("x ++a+ y"), "x *** y");
}

TEST(SecretMaskTest, ALineBuiltAgainstTheMatcherIsHiddenFromWhereItsWorkRanOut) {
    SecretMask mask;
    // Every backslash of the run may escape the next or stand for itself: without a bound,
    // this line would take some 10^16 steps.
    ASSERT_TRUE(mask.Add(std::string(64, '\\') + "x"));
    const std::string line = "head " + std::string(4000, '\\') + "y";
    std::string masked = mask.Apply(line);
    EXPECT_TRUE(masked.starts_with("head ")) << masked.substr(0, 40);
    EXPECT_TRUE(masked.ends_with("***"));
    EXPECT_LT(masked.size(), line.size());
}

TEST(SecretMaskTest, ALineWithoutEscapesThatOutworksTheMatcherIsHiddenAsWell) {
    // No escape in the line, so each secret may only stand in it as it is; but each of the
    // line's bytes starts a long near match of every secret.
    SecretMask mask;
    for (char last : std::string_view("bcdefgh"))
        ASSERT_TRUE(mask.Add(std::string(1000, 'a') + last));
    const std::string line = "head " + std::string(1000, 'a') + "z";
    const std::string masked = mask.Apply(line);
    EXPECT_TRUE(masked.starts_with("head ")) << masked.substr(0, 40);
    EXPECT_TRUE(masked.ends_with("***"));
    EXPECT_LT(masked.size(), line.size());
}

TEST(SecretMaskTest, AMaskNextToTheLinesOwnStarsSpellsNoSecret) {
    SecretMask mask;
    ASSERT_TRUE(mask.Add("*abc"));
    std::string masked = mask.Apply("**abcabc");
    EXPECT_EQ(masked.find("*abc"), std::string::npos) << masked;
}

}  // namespace
