/*
 * Checks how DataLoadManager::LoadPhoto puts a downloaded picture into an object, and which
 * picture addresses are allowed. Most tests start the task on a Screen component, run a frame
 * until the fake client holds the request, answer it by id and run further frames so that the hook
 * pumps the reply. They then look at the sprite's name, the callback count, the object's name and
 * its children, which together tell a loaded picture from a fallback or an untouched one. The last
 * test runs the same path over real HTTP.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/config/ConfigurationData.h"
#include "engine/http/CurlHttpClient.h"
#include "engine/http/FakeHttpClient.h"
#include "engine/object/World.h"
#include "engine/ui/BuiltinTypes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "support/DevServer.h"
#include "support/HangGuard.h"
#include "support/LogCapture.h"
#include "ui/DataLoadManager.h"
#include "ui/PictureAddress.h"

namespace {

using engine::ui::Image;
using engine::ui::Sprite;
using engine::ui::SpritePtr;
using engine::ui::SpriteRenderer;

constexpr const char* kUrl = "https://pics.test/avatars/guest.png";

// The path is taken from POKER_SOURCE_DIR, or from the working directory when that is not set. A
// file that cannot be opened gives an empty string rather than an error, so a wrong directory
// shows up later as a picture that fails to load.
std::string ReadFile(const std::string& relative) {
    const char* source = std::getenv("POKER_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/" + relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One opaque white pixel, four bytes for a width and height of 1. Tests tell it from a downloaded
// picture by its name and by a width that is not above 1.
SpritePtr Plain(const std::string& name) {
    auto pixels = std::make_shared<engine::ui::Pixels>();
    pixels->width = pixels->height = 1;
    pixels->rgba = {255, 255, 255, 255};
    return Sprite::FromPixels(name, pixels);
}

// The screen object whose task runs the download.
class Screen : public engine::Component {};

// A picture on a canvas, the loader with its spinner, and the HTTP client pumped at the frame's
// input stage.
class PhotoLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        loader = &world.CreateObject("Managers").AddComponent<DataLoadManager>();
        loader->httpClient = &http;
        // The built-in types are registered before the spinner's layout, which names
        // SpriteRenderer, is parsed and instantiated.
        engine::ui::RegisterBuiltinTypes();
        std::string error;
        auto spinner = engine::ui::LayoutDocument::Parse(
            R"({"name": "ImageLoader", "components": [{"type": "SpriteRenderer"}]})", "spinner",
            error);
        ASSERT_TRUE(spinner) << error;
        loader->imageLoader = engine::ui::Instantiate(world, spinner);
        // An answer given to the fake client reaches the task only when a frame runs this hook.
        world.AddFrameHook(engine::FrameStage::Input, [this] { http.Pump(); });

        engine::GameObject& canvas = world.CreateObject("Canvas");
        // An unusual order, so that a spinner showing 7 must have taken it from the canvas above
        // the picture.
        canvas.AddComponent<engine::ui::Canvas>().sortingOrder = 7;
        photo = &world.CreateObject("Photo", &canvas);
        // Despite its wording, this tag is what gets the picture a spinner; an object tagged
        // otherwise is loaded without one.
        photo->SetTag("WithoutLoading");
        image = &photo->AddComponent<Image>();
        image->sprite = Plain("old");
        screen = &world.CreateObject("Screen").AddComponent<Screen>();
    }

    // The task belongs to the screen, not to the picture or the loader, so destroying the screen
    // ends it. Each callback adds one to actions, which lets tests tell no call from one or
    // several.
    void Start(const std::string& url, SpritePtr localPic = {}) {
        screen->StartCoroutine(loader->LoadPhoto(
            url, photo, [this] { ++actions; }, std::move(localPic)));
    }
    // Runs frames until the download has asked for its picture; returns the request's id.
    engine::HttpRequestId Requested() {
        world.RunFrames(1);
        EXPECT_EQ(http.Pending().size(), 1u);
        // A fatal assertion cannot be used in a function that returns a value, so an empty list is
        // handled here: the result is 0 and front() is not called on nothing.
        return http.Pending().empty() ? 0 : http.Pending().front();
    }
    // Statuses from 400 up also get an error text, such as "HTTP 404". Two frames run after the
    // answer, so callers can check the finished state at once. The default header claims a PNG
    // whatever the body holds.
    void Answer(engine::HttpRequestId id, std::string body, long status = 200,
                engine::HttpFields headers = {{"Content-Type", "image/png"}}) {
        engine::HttpResponse response;
        response.status = status;
        response.body = std::move(body);
        response.headers = std::move(headers);
        if (status >= 400) response.error = "HTTP " + std::to_string(status);
        http.Answer(id, std::move(response));
        world.RunFrames(2);
    }
    std::size_t Children() const { return photo->children().size(); }
    bool HasSpinner() const { return photo->FindChild("ImageLoader") != nullptr; }

    testsupport::LogCapture log;
    engine::FakeHttpClient http;  // outlives the world, whose tasks may hold requests
    engine::World world;
    DataLoadManager* loader = nullptr;
    engine::GameObject* photo = nullptr;
    Image* image = nullptr;
    Screen* screen = nullptr;
    int actions = 0;
};

// Success removes all the picture's children, the badge as well as the spinner, names the sprite
// after its address and appends "isInit" to the object's name.
TEST_F(PhotoLoadTest, ADownloadedPictureReplacesTheSpriteAndClearsThePicturesChildren) {
    world.CreateObject("Badge", photo);
    Start(kUrl);
    const auto id = Requested();
    EXPECT_EQ(http.Last().url, kUrl);
    ASSERT_TRUE(HasSpinner());
    EXPECT_EQ(photo->FindChild("ImageLoader")->GetComponent<SpriteRenderer>()->sortingOrder, 7);
    EXPECT_EQ(Children(), 2u);  // the badge and the spinner

    Answer(id, ReadFile("tools/devserver/data/files/avatars/guest.png"));
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->name(), kUrl);
    ASSERT_TRUE(image->sprite->pixels());
    EXPECT_GT(image->sprite->pixels()->width, 1);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(photo->name(), "PhotoisInit");
    EXPECT_EQ(Children(), 0u);
}

// Both kinds of failure end alike: the local picture is shown if there is one, otherwise the old
// sprite stays, and the callback still runs once. The object's name stays "Photo", so the suffix
// marks loaded pictures only. The cases with an HTML body keep the PNG header, so it is the bytes
// that fail to decode.
TEST_F(PhotoLoadTest, AFailedDownloadShowsTheLocalPictureWhenThereIsOne) {
    struct Case {
        const char* name;
        std::string body;
        long status;
        bool withLocalPic;
        const char* sprite;
    };
    const Case cases[] = {
        {"not found, fallback", "", 404, true, "fallback"},
        {"not found, none", "", 404, false, "old"},
        {"not a picture, fallback", "<html>hello</html>", 200, true, "fallback"},
        {"not a picture, none", "<html>hello</html>", 200, false, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one picture, so the sprite and the count are put back before each.
        image->sprite = Plain("old");
        actions = 0;
        Start(kUrl, c.withLocalPic ? Plain("fallback") : nullptr);
        Answer(Requested(), c.body, c.status);
        EXPECT_EQ(image->sprite->name(), c.sprite);
        EXPECT_EQ(actions, 1);
        EXPECT_EQ(photo->name(), "Photo");
        EXPECT_EQ(Children(), 0u);  // the spinner went
        EXPECT_TRUE(log.Contains("!!! [DataLoadManager][LoadPhoto] Load photo error! "));
    }
}

TEST_F(PhotoLoadTest, APictureReplyIsTakenUpToThePictureLimit) {
    std::string picture = ReadFile("tools/devserver/data/files/avatars/guest.png");
    // Makes sure that the resize below lengthens the file; a larger picture would be cut short and
    // fail for another reason.
    ASSERT_LT(picture.size(), engine::kMaxPictureReplyBytes);
    picture.resize(engine::kMaxPictureReplyBytes, '\0');  // bytes after the picture's end
    Start(kUrl, Plain("fallback"));
    Answer(Requested(), picture);
    EXPECT_EQ(image->sprite->name(), kUrl);

    // One byte past the limit, 4194305 in all, turns the same picture into a failed load.
    picture.push_back('\0');
    Start(kUrl, Plain("fallback"));
    Answer(Requested(), picture);
    EXPECT_EQ(image->sprite->name(), "fallback");
    EXPECT_TRUE(log.Contains("Load photo error! the reply is longer than 4194304 bytes"))
        << log.All();
}

TEST(PictureAddressTest, HttpsFromAnyHostOrEitherSchemeFromAConfiguredPictureHost) {
    config::Urls urls;
    urls.urls = {{"i18n", "http://texts.test/i18n/"},
                 {"gifts", "https://pics.test/gifts/"},
                 {"clubs", "http://Club.Test:8080/clubs/"}};
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://anywhere.test/a.png", true},
        {"HTTPS://anywhere.test/a.png", true},
        {"http://pics.test/avatars/a.png", true},
        {"http://PICS.test:81/a.png", true},
        {"http://club.test/badge.png", true},
        {"http://other.test/a.png", false},
        {"http://texts.test/a.png", false},  // a host of texts, not of pictures
        {"http://pics.test.other.test/a.png", false},
        {"http://pics.test@other.test/a.png", false},
        {"http://other.test\\@pics.test/a.png", false},
        {"file:///etc/passwd", false},
        {"ftp://pics.test/a.png", false},
        {"https:///a.png", false},
        {"pics.test/a.png", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(IsAllowedPictureAddress(c.url, &urls), c.allowed);
    }
    // Without a configuration the list of hosts is null, which leaves HTTPS usable and refuses all
    // plain HTTP.
    EXPECT_TRUE(IsAllowedPictureAddress("https://pics.test/a.png", nullptr));
    EXPECT_FALSE(IsAllowedPictureAddress("http://pics.test/a.png", nullptr))
        << "before the configuration has come, plain HTTP has no host";
}

// The address is judged before anything is sent, so the client sees no request, yet the caller
// gets its callback as after any failed download.
TEST_F(PhotoLoadTest, APictureFromAnAddressThatIsNotAllowedShowsTheFallbackWithoutARequest) {
    Start("http://other.test/avatars/a.png", Plain("fallback"));
    world.RunFrames(2);
    EXPECT_TRUE(http.Sent().empty());
    EXPECT_EQ(image->sprite->name(), "fallback");
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(HasSpinner());
    EXPECT_TRUE(
        log.Contains("Load photo error! the address http://other.test/avatars/a.png is "
                     "neither HTTPS nor on a picture host of the configuration"))
        << log.All();
}

// The first address is allowed and the body is a good picture, so the final address alone causes
// the refusal. Checking only the requested address would let this picture through.
TEST_F(PhotoLoadTest, APictureRedirectedToAnAddressThatIsNotAllowedShowsTheFallback) {
    Start(kUrl, Plain("fallback"));
    const auto id = Requested();
    engine::HttpResponse response;
    response.status = 200;
    response.body = ReadFile("tools/devserver/data/files/avatars/guest.png");
    response.headers = {{"Content-Type", "image/png"}};
    response.effectiveUrl = "http://other.test/a.png";
    http.Answer(id, std::move(response));
    world.RunFrames(2);
    EXPECT_EQ(image->sprite->name(), "fallback");
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(log.Contains("Load photo error! redirected to http://other.test/a.png"))
        << log.All();
}

// An empty address differs from a failed download: the callback never runs, so a caller must not
// wait for it. The spinner is still there after the first frame and goes in the second.
TEST_F(PhotoLoadTest, AnEmptyAddressLogsAndRemovesTheSpinnerWithoutCallingBack) {
    Start("");
    world.RunFrames(1);
    EXPECT_TRUE(log.Contains("Empty url for load Image!"));
    EXPECT_TRUE(HasSpinner());
    world.RunFrames(1);
    EXPECT_FALSE(HasSpinner());
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(http.Sent().empty());
}

// The query after the extension does not hide it: animated.gif?size=2 is still taken for a GIF.
// The callback runs although the sprite stays as it was.
TEST_F(PhotoLoadTest, AGifAddressCallsBackAtOnceAndFetchesNothing) {
    Start("https://pics.test/animated.gif?size=2");
    world.RunFrames(1);
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(http.Sent().empty());
    EXPECT_EQ(image->sprite->name(), "old");
}

// The GIF is recognised by the Location header of a reply with status 200. Apart from the sprite,
// the result is that of a success: the callback, the suffix and the cleared children.
TEST_F(PhotoLoadTest, ARedirectToAGifKeepsTheSpriteButCountsAsLoaded) {
    world.CreateObject("Badge", photo);
    Start(kUrl);
    Answer(Requested(), "GIF89a", 200, {{"Location", "https://pics.test/moved/a.gif"}});
    EXPECT_EQ(image->sprite->name(), "old");
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(photo->name(), "PhotoisInit");
    EXPECT_EQ(Children(), 0u);
}

// Nothing merges or cancels downloads for the same picture. Each one that finishes appends its own
// suffix, so "Photo" becomes "PhotoisInit" and then "PhotoisInitisInit".
TEST_F(PhotoLoadTest, TwoDownloadsIntoOnePictureBothMarkIt) {
    const std::string png = ReadFile("tools/devserver/data/files/avatars/guest.png");
    Start(kUrl);
    Start(kUrl);
    world.RunFrames(1);
    ASSERT_EQ(http.Pending().size(), 2u);
    // Both ids are read before the first answer, which may change the pending list.
    const auto first = http.Pending()[0], second = http.Pending()[1];
    Answer(first, png);
    Answer(second, png);
    EXPECT_EQ(photo->name(), "PhotoisInitisInit");
    EXPECT_EQ(actions, 2);
}

// Replies that arrive together are spread over frames, so that decoding does not pile up in one.
// The three expected counts fit ten pictures only with a limit of 4, giving 4, 4 and 2; a change
// to the limit means choosing another kPictures or another expected list.
TEST_F(PhotoLoadTest, PicturesThatComeAtOnceDecodeAFewAFrame) {
    const std::string png = ReadFile("tools/devserver/data/files/avatars/guest.png");
    constexpr int kPictures = 10;
    for (int i = 0; i < kPictures; ++i) Start(kUrl);
    world.RunFrames(1);
    const std::vector<engine::HttpRequestId> pending = http.Pending();
    ASSERT_EQ(pending.size(), static_cast<std::size_t>(kPictures));
    for (engine::HttpRequestId id : pending) {
        engine::HttpResponse response;
        response.status = 200;
        response.body = png;
        response.headers = {{"Content-Type", "image/png"}};
        http.Answer(id, std::move(response));
    }
    std::vector<int> decodedPerFrame;
    // At most ten frames are run, so a task that never finishes fails the comparison instead of
    // looping forever.
    for (int frame = 0; frame < kPictures && actions < kPictures; ++frame) {
        const int before = actions;
        world.RunFrames(1);
        // Frames in which nothing finished are not recorded, so the test does not depend on how
        // many pass before the first decode.
        if (actions > before) decodedPerFrame.push_back(actions - before);
    }
    EXPECT_EQ(decodedPerFrame, (std::vector<int>{kMostPictureDecodesPerFrame,
                                                 kMostPictureDecodesPerFrame,
                                                 kPictures - 2 * kMostPictureDecodesPerFrame}));
}

TEST_F(PhotoLoadTest, APictureWithoutTheTagGetsNoSpinner) {
    photo->SetTag("Untagged");
    Start(kUrl);
    Requested();
    EXPECT_FALSE(HasSpinner());
}

// With no sprite to replace, the download is dropped with a log line naming the object. The
// callback does not run, but the children are still cleared, spinner and badge alike.
TEST_F(PhotoLoadTest, APictureWithoutASpriteIsLeftAloneWithoutCallingBack) {
    image->sprite = nullptr;
    world.CreateObject("Badge", photo);
    Start(kUrl);
    Answer(Requested(), ReadFile("tools/devserver/data/files/avatars/guest.png"));
    EXPECT_TRUE(log.Contains("sprite.CurrentSprite == null:Photo"));
    EXPECT_EQ(image->sprite, nullptr);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(Children(), 0u);
}

// Start alone sends nothing; the task has to find its picture still there before it makes the
// request. Here the picture is gone by then, so there is neither a request nor a callback.
TEST_F(PhotoLoadTest, APictureDestroyedBeforeTheFrameEndsEndsTheTaskSilently) {
    Start(kUrl);
    world.Destroy(*photo);
    world.RunFrames(2);
    EXPECT_TRUE(http.Sent().empty());
    EXPECT_EQ(actions, 0);
}

TEST_F(PhotoLoadTest, DestroyingTheCallerCancelsTheDownload) {
    Start(kUrl);
    const auto id = Requested();
    // Destroyed at once rather than through a frame, so the checks below see the cancellation
    // itself: the request counts as done and nothing is left pending.
    world.DestroyImmediate(screen->gameObject());
    EXPECT_TRUE(http.IsDone(id));
    EXPECT_TRUE(http.Pending().empty());
    EXPECT_EQ(actions, 0);
}

// The locator's object, and with it the HTTP client, can go before the task that downloads.
TEST_F(PhotoLoadTest, ATaskEndingAfterItsClientLeavesTheEndedClientAlone) {
    // The client is freed while the task still has a request in it, and the task ends afterwards.
    // Cancelling that request must notice that the client has gone instead of calling into freed
    // memory.
    auto shortLived = std::make_unique<engine::FakeHttpClient>();
    loader->httpClient = shortLived.get();
    Start(kUrl);
    world.RunFrames(1);
    ASSERT_EQ(shortLived->Pending().size(), 1u);
    shortLived.reset();
    world.DestroyImmediate(screen->gameObject());
    EXPECT_EQ(actions, 0);
}

// The two downloads fail with different messages. The one under way finds that its client has
// ended and shows the fallback; the later one finds no client set, although nobody cleared the
// loader's httpClient. Both still call back.
TEST_F(PhotoLoadTest, AClientThatEndsDuringADownloadFailsItAndLaterDownloads) {
    auto shortLived = std::make_unique<engine::FakeHttpClient>();
    loader->httpClient = shortLived.get();
    Start(kUrl, Plain("fallback"));
    world.RunFrames(1);
    ASSERT_EQ(shortLived->Pending().size(), 1u);
    shortLived.reset();
    world.RunFrames(1);
    EXPECT_EQ(image->sprite->name(), "fallback");
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(log.Contains("Load photo error! the HTTP client has ended"));

    Start(kUrl);
    world.RunFrames(1);
    EXPECT_EQ(actions, 2);
    EXPECT_TRUE(log.Contains("Load photo error! no HTTP client is set"));
}

// The fixture's own manager has a spinner, so the message can only come from this second one, and
// it comes when a frame runs.
TEST_F(PhotoLoadTest, WithoutASpinnerMakerTheManagerSaysSoWhenItStarts) {
    world.CreateObject("Other").AddComponent<DataLoadManager>();
    world.RunFrames(1);
    EXPECT_TRUE(log.Contains("imageLoader is not assigned!!!"));
}

TEST(PhotoLoadDevServer, DownloadsAPictureOverHttp) {
    testsupport::DevServer server;
    testsupport::LogCapture log;
    engine::CurlHttpClient http;
    engine::World world;
    auto& loader = world.CreateObject("Managers").AddComponent<DataLoadManager>();
    loader.httpClient = &http;
    // Pictures over plain HTTP come from the configuration's picture hosts only.
    auto configuration = std::make_shared<config::PokerConfiguration>();
    // Only the host of the gifts address matters here: the picture itself lies under
    // /files/avatars/ and is allowed because the same server delivers it.
    configuration->urls = std::make_shared<const config::Urls>(
        config::Urls{{{"gifts", server.Url("/files/gifts/")}}});
    // The configuration is placed on the loader's own object and set before the download starts,
    // since the address is checked against it.
    loader.gameObject().AddComponent<ConfigurationData>().pokerConfiguration = configuration;
    world.AddFrameHook(engine::FrameStage::Input, [&] { http.Pump(); });
    engine::GameObject& photo = world.CreateObject("Photo");
    // A SpriteRenderer instead of the Image used by the fixture, so both kinds of target are
    // covered. The object has no spinner tag, and this loader is given no spinner.
    auto& renderer = photo.AddComponent<SpriteRenderer>();
    renderer.sprite = Plain("old");
    auto& screen = world.CreateObject("Screen").AddComponent<Screen>();

    bool loaded = false;
    const std::string url = server.Url("/files/avatars/guest.png");
    screen.StartCoroutine(loader.LoadPhoto(url, &photo, [&] { loaded = true; }));
    const auto guard = std::chrono::steady_clock::now() + testsupport::kHangGuard;
    // The loop ends on the callback or at the guard time, so a stuck download fails the assertion
    // below instead of hanging. Each round waits up to 20 ms for network activity, which keeps it
    // from spinning through empty frames.
    while (!loaded && std::chrono::steady_clock::now() < guard) {
        world.RunFrames(1);
        http.WaitForActivity(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(loaded);
    EXPECT_EQ(renderer.sprite->name(), url);
    EXPECT_GT(renderer.sprite->pixels()->width, 1);
    EXPECT_EQ(photo.name(), "PhotoisInit");
}

}  // namespace
