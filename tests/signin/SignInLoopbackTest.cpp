// The guest's whole sign-in over loopback HTTP and WebSocket against development servers: the
// account sign-in, the user data, the game-server login (walking the configured servers when
// one fails) and the realtime channel opened with the issued game token. The credential store
// is the real keyring of the session.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestLog.h"
#include "core/Provider.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/http/CurlHttpClient.h"
#include "engine/object/World.h"
#include "engine/platform/DeviceId.h"
#include "engine/secrets/Installation.h"
#include "engine/secrets/SecretServiceStore.h"
#include "net/ConnectionManager.h"
#include "net/ConstantData.h"
#include "net/NetServices.h"
#include "net/RecordingPopups.h"
#include "net/SocketIOManager.h"
#include "support/ControlHooks.h"
#include "support/DevServer.h"
#include "support/FrameWait.h"
#include "support/NetWiring.h"
#include "support/SilentListener.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The credentials of the development server's guest (its data folder).
const char* const kFixtureSecrets[] = {"dev-account-token-1001", "dev-game-password-1001",
                                       "dev-xref-1001", "dev-xsig-1001"};

// The addresses ("http://127.0.0.1:<port>") of the servers that a test made hang.
std::vector<std::string>& HangingServers() {
    static std::vector<std::string> servers;
    return servers;
}

// The real HTTP client with a short transfer time-out for the servers made to hang, so that
// such a server fails within the test instead of after the client's usual half minute; every
// other request keeps the usual time-out, however slowly a loaded machine answers it.
class ShortTimeoutHttp final : public engine::HttpClient {
  public:
    static constexpr auto kTimeout = 1500ms;
    engine::HttpRequestId Send(engine::HttpRequest request,
                               engine::HttpCallback callback) override {
        for (const std::string& server : HangingServers())
            if (request.url.rfind(server + "/", 0) == 0) request.totalTimeout = kTimeout;
        return inner_.Send(std::move(request), std::move(callback));
    }
    void Cancel(engine::HttpRequestId id) override { inner_.Cancel(id); }
    bool IsDone(engine::HttpRequestId id) const override { return inner_.IsDone(id); }
    void Pump() override { inner_.Pump(); }
    engine::HttpResponse FetchBlocking(const std::string& url,
                                       std::chrono::milliseconds timeout) override {
        return inner_.FetchBlocking(url, timeout);
    }

  private:
    engine::CurlHttpClient inner_;
};

class SignInLoopbackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* secret : kFixtureSecrets) signintest::RecordSecret(secret);
        engine::Secrets::Set(engine::Secrets::OpenDefault());
        ASSERT_NE(dynamic_cast<engine::SecretServiceStore*>(&engine::Secrets::Get()), nullptr)
            << "the keyring of the session is not in use";
        engine::Secrets::Get().DeleteAll();
        addresses.account = accounts.BaseUrl();
        addresses.game = "http://127.0.0.1:1";
        addresses.gameScheme = "http://";
        Provider::SetWiring(testsupport::NetWiring(popups, addresses, &Services));
        provider = &world.CreateObject("Provider").AddComponent<Provider>();
        connection = provider->ConnectionManager();
        webSocket = &Services(provider->gameObject()).WebSocket();
        // The login road's order, as the application controller drives it.
        connection->LoginEvent.Add([this](RequestStatus status) {
            if (status == RequestStatus::Done) connection->GetUserData();
        });
        connection->GetUserDataEvent.Add([this](RequestStatus status) {
            if (status == RequestStatus::Done) connection->Login_Socket();
        });
    }
    void TearDown() override {
        HangingServers().clear();
        Provider::SetWiring({});
        engine::Secrets::Get().DeleteAll();
        engine::Secrets::Set(nullptr);
    }

    static NetServices& Services(engine::GameObject& object) {
        if (auto* present = object.GetComponentInChildren<NetServices>(true)) return *present;
        return object.world()
            .CreateObject("NetServices", &object)
            .AddComponent<NetServices>(std::make_unique<ShortTimeoutHttp>(),
                                       engine::ws::MakeWebSocketClient());
    }

    // The configured game servers, each active with one port, ids from 1 in list order.
    void ConfigureGameServers(const std::vector<int>& ports) {
        auto configuration = std::make_shared<config::PokerConfiguration>();
        auto list = std::make_shared<config::Servers>();
        for (std::size_t i = 0; i < ports.size(); ++i) {
            config::Servers::Server server;
            server.id = static_cast<int>(i) + 1;
            server.name = "Server " + std::to_string(i + 1);
            server.active = 1;
            server.host = "127.0.0.1";
            server.sports = std::to_string(ports[i]);
            list->servers.push_back(server);
        }
        configuration->servers = list;
        ConfigurationData::Instance()->pokerConfiguration = configuration;
    }

    static void Fault(const testsupport::DevServer& server, const std::string& mode) {
        if (mode == "hang") HangingServers().push_back(server.BaseUrl());
        auto reply = testsupport::AskHook(server.Port(), "POST",
                                          "/__control/fault?path=/lobby/login&mode=" + mode);
        ASSERT_EQ(reply.status, 200) << reply.body;
    }

    // A port on the loopback where nothing listens.
    static int RefusingPort() {
        testsupport::SilentListener listener;
        const int port = listener.Port();
        listener.Close();
        return port;
    }

    // Runs frames until the condition holds; false only when the hang guard ends the wait.
    bool RunUntil(const std::function<bool()>& condition) {
        return testsupport::RunFramesUntil(world, condition);
    }

    bool ChannelOpen() const { return webSocket->State() == engine::ws::WebSocketState::Open; }

    // Signs the guest in as the login road does; true once the realtime channel is open.
    bool SignInAsGuest() {
        const std::string& uid = engine::platform::DeviceId::Get();
        signintest::RecordSecret(uid);
        connection->CasinoAuthorization("", uid, 2);
        const bool opened = RunUntil([this] {
            return ChannelOpen() ||
                   (!connection->blockViewConnectionError && !popups.opened.empty() &&
                    popups.opened.back() == "ConnectionError");
        });
        if (auto& poker = DirectoryHolder::Instance()->pokerUser)
            signintest::RecordSecret(poker->authToken);
        return opened && ChannelOpen();
    }

    // Every file below the folder whose text holds `text`.
    static std::vector<fs::path> FilesHolding(const fs::path& folder, const std::string& text) {
        std::vector<fs::path> found;
        std::error_code error;
        if (!fs::exists(folder, error)) return found;
        for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::string content(std::istreambuf_iterator<char>(in), {});
            if (content.find(text) != std::string::npos) found.push_back(entry.path());
        }
        return found;
    }

    testsupport::DevServer accounts;
    nettest::RecordingPopups popups;
    ServerAddresses addresses;
    engine::World world;
    Provider* provider = nullptr;
    ConnectionManager* connection = nullptr;
    engine::ws::WebSocketClient* webSocket = nullptr;
};

TEST_F(SignInLoopbackTest, AGuestIsSignedInAndTheChannelOpensWithTheIssuedToken) {
    testsupport::DevServer game;
    ConfigureGameServers({game.Port()});
    using Clock = std::chrono::steady_clock;
    Clock::time_point signedIn, userData;
    connection->LoginEvent.Add([&](RequestStatus) { signedIn = Clock::now(); });
    connection->GetUserDataEvent.Add([&](RequestStatus) { userData = Clock::now(); });
    const auto start = Clock::now();
    ASSERT_TRUE(SignInAsGuest()) << "popups: " << popups.opened.size();
    const auto opened = Clock::now();
    auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    std::printf(
        "[ SPEED    ] guest sign-in to channel open on loopback: %.1f ms (sign-in %.1f, "
        "user data %.1f, game login and channel %.1f)\n",
        ms(opened - start), ms(signedIn - start), ms(userData - signedIn), ms(opened - userData));

    const DirectoryHolder& directory = *DirectoryHolder::Instance();
    EXPECT_EQ(directory.user->userId, 1001);
    ASSERT_TRUE(directory.userData);
    EXPECT_EQ(directory.userData->country, "US");
    EXPECT_EQ(addresses.game, "http://127.0.0.1:" + std::to_string(game.Port()));
    EXPECT_EQ(directory.pokerUser->userId, 5001);
    EXPECT_FALSE(directory.pokerUser->authToken.empty());
    EXPECT_TRUE(RunUntil([&] { return !connection->blockViewConnectionError; }))
        << "the open channel clears the flag";
    EXPECT_TRUE(popups.Popups().empty());

    // The account token is in the keyring, read back through another connection to this
    // install's items, and in no file of the configuration or data folders.
    auto keyring = engine::SecretServiceStore::Connect(engine::CurrentInstallation());
    ASSERT_TRUE(keyring);
    EXPECT_EQ(keyring->ReadOr("gameToken"), "dev-account-token-1001");
    EXPECT_EQ(keyring->ReadOr("XREF"), "dev-xref-1001");
    EXPECT_EQ(keyring->ReadOr("XSIG"), "dev-xsig-1001");
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
        const char* path = std::getenv(folder);
        ASSERT_TRUE(path) << folder;
        EXPECT_EQ(FilesHolding(path, "dev-account-token-1001"), std::vector<fs::path>{}) << folder;
    }
}

TEST_F(SignInLoopbackTest, TheWalkPassesARefusedAHangingAndAGarbledServer) {
    testsupport::DevServer hanging, garbled, game;
    Fault(hanging, "hang");
    Fault(garbled, "garbage");
    ConfigureGameServers({RefusingPort(), hanging.Port(), garbled.Port(), game.Port()});
    ASSERT_TRUE(SignInAsGuest());
    EXPECT_EQ(addresses.game, "http://127.0.0.1:" + std::to_string(game.Port()));
    EXPECT_EQ(connection->FailOver().position.host, 1) << "a successful login resets the position";
    EXPECT_TRUE(popups.Popups().empty());
}

TEST_F(SignInLoopbackTest, WhenEveryServerFailsTheWalkEndsOnConnectionError) {
    testsupport::DevServer garbled;
    Fault(garbled, "garbage");
    ConfigureGameServers({RefusingPort(), garbled.Port()});
    EXPECT_FALSE(SignInAsGuest());
    EXPECT_FALSE(connection->blockViewConnectionError);
    EXPECT_EQ(popups.Popups().back(), "ConnectionError");
    EXPECT_FALSE(webSocket->State() == engine::ws::WebSocketState::Open);
}

TEST_F(SignInLoopbackTest, ARejectedAccountSignsInOnceMoreThenStopsOnTheLoginScreen) {
    testsupport::DevServer game;
    ConfigureGameServers({game.Port()});
    int relogins = 0;
    connection->ReloginRequested.Add([&] {
        ++relogins;
        connection->CasinoAuthorization("", engine::platform::DeviceId::Get(), 2);
    });
    auto reply = testsupport::AskHook(
        accounts.Port(), "POST", "/__control/answer?path=/api/v1/auth/guest&fixture=auth/rejected");
    ASSERT_EQ(reply.status, 200) << reply.body;
    connection->CasinoAuthorization("", engine::platform::DeviceId::Get(), 2);
    ASSERT_TRUE(RunUntil([&] {
        return std::find(popups.opened.begin(), popups.opened.end(), "LoginScreen") !=
               popups.opened.end();
    }));
    EXPECT_EQ(relogins, 1);
    EXPECT_FALSE(engine::Secrets::Get().Has("gameToken"));

    // Answered again, the next sign-in from the login screen goes through.
    testsupport::AskHook(accounts.Port(), "POST", "/__control/answer?path=/api/v1/auth/guest");
    ASSERT_TRUE(SignInAsGuest());
}

}  // namespace
