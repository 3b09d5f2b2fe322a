// The social posts against a network double: a post waits for the network to start, and the
// screenshot is uploaded once the player has let the game publish for him.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "core/Provider.h"
#include "economy/FacebookPost.h"
#include "economy/ShareButton.h"
#include "engine/prefs/Prefs.h"
#include "engine/object/World.h"
#include "engine/platform/SocialNetwork.h"
#include "engine/render/Picture.h"
#include "support/LogCapture.h"
#include "ui/PopupViewManager.h"

namespace {

using engine::platform::FakeSocialNetwork;
using engine::platform::SocialLoginResult;
using engine::platform::SocialPermission;

class ScreenshotPostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto fake = std::make_unique<FakeSocialNetwork>();
        // Ownership goes to Social below, so the plain pointer is taken first. The tests use it to
        // set the answers and read what was sent.
        network = fake.get();
        network->initialised = true;
        engine::platform::Social::Set(std::move(fake));
        auto& object = world.CreateObject("Provider");
        posts = &object.AddComponent<FacebookPost>();
        popups = &world.CreateObject("PopupViewManager").AddComponent<PopupViewManager>();
    }
    // Social is global and outlives the test, so the double has to be removed or the next test
    // would find it.
    void TearDown() override { engine::platform::Social::Set(nullptr); }

    // A capture of 4 x 2 pixels, one colour.
    static std::shared_ptr<const engine::ui::Pixels> Capture() {
        auto pixels = std::make_shared<engine::ui::Pixels>();
        pixels->width = 4;
        pixels->height = 2;
        // Four bytes for each of the 4 * 2 pixels make 32. The loop then sets the first and last
        // byte of each group, giving red 200 and full opacity.
        pixels->rgba.assign(4 * 2 * 4, 0);
        for (std::size_t i = 0; i < pixels->rgba.size(); i += 4) {
            pixels->rgba[i] = 200;
            pixels->rgba[i + 3] = 255;
        }
        return pixels;
    }

    // Popups are recorded by type name as they open, so this stays true until a test clears the
    // list.
    bool Told() const {
        return std::count(popups->openedType.begin(), popups->openedType.end(), "ViewMessage") > 0;
    }

    testsupport::LogCapture log;
    engine::World world;
    FakeSocialNetwork* network = nullptr;
    FacebookPost* posts = nullptr;
    PopupViewManager* popups = nullptr;
};

TEST_F(ScreenshotPostTest, TheUploadWaitsForThePublishPermission) {
    // publishStatus is what the permission becomes after the publish login, and publishLogins is
    // how many such logins are expected. told means that a message popup opened.
    struct Case {
        const char* what;
        std::vector<SocialPermission> permissions;
        std::string permissionError;
        SocialLoginResult publishLogin;
        std::string publishStatus;
        std::string message;
        int publishLogins;
        bool uploaded;
        bool told;
    };
    // A permission that is granted skips the login; one that is missing or declined leads to one
    // login. A cancelled login ends silently, a failed or declined one tells the player. The
    // cancelled and failed rows have the status "granted", so an upload there would mean that the
    // login's own result was ignored. If the permissions cannot be read, no login is tried.
    const Case cases[] = {
        {"granted", {{"public_profile", "granted"}, {"publish_actions", "granted"}}, "", {}, "",
         "Look at this", 0, true, false},
        {"granted, no message", {{"publish_actions", "granted"}}, "", {}, "", "", 0, true, false},
        {"not asked yet, then granted", {{"public_profile", "granted"}}, "", {}, "granted", "hi",
         1, true, false},
        {"declined, then granted", {{"publish_actions", "declined"}}, "", {}, "granted", "hi", 1,
         true, false},
        {"declined, and declined again", {{"publish_actions", "declined"}}, "", {}, "declined",
         "hi", 1, false, true},
        {"the publish login cancelled", {}, "", {.cancelled = true, .error = ""}, "granted", "hi",
         1, false, false},
        {"the publish login failed", {}, "", {.cancelled = false, .error = "offline"}, "granted",
         "hi", 1, false, true},
        {"the permissions not read", {}, "expired token", {}, "granted", "hi", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        network->permissions = {.error = c.permissionError, .data = c.permissions};
        network->publishLoginResult = c.publishLogin;
        network->publishStatus = c.publishStatus;
        // The double and the popup manager are shared by all cases, so what they recorded has to
        // be cleared for the counts to belong to this case.
        network->publishPermissions.clear();
        network->photos.clear();
        popups->openedType.clear();
        const auto capture = Capture();
        posts->screenshotTexture = capture;
        posts->inputMessage = c.message;

        posts->PostScreenshot();

        // The double answers within the call, so the whole chain from permission to login to
        // upload has already run here, with no frame in between.
        EXPECT_EQ(network->publishPermissions.size(), static_cast<std::size_t>(c.publishLogins));
        if (c.publishLogins > 0) {
            EXPECT_EQ(network->publishPermissions[0], std::vector<std::string>{"publish_actions"});
        }
        ASSERT_EQ(network->photos.size(), c.uploaded ? 1u : 0u);
        EXPECT_EQ(Told(), c.told);
        // Keeping the same capture, compared by pointer, lets the player try again without a new
        // screenshot.
        if (!c.uploaded) {
            // The capture and the message stay for a later try.
            EXPECT_EQ(posts->screenshotTexture, capture);
            EXPECT_EQ(posts->inputMessage, c.message);
            continue;
        }
        const auto& photo = network->photos[0];
        EXPECT_EQ(photo.fileName, "Screenshot.png");
        EXPECT_EQ(photo.message, c.message);
        // The decoder wants unsigned bytes. The span only views the photo's data, so the photo has
        // to stay in place until decoding is done.
        const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(photo.png.data()),
                                     photo.png.size());
        const auto decoded = engine::render::DecodePicture(bytes);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, 4);
        EXPECT_EQ(decoded->height, 2);
        // PNG loses nothing, so the red value has to come back as exactly 200.
        EXPECT_EQ(decoded->rgba[0], 200);
        // After an upload both are cleared, so the same picture and text cannot go out again.
        EXPECT_FALSE(posts->screenshotTexture);
        EXPECT_EQ(posts->inputMessage, "");
    }
    EXPECT_TRUE(log.Contains("Error PermissionCallback Response:\nexpired token"));
}

TEST_F(ScreenshotPostTest, ALongMessageIsCutAndNoCaptureAsksNothing) {
    network->permissions.data = {{"publish_actions", "granted"}};
    // With no capture the call ends before the permissions are read, even though they would allow
    // the upload.
    posts->PostScreenshot();
    EXPECT_EQ(network->permissionReads, 0);

    posts->screenshotTexture = Capture();
    // Two-byte characters: the cut falls between two of them.
    std::string message;
    // The loop adds one character more than fits. With a limit of 10, for example, i runs over 0,
    // 2, 4, 6, 8 and 10, giving 6 characters and 12 bytes, of which 10 bytes or 5 whole characters
    // remain.
    for (std::size_t i = 0; i <= FacebookPost::kMaxInputMessageBytes; i += 2) message += "é";
    posts->inputMessage = message;
    posts->PostScreenshot();
    ASSERT_EQ(network->photos.size(), 1u);
    EXPECT_EQ(network->photos[0].message.size(), FacebookPost::kMaxInputMessageBytes);
    EXPECT_EQ(network->photos[0].message, message.substr(0, FacebookPost::kMaxInputMessageBytes));
}

TEST_F(ScreenshotPostTest, APostOrAnUploadWaitsForTheNetworkToStart) {
    network->initialised = false;
    network->permissions.data = {{"publish_actions", "granted"}};
    posts->screenshotTexture = Capture();
    posts->PostScreenshot();
    // One call does both: it starts the network and, once that has succeeded, carries on with the
    // upload without being called again.
    EXPECT_EQ(network->initCalls, 1);
    EXPECT_EQ(network->photos.size(), 1u) << "the upload follows the start";

    // The double is set back to not started, so the post has to start it anew; the start count
    // runs on through the test.
    network->initialised = false;
    posts->PostFbMessage({.to = "fb-1", .link = "", .name = "Hi", .caption = "", .description = "",
                          .picture = ""});
    EXPECT_EQ(network->initCalls, 2);
    ASSERT_EQ(network->shared.size(), 1u) << "the post follows the start";
    EXPECT_EQ(network->shared[0].name, "Hi");

    // A network that does not start: nothing is shared, and nothing loops.
    network->initialisesOnInit = false;
    network->initialised = false;
    posts->PostFbMessage({.to = "fb-1", .link = "", .name = "Again", .caption = "",
                          .description = "", .picture = ""});
    EXPECT_EQ(network->initCalls, 3);
    EXPECT_EQ(network->shared.size(), 1u);
    // The post is kept and not dropped, and the single extra start above shows that a failure does
    // not lead to another try by itself.
    ASSERT_EQ(posts->pendingPosts.size(), 1u);
    EXPECT_EQ(posts->pendingPosts.front().name, "Again");
}

// Posts made while the network is starting wait for that one start, and each is shared once, in
// order; one kept by a start that failed follows the next start.
TEST_F(ScreenshotPostTest, EveryPostMadeBeforeTheNetworkStartsIsSharedOnce) {
    const auto post = [](const char* name) {
        return engine::platform::SocialShare{.to = "fb-1", .link = "", .name = name,
                                             .caption = "", .description = "", .picture = ""};
    };
    const auto names = [this] {
        std::vector<std::string> out;
        for (const auto& shared : network->shared) out.push_back(shared.name);
        return out;
    };
    network->initialised = false;
    // Starts now stay open until FinishInits is called, which leaves room to make a second post
    // while the first start is still running.
    network->holdsInit = true;
    posts->PostFbMessage(post("First"));
    posts->PostFbMessage(post("Second"));
    EXPECT_EQ(network->initCalls, 1) << "one start serves both posts";
    EXPECT_TRUE(network->shared.empty());

    network->FinishInits();
    // Both posts follow the one start in the order they were made, and the emptied list means that
    // a later start cannot share them again.
    EXPECT_EQ(names(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_TRUE(posts->pendingPosts.empty());

    // A start that fails keeps the post; the next start shares it with the new one.
    network->initialised = false;
    network->initialisesOnInit = false;
    posts->PostFbMessage(post("Third"));
    // This start ends in failure, so "Third" remains waiting and the number of shared posts stays
    // at two.
    network->FinishInits();
    EXPECT_EQ(names().size(), 2u);
    network->initialisesOnInit = true;
    // The new post causes the next start, and the waiting one goes first: "Third" before "Fourth".
    posts->PostFbMessage(post("Fourth"));
    network->FinishInits();
    EXPECT_EQ(network->initCalls, 3);
    EXPECT_EQ(names(), (std::vector<std::string>{"First", "Second", "Third", "Fourth"}));
    EXPECT_TRUE(posts->pendingPosts.empty());
}

// A player not signed in with the social network is offered the sign-in instead of a post.
TEST_F(ScreenshotPostTest, AGuestsShareOpensTheConnectPopupAndPostsNothing) {
    // The process id keeps test runs at the same time from sharing a settings file, and the
    // removal below clears one left by an earlier run.
    const auto settings = std::filesystem::temp_directory_path() /
                          ("share-guest-" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(settings);
    engine::Prefs::Get().Open(settings);
    engine::Prefs::Get().SetInt("LoginType", 0);
    // Permission and capture are both in place, so the login type is the one thing left that can
    // hold the upload back.
    network->permissions.data = {{"publish_actions", "granted"}};
    posts->screenshotTexture = Capture();
    auto& share = world.CreateObject("Share").AddComponent<FbPostButton>();
    share.key = FbPost::capture_screen;

    share.Click();

    EXPECT_EQ(popups->openedType, std::vector<std::string>{"ConnectToFacebookPopup"});
    EXPECT_TRUE(network->photos.empty());
    EXPECT_EQ(network->permissionReads, 0);
    // The settings object is global, so its values are cleared along with the file; otherwise the
    // login type would reach later tests.
    engine::Prefs::Get().DeleteAll();
    std::filesystem::remove(settings);
}

// A message typed for an upload the player did not allow is not sent with a later capture whose
// field he left empty.
TEST_F(ScreenshotPostTest, AnEmptyFieldUploadsTheCaptureWithNoMessage) {
    const auto settings = std::filesystem::temp_directory_path() /
                          ("share-social-" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(settings);
    engine::Prefs::Get().Open(settings);
    engine::Prefs::Get().SetInt("LoginType", 1);
    Provider::Wiring wiring;
    // The button gets the fixture's own component instead of a new one, so the capture set on
    // posts is the one it uploads.
    wiring.addFacebookPost = [this](engine::GameObject&) { return posts; };
    Provider::SetWiring(std::move(wiring));
    world.CreateObject("Locator").AddComponent<Provider>();
    auto& share = world.CreateObject("Share").AddComponent<FbPostButton>();
    share.key = FbPost::capture_screen;
    auto& field = world.CreateObject("Message").AddComponent<engine::ui::InputField>();
    share.inputField = &field;

    // The first share is refused on purpose: a refused upload keeps its message, which leaves
    // "Look at this" waiting in the component.
    network->permissions.data = {{"publish_actions", "declined"}};
    network->publishStatus = "declined";
    posts->screenshotTexture = Capture();
    field.SetText("Look at this");
    share.Click();
    ASSERT_TRUE(network->photos.empty());

    network->permissions.data = {{"publish_actions", "granted"}};
    posts->screenshotTexture = Capture();
    // The empty field has to replace the kept message. If an empty text were skipped as nothing to
    // set, the old one would go out with this capture.
    field.SetText("");
    share.Click();
    ASSERT_EQ(network->photos.size(), 1u);
    EXPECT_EQ(network->photos[0].message, "");
    // The wiring is global and its function holds this fixture, so it must be replaced before the
    // fixture is gone.
    Provider::SetWiring({});
    engine::Prefs::Get().DeleteAll();
    std::filesystem::remove(settings);
}

}  // namespace
