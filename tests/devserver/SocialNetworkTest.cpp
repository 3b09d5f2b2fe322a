// The development social network's checks: what needs the live token, what a photo must be, and
// the account sign-in that only its token passes.
#include <gtest/gtest.h>

#include <string>

#include "tools/devserver/SocialNetwork.h"

namespace {

using devserver::Fields;
using devserver::SocialNetwork;

// The smallest PNG header of a 3 x 2 picture.
std::string Png() {
    // The eight signature bytes come first. The hex escapes end where they should because neither
    // P nor a backslash is a hex digit.
    std::string png = "\x89PNG\r\n\x1a\n";
    // Both strings pass an explicit length because they hold zero bytes: without it, each would
    // end at its first zero and come out empty. The chunk length is 13, then width 3 and height 2
    // as big-endian numbers, which makes 24 bytes with the signature.
    png += std::string("\0\0\0\x0d", 4) + "IHDR" + std::string("\0\0\0\x03\0\0\0\x02", 8);
    return png;
}

// A read login; its token.
std::string SignIn(SocialNetwork& network) {
    const auto answer = network.Handle(
        "/__social/login", {{"kind", "read"}, {"permissions", "public_profile,user_friends"}});
    // The token stands between the first and the second tab: in "a\tbcd\te" the tabs are at 1 and
    // 5, so three characters from 2 are taken. A body without tabs comes back whole, since npos +
    // 1 wraps to 0.
    const std::size_t tab = answer.body.find('\t');
    return answer.body.substr(tab + 1, answer.body.find('\t', tab + 1) - tab - 1);
}

TEST(DevSocialNetworkTest, OnlyTheLiveTokenPostsUploadsAndSignsIn) {
    SocialNetwork network;
    // A true result means the sign-in is refused. An empty token must not match the state before
    // the first login.
    EXPECT_TRUE(network.CheckSignIn({{"token", ""}})) << "no token handed out yet";
    const std::string token = SignIn(network);
    ASSERT_TRUE(token.starts_with("devsocial-")) << token;
    // The photo at the limit below needs this grant. The login presents the read token, which
    // stays the live one afterwards.
    network.Handle("/__social/login", {{"kind", "publish"},
                                       {"permissions", "publish_actions"},
                                       {"access_token", token}});
    struct Case {
        const char* what;
        const char* path;
        Fields fields;
        int status;
    };
    // The cases share one network and run in order, so a refused request must leave the token and
    // its grants usable for the next. The header counts towards the photo's size: one photo is
    // exactly kMaxPhotoBytes long, the other 24 bytes longer.
    const Case cases[] = {
        {"a post without the token", "/__social/feed", {{"name", "x"}}, 401},
        {"a post with another token", "/__social/feed", {{"access_token", "devsocial-x"}}, 401},
        {"a post", "/__social/feed", {{"access_token", token}, {"name", "x"}}, 200},
        {"a photo that is no PNG", "/__social/photos",
         {{"access_token", token}, {"image", "GIF89a"}, {"filename", "a.png"}}, 400},
        {"a photo past the limit", "/__social/photos",
         {{"access_token", token},
          {"image", Png() + std::string(SocialNetwork::kMaxPhotoBytes, 'x')},
          {"filename", "a.png"}},
         413},
        {"a photo at the limit", "/__social/photos",
         {{"access_token", token},
          {"image", Png() + std::string(SocialNetwork::kMaxPhotoBytes - Png().size(), 'x')},
          {"filename", "a.png"}},
         200},
        {"the permissions without the token", "/__social/permissions", {}, 401},
        {"a publish login without the token", "/__social/login",
         {{"kind", "publish"}, {"permissions", "publish_actions"}}, 401},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(network.Handle(c.path, c.fields).status, c.status);
    }
    // The refused requests above, the publish login without a token among them, have not ended the
    // session.
    EXPECT_FALSE(network.CheckSignIn({{"token", token}}));
    EXPECT_TRUE(network.CheckSignIn({{"token", "devsocial-x"}}));

    // Signed out, the token opens nothing any more.
    network.Handle("/__social/logout", {{"access_token", token}});
    EXPECT_EQ(network.Handle("/__social/feed", {{"access_token", token}}).status, 401);
    EXPECT_TRUE(network.CheckSignIn({{"token", token}}));
}

TEST(DevSocialNetworkTest, APhotoWaitsForTheGrantedPermission) {
    SocialNetwork network;
    devserver::Request control;
    control.method = "POST";
    ASSERT_EQ(network.Control("/__control/social", control, {{"publish", "decline"}}).status, 200);
    // An unknown value is refused and leaves "decline" in force, as the permission list below
    // shows.
    EXPECT_EQ(network.Control("/__control/social", control, {{"publish", "maybe"}}).status, 400);
    const std::string token = SignIn(network);
    const Fields photo = {{"access_token", token}, {"image", Png()}, {"filename", "s.png"}};
    // The token is live, so the answer is 403 for the missing permission, not the 401 of an
    // unknown token.
    EXPECT_EQ(network.Handle("/__social/photos", photo).status, 403) << "never asked for";
    network.Handle("/__social/login", {{"kind", "publish"},
                                       {"permissions", "publish_actions"},
                                       {"access_token", token}});
    EXPECT_EQ(network.Handle("/__social/permissions", {{"access_token", token}}).body,
              "public_profile\tgranted\nuser_friends\tgranted\npublish_actions\tdeclined\n");
    EXPECT_EQ(network.Handle("/__social/photos", photo).status, 403) << "declined";

    // The changed setting is followed by a new publish login, which asks again and replaces the
    // declined answer.
    ASSERT_EQ(network.Control("/__control/social", control, {{"publish", "grant"}}).status, 200);
    network.Handle("/__social/login", {{"kind", "publish"},
                                       {"permissions", "publish_actions"},
                                       {"access_token", token}});
    EXPECT_EQ(network.Handle("/__social/photos", photo).status, 200);
    control.method = "GET";
    const std::string log = network.Control("/__control/social/log", control, {}).body;
    // The size 3x2 matches the width and height in the header from Png(). A search is enough here,
    // as the log may hold other lines.
    EXPECT_NE(log.find("photo\ts.png\t3x2\t-\n"), std::string::npos) << log;
}

}  // namespace
