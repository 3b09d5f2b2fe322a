/*
 * Sets up the surroundings of a sign-in on top of the network fixture and lets a test play the
 * server's part. A test describes its servers with Configure or an existing account with SignedIn,
 * both of which write to shared instances that the code under test reads. It then starts a request
 * and answers it with ReplyLast or FailLast. These act on the newest request and run one frame,
 * after which the event lists and relogin counters can be checked.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "NetFixture.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/secrets/MemoryCredentialStore.h"
#include "net/ConstantData.h"

namespace nettest {

// The network fixture with what the sign-in reads around it: an in-memory credential store,
// stored settings in a folder of the test's own, the game-server addresses restored after the
// test, and helpers to configure servers and answer the last request.
class SignInFixture : public NetFixture {
  protected:
    // The base has to run first, because the addresses and the connection used below belong to it.
    void SetUp() override {
        NetFixture::SetUp();
        auto memory = std::make_unique<engine::MemoryCredentialStore>();
        // Taken before the move, because the ownership passes to Secrets. The pointer is only for
        // looking into the store while it is installed.
        store = memory.get();
        engine::Secrets::Set(std::move(memory));
        settingsDir =
            std::filesystem::path(::testing::TempDir()) /
            ("signin-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an earlier run of the same test left, before the settings are opened, so
        // each test starts without stored values.
        std::filesystem::remove_all(settingsDir);
        engine::Prefs::Get().Open(settingsDir / "settings.json");
        addresses.account = "https://accounts";
        connection->ReloginRequested.Add([this] { ++relogins; });
        connection->ReloginFacebookRequested.Add([this] { ++facebookRelogins; });
        connection->LoginEvent.Add([this](RequestStatus s) { loginEvents.push_back(s); });
        connection->GetUserDataEvent.Add([this](RequestStatus s) { userDataEvents.push_back(s); });
    }
    void TearDown() override {
        engine::Secrets::Set(nullptr);
        NetFixture::TearDown();
    }

    struct ServerEntry {
        int id;
        int active;
        std::string host;
        std::string sports;
        std::string name = {};
    };
    void Configure(const std::vector<ServerEntry>& entries) {
        auto configuration = std::make_shared<config::PokerConfiguration>();
        auto list = std::make_shared<config::Servers>();
        for (const auto& entry : entries) {
            config::Servers::Server server;
            server.id = entry.id;
            server.active = entry.active;
            server.host = entry.host;
            server.sports = entry.sports;
            // An entry without a name is called by its host, so most tests can leave the name out.
            server.name = entry.name.empty() ? entry.host : entry.name;
            list->servers.push_back(server);
        }
        configuration->servers = list;
        ConfigurationData::Instance()->pokerConfiguration = configuration;
    }

    // An account record as the sign-in leaves it.
    User& SignedIn(int serverId = 1) {
        User user;
        user.success = true;
        user.userId = 1001;
        user.authToken = "account-token-1001";
        user.serverLogin = "guest-1001";
        user.serverPass = "game-password-1001";
        user.serverId = serverId;
        // The record is copied into the holder and the reference returned is to that copy, so a
        // test can change single fields of the account that the code will read.
        DirectoryHolder::Instance()->user = user;
        return *DirectoryHolder::Instance()->user;
    }

    // Answers the last request and runs a frame, so that its handler runs.
    void ReplyLast(const std::string& body, long status = 200) {
        http.Reply(http.Last().id, body, status);
        Frame();
    }
    // Ends the request as a transport error, with no status or body. For an error answered by the
    // server, use ReplyLast with a status such as 500.
    void FailLast(const std::string& error = "Connection refused") {
        http.Fail(http.Last().id, error);
        Frame();
    }
    // Comparing this before and after a step shows whether the step sent a request.
    std::size_t SentCount() const { return http.Sent().size(); }

    engine::MemoryCredentialStore* store = nullptr;
    std::filesystem::path settingsDir;
    int relogins = 0;
    int facebookRelogins = 0;
    std::vector<RequestStatus> loginEvents;
    std::vector<RequestStatus> userDataEvents;
};

}  // namespace nettest
