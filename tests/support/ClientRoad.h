#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ClientAssets.h"
#include "ClientScenes.h"
#include "application/ApplicationManager.h"
#include "application/RestartControls.h"
#include "core/Provider.h"
#include "engine/http/HttpClient.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/secrets/CredentialStore.h"
#include "engine/secrets/MemoryCredentialStore.h"
#include "engine/ui/Text.h"
#include "net/ConstantData.h"
#include "net/NetServices.h"
#include "core/config/ServerAddresses.h"
#include "support/ControlHooks.h"
#include "support/DevServer.h"
#include "support/FrameWait.h"
#include "support/LogCapture.h"
#include "ui/PopupViewManager.h"
#include "ui/screens/StartScreenUserData.h"

// The client's own scenes over loopback HTTP and WebSocket against a development server of the
// test's own: stored settings in a file of the test's own, credentials in memory, the
// configuration address and the account and game servers pointed at the server, the client's
// assets, the locator's wiring and both scenes registered. Header only, like NetWiring.h: the
// test executables that include it link the client, the support library does not.
//
// Frames run with the manual clock, one 60th of a second each, as fast as the machine allows;
// the only real-time bound is the hang guard of RunUntil (FrameWait.h).
namespace testsupport {

class ClientRoadTest : public ::testing::Test {
  protected:
    // The development server's own arguments, such as a seed for its computer players.
    explicit ClientRoadTest(std::vector<std::string> serverArguments = {})
        : server(std::move(serverArguments)) {}

    static constexpr const char* kGuestName = "Guest 1001";
    // More popups than the start of a run ever opens.
    static constexpr int kMostPopups = 10;

    // A file of the running test's own in the temporary folder: the prefix, the test's suite and
    // name (a parameterised test's "/" read as "-"), the process and the extension.
    static std::filesystem::path TestFile(const std::string& prefix, const std::string& extension) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = prefix;
        name.append(test->test_suite_name()).append("-").append(test->name());
        std::replace(name.begin(), name.end(), '/', '-');
        name.append("-").append(std::to_string(::getpid())).append(extension);
        return std::filesystem::temp_directory_path() / name;
    }

    void SetUp() override {
        settings_ = TestFile("client-road-", ".json");
        std::filesystem::remove(settings_);
        engine::Prefs::Get().Open(settings_);
        engine::Secrets::Set(std::make_unique<engine::MemoryCredentialStore>());
        setUp_ = true;
        addresses.config = server.Url("/files/configs/poker.xml");
        addresses.account = server.BaseUrl();
        addresses.gameScheme = "http://";
        SetUpClientAssets(DefaultAssetsFolder());
        InstallProviderWiring(addresses);
        RegisterClientScenes(world, DefaultAssetsFolder());
    }
    // Safe after a SetUp that skipped before calling this one's.
    void TearDown() override {
        if (!setUp_) return;
        Provider::SetWiring({});
        engine::Secrets::Set(nullptr);
        std::filesystem::remove(settings_);
        setUp_ = false;
    }

    // Runs frames until the condition holds; false only when the hang guard ends the wait.
    bool RunUntil(const std::function<bool()>& condition) {
        return RunFramesUntil(world, condition);
    }

    // A guest who signed in before: the next start signs in by itself.
    static void StoreGuestLogin() {
        engine::Prefs::Get().SetInt("LoginType", ApplicationManager::kLoginGuest);
    }

    // A fresh install: the main scene's login screen, its guest button, and the road up to the
    // start screen filled with the guest's data. False when it is not filled in time.
    bool SignInAsGuest() {
        world.LoadSceneNow(1);
        world.RunFrames(2);
        LoginScreenButtons* login = world.FindObjectOfType<LoginScreenButtons>(true);
        if (!login) return false;
        login->GuestClick();
        return RunUntil(StartScreenFilled);
    }

    // The promotions open a moment (1.5 s) after the start screen is built, over whatever screen
    // is up then, and the popups opened later wait behind them. Waits for them and closes every
    // popup shown, as the player would; false when they do not come.
    bool ClosePromotions() {
        if (!RunUntil([] { return Application() && Application()->specialWasOpened; }))
            return false;
        world.RunFrames(2);  // a popup shows at the end of the frame after it was asked for
        for (int closed = 0; closed < kMostPopups; ++closed) {
            PopupViewManager* popups = PopupViewManager::Instance();
            if (!popups || !popups->GetOpenedPopup()) return true;
            popups->ClosePopup();
            world.RunFrames(1);
        }
        return false;
    }

    // The start screen is up, filled with the guest's name.
    static bool StartScreenFilled() {
        StartScreenUserData* panel = StartScreenUserData::Instance();
        return panel && panel->userName && panel->userName->text == kGuestName;
    }

    static ApplicationManager* Application() {
        return Provider::Instance() ? Provider::Instance()->ApplicationManager() : nullptr;
    }

    // Posts to a control hook of the development server and waits for its status (0: none).
    long Hook(const std::string& target) {
        engine::HttpRequest request;
        request.method = engine::HttpMethod::Post;
        request.url = server.Url(target);
        request.form = {{"x", "1"}};
        // Shared with the callback, which may come after a wait that gave up.
        auto status = std::make_shared<std::optional<long>>();
        NetServices::On(Provider::Instance()->gameObject())
            .Http()
            .Send(request, [status](engine::HttpResponse response) { *status = response.status; });
        RunUntil([&] { return status->has_value(); });
        return status->value_or(0);
    }

    // The dealer's answers so far to the requests to `path`, in order (ControlHooks.h).
    std::vector<std::string> Answers(const std::string& path) const {
        return DealerAnswers(server.Port(), path);
    }
    static constexpr const char* kYes = kDealerYes;
    // The dealer's answers so far that refuse what was asked, with their paths.
    std::vector<std::string> Refusals() const {
        const HookReply reply = AskHook(server.Port(), "GET", "/__control/answered");
        std::vector<std::string> refusals;
        std::istringstream lines(reply.body);
        for (std::string line; std::getline(lines, line);)
            if (line.find(R"("result":false)") != std::string::npos) refusals.push_back(line);
        return refusals;
    }
    // Runs frames until the dealer has answered more than `count` requests to `path`; the
    // server is asked once every few frames.
    bool RunUntilAnswered(const std::string& path, std::size_t count) {
        int frames = 0;
        return RunUntil([&] { return ++frames % 8 == 0 && Answers(path).size() > count; });
    }

    DevServer server;
    LogCapture log;
    // Where this road's requests go, made before the world that uses it.
    ServerAddresses addresses;
    engine::World world;

  private:
    std::filesystem::path settings_;
    bool setUp_ = false;
};

}  // namespace testsupport
