#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "application/ApplicationManager.h"
#include "core/Provider.h"
#include "core/SceneMarkers.h"
#include "core/config/ConfigurationData.h"
#include "engine/http/FakeHttpClient.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/secrets/CredentialStore.h"
#include "engine/secrets/MemoryCredentialStore.h"
#include "engine/ui/UiSystem.h"
#include "engine/ws/FakeWebSocketClient.h"
#include "net/ConnectionManager.h"
#include "net/ConnectionPopups.h"
#include "net/ConstantData.h"
#include "net/SocketIOManager.h"
#include "support/LogCapture.h"
#include "support/NetWiring.h"
#include "ui/DataLoadManager.h"
#include "ui/PopupViewManager.h"

namespace apptest {

// The connection popups of the network layer, recorded by name.
class RecordedConnectionPopups final : public ConnectionPopups {
  public:
    std::vector<std::string> opened;
    void OpenConnectionError() override { opened.push_back("ConnectionError"); }
    void OpenCantLoginToServer(const std::string&) override { opened.push_back("CantLogin"); }
    void RemoveConnectionError() override {}
    void RemoveCantLoginToServer() override {}
    void OpenUpdateApp(const std::string&) override { opened.push_back("UpdateApp"); }
    void OpenViewMessage(const std::string&) override { opened.push_back("ViewMessage"); }
    void ShowServerError(const BaseResponse&) override { opened.push_back("ServerError"); }
    void ShowLoginScreen() override { opened.push_back("LoginScreen"); }
    void HideLoginScreen() override { opened.push_back("-LoginScreen"); }
    void ShowLoader() override { opened.push_back("Loader"); }
    void OpenRequestLoader() override {
        if (auto* popups = PopupViewManager::Instance()) popups->OpenRequestLoader(true);
    }
    void CloseRequestLoader() override {
        if (auto* popups = PopupViewManager::Instance()) popups->OpenRequestLoader(false);
    }
    std::string OpenedPopupName() const override {
        const auto* popups = PopupViewManager::Instance();
        const engine::GameObject* top = popups ? popups->GetOpenedPopup() : nullptr;
        return top ? top->name() : std::string();
    }
    void OpenProfileWindow(bool own) override {
        if (auto* popups = PopupViewManager::Instance())
            popups->OpenPopup(WindowType::ProfileRoot,
                              own ? WindowState::Profile_Player : WindowState::ProFile, {});
    }
    void ClearGamePopups() override {
        if (auto* popups = PopupViewManager::Instance()) popups->ClearGamePopupsList();
    }
};

// The main scene's managers with fakes at the network's edges: the locator with the connection
// and channel managers over a fake HTTP and WebSocket client, the application controller (not
// started: a test calls Init when it wants the road), the popup manager and the document loader.
// Stored settings live in a file of the test's own, credentials in memory. Scenes 0 and 1 exist
// and build nothing, so that a restart can be seen in ActiveSceneIndex.
class ApplicationFixture : public ::testing::Test {
  protected:
    static constexpr const char* kConfigUrl = "https://files.test/files/configs/poker.xml";

    void SetUp() override {
        settings_ = std::filesystem::temp_directory_path() /
                    (std::string("application-") +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        std::filesystem::remove(settings_);
        engine::Prefs::Get().Open(settings_);
        engine::Secrets::Set(std::make_unique<engine::MemoryCredentialStore>());
        // The configuration load writes the account server's base.
        addresses.config = kConfigUrl;
        world.RegisterScene(0, "Splash", [](engine::World&) {});
        world.RegisterScene(1, "StartGame", [](engine::World&) {});

        Provider::Wiring wiring = testsupport::NetWiring(http, webSocket, popups, addresses);
        wiring.findApplicationManager = [](engine::GameObject& o) {
            return o.GetComponent<ApplicationManager>();
        };
        wiring.initApplicationManager = [](ApplicationManager&) {};
        Provider::SetWiring(std::move(wiring));
        auto& documents = world.CreateObject("DataLoadManager").AddComponent<DataLoadManager>();
        documents.httpClient = &http;
        popupManager = &world.CreateObject("PopupViewManager").AddComponent<PopupViewManager>();
        world.CreateObject("DontDestroyManager").AddComponent<DontDestroyManager>();
        engine::GameObject& main = world.CreateObject("Provider");
        application = &main.AddComponent<ApplicationManager>();
        provider = &main.AddComponent<Provider>();
        connection = provider->ConnectionManager();
        world.AddFrameHook(engine::FrameStage::Input, [this] {
            http.Pump();
            webSocket.Pump();
        });
        world.RunFrames(1);
    }
    void TearDown() override {
        Provider::SetWiring({});
        engine::Secrets::Set(nullptr);
        std::filesystem::remove(settings_);
    }

    // The URLs of the requests sent so far that contain `part`.
    std::vector<std::string> SentTo(const std::string& part) const {
        std::vector<std::string> urls;
        for (const auto& sent : http.Sent())
            if (sent.url.find(part) != std::string::npos) urls.push_back(sent.url);
        return urls;
    }

    testsupport::LogCapture log;
    // Declared before the world, so that they outlive the managers.
    engine::FakeHttpClient http;
    engine::ws::FakeWebSocketClient webSocket;
    RecordedConnectionPopups popups;
    ServerAddresses addresses;
    engine::World world;
    engine::ui::UiSystem ui{world};
    Provider* provider = nullptr;
    ApplicationManager* application = nullptr;
    ConnectionManager* connection = nullptr;
    PopupViewManager* popupManager = nullptr;

  private:
    std::filesystem::path settings_;
};

}  // namespace apptest
