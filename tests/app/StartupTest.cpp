/*
 * Starts the client's scenes in a world stepped by hand and checks what start-up leaves behind:
 * stored push state, the managers on the Provider object, singletons that outlive a reload, and
 * the loaders and popups of the main scene. Scene 0 is the splash, which asks for the main scene
 * "StartGame"; most tests go straight to that one as scene 1. LoadSceneNow takes effect at once,
 * while LoadScene needs a frame to run. Preferences and the push service are process-wide, so the
 * fixture sets both before any scene loads. Tests that open popups use the derived fixture, which
 * also sets up the client's assets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "ClientAssets.h"
#include "ClientScenes.h"
#include "application/ApplicationManager.h"
#include "core/AntiSpamManager.h"
#include "core/AudioManager.h"
#include "core/Helper.h"
#include "core/Provider.h"
#include "core/SceneMarkers.h"
#include "core/config/ConfigurationData.h"
#include "economy/FacebookPost.h"
#include "economy/InAppManager.h"
#include "engine/http/FakeHttpClient.h"
#include "engine/platform/PushMessaging.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "net/ConnectionManager.h"
#include "net/NetServices.h"
#include "core/config/ServerAddresses.h"
#include "net/SocketIOManager.h"
#include "support/LogCapture.h"
#include "ui/DataLoadManager.h"
#include "ui/ErrorHandler.h"
#include "ui/IInAppStore.h"
#include "ui/PopupViewManager.h"
#include "ui/ResourcesLoader.h"
#include "ui/TableInterfaces.h"
#include "ui/table/DealerChat.h"
#include "ui/popups/PicturePopups.h"
#include "ui/screens/StartScreenUserData.h"

namespace fs = std::filesystem;
using engine::platform::FakePushMessaging;
using engine::platform::Platform;

namespace {

// The order of the members matters: world is declared last and so destroyed first, while the
// addresses and the log capture its objects may use are still alive. The push pointer does not own
// the fake and is valid only until TearDown.
class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The file carries the test's name, so tests run side by side do not share preferences.
        // One left by an aborted run is removed before opening, or a first start would look like a
        // later one.
        settings = fs::temp_directory_path() /
                   (std::string("startup-") +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        fs::remove(settings);
        engine::Prefs::Get().Open(settings);
        auto fake = std::make_unique<FakePushMessaging>();
        // The plain pointer is taken before ownership moves to Platform; afterwards it is the
        // tests' only way to deliver tokens and messages.
        push = fake.get();
        Platform::SetPush(std::move(fake));
        // Both calls come before any scene load: the scenes must be registered to be loaded by
        // index, and Provider needs its wiring when it awakes. Tests may still change the
        // addresses until they load a scene.
        InstallProviderWiring(addresses);
        RegisterClientScenes(world, DefaultAssetsFolder());
    }
    void TearDown() override {
        // The push service is process-wide, so the fake is taken out here rather than left for the
        // next test.
        Platform::SetPush(nullptr);
        fs::remove(settings);
    }
    fs::path settings;
    FakePushMessaging* push = nullptr;
    testsupport::LogCapture log;
    ServerAddresses addresses;
    engine::World world;
};

TEST_F(StartupTest, FirstStartRegistersForPushAndLoadsTheMainSceneOneFrameLater) {
    world.LoadSceneNow(0);
    EXPECT_EQ(engine::Prefs::Get().GetInt("FirebaseInit"), 1);
    EXPECT_EQ(push->TokenReceived.Count(), 1u);
    // Two frames are needed: after the first, scene 0 is still active; during the second the
    // requested load is carried out.
    world.RunFrames(1);
    EXPECT_EQ(world.ActiveSceneIndex(), 0) << "the load is asked for at the end of the first frame";
    world.RunFrames(1);
    EXPECT_EQ(world.ActiveSceneName(), "StartGame");
    ASSERT_NE(Provider::Instance(), nullptr);
    // The splash scene has been replaced by now, so the handler must not depend on an object of
    // that scene.
    push->DeliverToken("device-token-1");
    EXPECT_EQ(engine::Prefs::Get().GetString("FirebaseToken"), "device-token-1")
        << "a token arriving after the splash scene has gone is still stored";
    push->DeliverMessage({"news-sender", "hi"});
    EXPECT_TRUE(log.Contains("Received a new message from: news-sender"));
}

TEST_F(StartupTest, LaterStartWithAStoredTokenSubscribesNothing) {
    // The token has to be stored before the load, because the splash scene decides then whether to
    // subscribe. With one present it neither subscribes nor writes FirebaseInit.
    engine::Prefs::Get().SetString("FirebaseToken", "stored");
    world.LoadSceneNow(0);
    EXPECT_EQ(push->TokenReceived.Count(), 0u);
    EXPECT_FALSE(engine::Prefs::Get().HasKey("FirebaseInit"));
}

TEST_F(StartupTest, ProviderAddsTheManagersInOrderAndStartsTheApplication) {
    world.LoadSceneNow(1);
    Provider* provider = Provider::Instance();
    ASSERT_NE(provider, nullptr);
    const auto& components = provider->gameObject().components();
    std::vector<std::string> order;
    for (const auto& c : components) order.push_back(engine::TypeNameOf(*c));
    // ApplicationManager is already on the object; the nine entries after Provider are those it
    // adds. The comparison is exact, so adding a manager or moving one means changing this list as
    // well.
    EXPECT_EQ(order, (std::vector<std::string>{"ApplicationManager", "Provider", "PlayerHolder",
                                               "DirectoryHolder", "ConfigurationData",
                                               "ResourcesLoader", "ConnectionManager",
                                               "SocketIOManager", "AntiSpamManager",
                                               "InAppManager", "FacebookPost"}));
    // These two are missing from the component list above, so they are reached through Provider
    // alone and cannot be compared with a GetComponent result.
    EXPECT_NE(provider->EventManager(), nullptr);
    EXPECT_NE(provider->Helper(), nullptr);
    EXPECT_EQ(provider->ApplicationManager(), provider->GetComponent<ApplicationManager>());
    EXPECT_EQ(provider->ConnectionManager(), provider->GetComponent<ConnectionManager>());
    EXPECT_EQ(provider->AntiSpamManager(), provider->GetComponent<AntiSpamManager>());
    EXPECT_EQ(provider->ResourcesLoader(), provider->GetComponent<ResourcesLoader>());
    // The application started: the login road is under way and listens to the connection.
    EXPECT_EQ(provider->ApplicationManager()->state, ApplicationState::Login);
    EXPECT_EQ(provider->ConnectionManager()->ReloginRequested.Count(), 1u);
    EXPECT_EQ(world.clock().TargetFrameRate(), 60);
    EXPECT_EQ(world.clock().VSyncCount(), 0);
}

TEST_F(StartupTest, ProviderWithoutApplicationManagerLogsAndStillSetsTheFrameRate) {
    // No scene is loaded: Provider awakes on a bare object inside AddComponent, so the log line
    // and the managers can be checked without running a frame.
    Provider& lonely = world.CreateObject("lonely").AddComponent<Provider>();
    EXPECT_TRUE(log.Contains("ApplicationManager not found"));
    // The managers exist, but no application listens to them.
    ASSERT_NE(lonely.ConnectionManager(), nullptr);
    // The counterpart of the previous test, where ApplicationManager had made this count 1.
    EXPECT_EQ(lonely.ConnectionManager()->ReloginRequested.Count(), 0u);
    EXPECT_EQ(lonely.ConnectionManager()->LeaveRoomEvent.Count(), 0u);
    EXPECT_EQ(world.clock().TargetFrameRate(), 60);
}

// An empty type of its own, so that only the look-up of Singleton is tested and no scene of the
// client can bring an instance along.
class Holder : public Singleton<Holder> {};

TEST_F(StartupTest, ALookUpFindsTheInstanceOrSaysOnceThatThereIsNone) {
    testsupport::LogCapture log;
    std::vector<std::string> places;  // of the lines that say so
    const int sink = engine::Log::AddSink(
        [&](engine::LogLevel, const std::string& place, const std::string& line) {
            // The text holds the type's readable name with its namespace, so renaming Holder or
            // moving it out of the unnamed namespace means changing this string too; otherwise
            // nothing matches and the counts stay 0.
            if (line.find("There is no (anonymous namespace).Holder among the loaded objects") !=
                std::string::npos)
                places.push_back(place);
        });
    EXPECT_EQ(Holder::Instance(), nullptr);
    EXPECT_EQ(Holder::Instance(), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<Holder>().size(), 0u) << "nothing is made on the spot";
    const auto told = [&] { return places.size(); };
    EXPECT_EQ(told(), 1u) << "once until there is one: " << log.All();
    // EXPECT does not stop the test, so the element is read only if there is one.
    if (!places.empty()) {
        EXPECT_NE(places[0].find("StartupTest"), std::string::npos)
            << "the caller's place, not the look-up's: " << places[0];
    }

    Holder& first = world.CreateObject("scene").AddComponent<Holder>();
    EXPECT_EQ(Holder::Instance(), &first);
    Holder& second = world.CreateObject("later").AddComponent<Holder>();
    EXPECT_EQ(Holder::Instance(), &second) << "the one that awoke last";
    world.DestroyImmediate(second.gameObject());
    EXPECT_EQ(Holder::Instance(), &first) << "a destroyed instance gives way to one in the scene";
    world.DestroyImmediate(first.gameObject());
    EXPECT_EQ(Holder::Instance(), nullptr);
    // The first two misses gave one line between them. Finding an instance in the meantime made
    // the look-up ready to report again, so the miss after the last destruction adds the second.
    EXPECT_EQ(told(), 2u) << "told again once the instance has gone";
    // The sink holds a reference to the local places, so it must be removed before the test
    // returns. For that reason the checks above are EXPECTs: a failing ASSERT would return early
    // and leave the sink installed.
    engine::Log::RemoveSink(sink);
}

TEST_F(StartupTest, SecondDontDestroyManagerDestroysItselfAndTheFirstKeepsItsRoom) {
    world.LoadSceneNow(1);
    auto scenes = world.FindObjectsOfType<DontDestroyManager>();
    ASSERT_EQ(scenes.size(), 1u) << "the main scene brings one";
    // Marks this instance, so that the checks below can tell the survivor from a fresh one, whose
    // roomId would differ.
    scenes[0]->roomId = "room-7";
    world.RunFrames(1);
    world.LoadScene("StartGame");
    // The load is only requested above; this frame carries it out. The reloaded scene brings its
    // own manager again, which has to give way.
    world.RunFrames(1);
    EXPECT_EQ(world.FindObjectsOfType<DontDestroyManager>().size(), 1u)
        << "a reload keeps the one that survived";
    auto& second = world.CreateObject("DontDestroyManager").AddComponent<DontDestroyManager>();
    // The newcomer removes itself during the next frame, after which the plain reference must not
    // be used. The Ref turns false instead, which is what the test checks.
    engine::Ref<DontDestroyManager> secondRef(&second);
    world.RunFrames(1);
    EXPECT_FALSE(secondRef);
    auto survivors = world.FindObjectsOfType<DontDestroyManager>();
    ASSERT_EQ(survivors.size(), 1u);
    EXPECT_EQ(survivors[0]->roomId, "room-7");
    EXPECT_EQ(DontDestroyManager::Instance(), survivors[0]);
}

TEST_F(StartupTest, FakeResetSurvivesSceneLoads) {
    world.LoadSceneNow(1);
    auto& marker = world.CreateObject("FakeReset").AddComponent<FakeReset>();
    marker.serverId = 3;
    world.RunFrames(1);
    world.LoadScene("StartGame");
    world.RunFrames(1);
    // Looked up again after the load instead of reusing marker; the value 3 shows that it is the
    // same object and not a new one with default values.
    auto* found = world.FindObjectOfType<FakeReset>();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->serverId, 3);
}

}  // namespace

namespace {

// For tests that need the popups and loaders built from the client's assets. The base SetUp runs
// first, so preferences, push and scenes are in place when the assets are set up.
class StartupWithLayoutsTest : public StartupTest {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        SetUpClientAssets(DefaultAssetsFolder());
    }
};

TEST_F(StartupWithLayoutsTest, AServerRebootRightAfterStartUpShowsDisconnect) {
    world.LoadSceneNow(1);
    // A first start hides the loader for the login screen; a sign-in shows it again.
    Provider::Instance()->ApplicationManager()->SendLoader(true);
    world.RunFrames(1);
    // Raised through the event manager, as the connection is not involved; the popup is looked for
    // one frame later.
    Provider::Instance()->EventManager()->SendOnServerReboot();
    world.RunFrames(1);
    PopupViewManager* popups = world.FindObjectOfType<PopupViewManager>();
    ASSERT_NE(popups, nullptr) << "the popup manager is part of the main scene";
    ASSERT_NE(popups->GetOpenedPopup(), nullptr);
    engine::GameObject& disconnect = *popups->GetOpenedPopup();
    EXPECT_EQ(disconnect.name(), "Disconnect");
    EXPECT_TRUE(disconnect.activeInHierarchy());

    // The full-screen loader is still up: the popup must be drawn over it.
    engine::GameObject* loader = world.Find("Loader");
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->activeInHierarchy());
    ASSERT_NE(disconnect.GetComponent<engine::ui::Canvas>(), nullptr);
    // A canvas with the higher order is drawn later, hence on top. The order must be strictly
    // greater, since equal values would not settle which one covers the other.
    EXPECT_GT(disconnect.GetComponent<engine::ui::Canvas>()->sortingOrder,
              loader->GetComponent<engine::ui::Canvas>()->sortingOrder);
}

TEST_F(StartupWithLayoutsTest, APromotionForTheShopAsksTheMainScenesStoreToInitialise) {
    world.LoadSceneNow(1);
    world.RunFrames(1);
    // Looked up by its interface; the cast below confirms that this is the InAppManager held by
    // Provider and not a second store.
    IInAppStore* store = world.FindObjectOfType<IInAppStore>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(dynamic_cast<InAppManager*>(store), Provider::Instance()->InAppManager());
    EXPECT_FALSE(store->IsInitialized()) << "the desktop has no app store";

    // Made by hand so that its openBeforeInitInApp flag can be read after the promotion has been
    // opened.
    auto& startScreen = world.CreateObject("StartScreen").AddComponent<StartScreenUserData>();
    auto& promotion = world.CreateObject("SpecialOffer").AddComponent<SpecialPopup>();
    // Maps the action text to a window. InitMessage passes the same text, "action/buy_chips", so
    // OpenPopup takes the BuyChips way; the table must be filled before both calls.
    promotion.actions = {{"action/buy_chips", WindowType::BuyChips}};
    promotion.InitMessage(WindowState::Null, {"offer.png", "action/buy_chips"});
    promotion.OpenPopup();
    EXPECT_TRUE(log.Contains("the store did not initialise: Purchases are not available on this "
                             "computer"));
    // The desktop store fails at once: the shop is not left waiting for it.
    EXPECT_FALSE(startScreen.openBeforeInitInApp);
    ASSERT_NE(PopupViewManager::Instance(), nullptr);
    // The failure ends in a message popup, and the list holds nothing else: the shop was not
    // opened.
    EXPECT_EQ(PopupViewManager::Instance()->openedType, std::vector<std::string>{"ViewMessage"});
    EXPECT_FALSE(log.Contains("no app store to initialise"));
}

TEST_F(StartupWithLayoutsTest, TheMainScenesConfigurationLoadReadsTheFeedTextsAndTheSuffixes) {
    // Set before the scene loads and used again as the key of the first canned answer, so the
    // request and the answer agree.
    addresses.config = "https://files.test/files/configs/poker.xml";
    engine::FakeHttpClient http;
    // Registers a successful answer for one exact URL; a request for a different address gets none
    // of these bodies.
    auto answer = [&](const std::string& url, const std::string& body) {
        engine::HttpResponse response;
        response.status = 200;
        response.body = body;
        http.SetBlockingAnswer(url, response);
    };
    // The path of the i18n entry is only a folder: the file name "en.xml" is added to it, giving
    // the URL answered next.
    answer(addresses.config,
           R"(<config><urls><url type="i18n" path="https://cdn.test/lang/"/></urls>)"
           R"(<money postfixes="/K/M/B"/></config>)");
    // The two kinds of element go to different owners: feed entries to the feed table of
    // FacebookPost, word entries to the conversion table of ApplicationManager.
    answer("https://cdn.test/lang/en.xml",
           R"(<texts><feed key="feed-welcome-name">Welcome [user]</feed>)"
           R"(<word key="number-m">million</word></texts>)");

    world.LoadSceneNow(1);
    // The scene brings its own client, so the fake can replace it only after the load, and must do
    // so before InitData sends the first request.
    world.FindObjectOfType<DataLoadManager>()->httpClient = &http;
    std::vector<RequestStatus> reported;
    ConfigurationData::Instance()->InitData([&](RequestStatus s) { reported.push_back(s); });

    // No frame is run in between: with blocking answers both files are read inside InitData, which
    // reports Done exactly once.
    EXPECT_EQ(reported, std::vector<RequestStatus>{RequestStatus::Done});
    Provider* provider = Provider::Instance();
    EXPECT_EQ(provider->FacebookPost()->feedDataList,
              (FacebookPost::TextTable{{"feed-welcome-name", "Welcome [user]"}}));
    EXPECT_EQ(provider->ApplicationManager()->convertDataList,
              (std::unordered_map<std::string, std::string>{{"number-m", "million"}}));
    // Splitting "/K/M/B" at the slashes gives an empty first part, kept as a single space, so the
    // index equals the number of thousands taken out: 2000000 is 2 after two divisions by 1000,
    // and entry 2 is "M".
    EXPECT_EQ(provider->Helper()->convertDataKeys, (std::vector<std::string>{" ", "K", "M", "B"}));
    EXPECT_EQ(provider->Helper()->ConvertMoney("2000000", MoneyDisplayMode::MODE_SHORT, 0), "2M")
        << "the shipped client shortens amounts";
}

TEST_F(StartupWithLayoutsTest, TheMainSceneShowsTheFullScreenLoaderUntilItIsHidden) {
    // A stored guest login makes the main scene sign in by itself. Without it a first start would
    // hide the loader to show the login screen.
    engine::Prefs::Get().SetInt("LoginType", ApplicationManager::kLoginGuest);
    world.LoadSceneNow(1);
    engine::GameObject* loader = world.Find("Loader");
    ASSERT_NE(loader, nullptr) << "Init shows the full-screen loader while the road runs";
    auto* application = Provider::Instance()->ApplicationManager();
    application->SendLoader(false);
    EXPECT_FALSE(loader->activeInHierarchy());
    application->SendLoader(true);
    EXPECT_TRUE(loader->activeInHierarchy());
    // The small loader is shown while the full-screen one is still up, so the single LoaderHandler
    // call below has both to hide.
    application->SendSimpleLoader(true, "Joining the table");
    engine::GameObject* small = world.Find("SimpleLoader");
    ASSERT_NE(small, nullptr);
    application->LoaderHandler(false);
    EXPECT_FALSE(small->activeInHierarchy()) << "hiding the full-screen loader hides the small one";
    EXPECT_FALSE(loader->activeInHierarchy());
}

}  // namespace

namespace {

// Uses the base fixture, so these managers must come with the scene itself and not with the client
// assets.
TEST_F(StartupTest, TheMainSceneCarriesItsManagers) {
    world.LoadSceneNow(1);
    auto* audio = world.FindObjectOfType<AudioManager>();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(AudioManager::Instance(), audio) << "the scene's manager is the singleton";
    EXPECT_TRUE(audio->sfx);
    auto* pictures = world.FindObjectOfType<DataLoadManager>();
    ASSERT_NE(pictures, nullptr);
    // The scene wires this client in; tests that need canned answers replace it after the load.
    EXPECT_NE(pictures->httpClient, nullptr);
    EXPECT_TRUE(pictures->openConnectionError);
    EXPECT_NE(ErrorHandler::Instance(), nullptr);
    EXPECT_EQ(world.FindObjectsOfType<NetServices>().size(), 1u)
        << "the managers share one pair of network clients";
}

}  // namespace

namespace {

TEST_F(StartupWithLayoutsTest, TheMainScenesPopupManagerOwnsTheHiddenChatPanels) {
    world.LoadSceneNow(1);
    world.RunFrames(1);
    PopupViewManager* popups = world.FindObjectOfType<PopupViewManager>();
    ASSERT_NE(popups, nullptr);
    ASSERT_TRUE(popups->dealerChat);
    ASSERT_TRUE(popups->playerChat);
    EXPECT_FALSE(popups->dealerChat->isActive()) << "hidden until the table opens it";
    EXPECT_FALSE(popups->playerChat->isActive());
    // Sent while the panel is hidden: the dealer chat must collect lines even when inactive, or
    // messages from before its opening would be lost.
    Provider::Instance()->EventManager()->SendChatMsg(ChatData("New hand", TextColor::yellow));
    EXPECT_EQ(popups->dealerChat->chatText().size(), 1u);
}

}  // namespace
