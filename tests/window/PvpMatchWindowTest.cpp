// Two people on one machine, each in a window of his own, play the one-to-one match: this test's
// client and a second client process with settings and data folders of its own (so another
// device, signed in as another guest) against one development server, side by side on one
// display. The first challenges the second from his profile; the second, whose window the mouse
// then works in, accepts in the request popup; both land at the same two-seat table, sit down and
// are dealt a hand. Both windows are saved as one picture.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "WindowRoad.h"
#include "core/holders/PlayerHolder.h"
#include "lobby/PvpRequestButton.h"
#include "net/ConnectionManager.h"
#include "support/HangGuard.h"
#include "table/RoomGameManager.h"
#include "table/SitDownController.h"
#include "table/UserViewController.h"
#include "ui/PopupViewManager.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The second player: the first account after the fixtures' own.
constexpr int kSecondId = 6001;

// The client's window, at its default size.
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

// The colour of the popups' green buttons (CLOSE, ACCEPT, SIT IN) in their layouts.
constexpr std::array<int, 3> kButtonGreen = {0x3A, 0x9D, 0x3A};

// ACCEPT of the request popup (PvPGameRequest.json), in logical points (y up): the 720x460 panel
// in the middle of the 1280x720 screen, the 220x64 button with its middle 130 left of the panel's
// and its bottom 28 above the panel's.
constexpr engine::ui::Rect kAccept = {640 - 130 - 110, (360 - 230) + 28, 220, 64};

std::string Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 256> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe)) text += buffer.data();
        ::pclose(pipe);
    }
    return text;
}

// The second client: the program itself, started with folders of its own (the guest who signed
// in before, as a second install on this machine) and pointed at the test's server. Its log is
// its standard error; its window is found by its process.
class SecondClient {
  public:
    SecondClient(fs::path folder, const std::string& configUrl) : folder_(std::move(folder)) {
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "config" / "poker-client");
        fs::create_directories(folder_ / "data");
        std::ofstream(folder_ / "config" / "poker-client" / "settings.json")
            << R"({"LoginType":)" << ApplicationManager::kLoginGuest << "}";
        const char* program = std::getenv("POKER_CLIENT");
        if (!program) return;
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            if (text.rfind("XDG_CONFIG_HOME=", 0) != 0 && text.rfind("XDG_DATA_HOME=", 0) != 0)
                environment.push_back(text);
        }
        environment.push_back("XDG_CONFIG_HOME=" + (folder_ / "config").string());
        environment.push_back("XDG_DATA_HOME=" + (folder_ / "data").string());
        std::vector<std::string> arguments = {
            program, "--config-url", configUrl, "--window",
            std::to_string(kWindowWidth) + "x" + std::to_string(kWindowHeight)};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, LogFile().c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        started_ = posix_spawn(&pid_, program, &actions, nullptr, argv.data(), envp.data()) == 0;
        if (!started_) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // Stops the client as its stop signal does (killed when it has not ended within 10 s) and
    // removes its folders.
    ~SecondClient() {
        if (Running()) {
            ::kill(pid_, SIGTERM);
            for (int tries = 0; tries < 100 && Running(); ++tries)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (Running()) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
            }
        }
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    SecondClient(const SecondClient&) = delete;
    SecondClient& operator=(const SecondClient&) = delete;

    bool Started() const { return started_; }
    bool Running() {
        if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) != 0) pid_ = -1;
        return pid_ > 0;
    }
    fs::path LogFile() const { return folder_ / "client.log"; }
    std::string Log() const {
        std::ifstream in(LogFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    bool Logged(const std::string& line) const { return Log().find(line) != std::string::npos; }

    // The id of the client's window once it is shown; empty when none came.
    const std::string& Window() {
        if (window_.empty()) {
            std::istringstream found(
                Output("timeout 30 xdotool search --sync --onlyvisible --pid " +
                       std::to_string(pid_) + " 2>/dev/null"));
            found >> window_;
        }
        return window_;
    }
    // Gives the client's window the focus, as its player's click on it does.
    bool Activate() {
        return !Window().empty() &&
               std::system(("xdotool windowactivate --sync " + Window() + " >/dev/null").c_str()) ==
                   0;
    }
    // Moves the client's window to a place of the display, as its player would.
    bool MoveTo(int x, int y) {
        return !Window().empty() &&
               std::system(("xdotool windowmove " + Window() + " " + std::to_string(x) + " " +
                            std::to_string(y) + " >/dev/null")
                               .c_str()) == 0;
    }
    // A click of the real mouse at a point of the logical screen (y up).
    bool ClickAt(float x, float y) {
        const int windowX = static_cast<int>(x);
        const int windowY = kWindowHeight - static_cast<int>(y);
        return !Window().empty() && std::system(("xdotool mousemove --window " + Window() + " " +
                                                 std::to_string(windowX) + " " +
                                                 std::to_string(windowY) + " click 1 >/dev/null")
                                                    .c_str()) == 0;
    }
    // What the window shows at a point of the logical screen, as red, green and blue.
    std::optional<std::array<int, 3>> Pixel(float x, float y) {
        if (Window().empty()) return std::nullopt;
        const int windowX = static_cast<int>(x);
        const int windowY = kWindowHeight - static_cast<int>(y);
        const std::string text =
            Output("import -window " + Window() + " -crop 1x1+" + std::to_string(windowX) + "+" +
                   std::to_string(windowY) + " -depth 8 txt:- 2>/dev/null");
        const std::size_t hash = text.find('#', text.find('\n'));
        if (hash == std::string::npos || hash + 7 > text.size()) return std::nullopt;
        std::array<int, 3> rgb{};
        for (int i = 0; i < 3; ++i)
            rgb[i] = std::stoi(text.substr(hash + 1 + 2 * i, 2), nullptr, 16);
        return rgb;
    }

  private:
    fs::path folder_;
    pid_t pid_ = -1;
    bool started_ = false;
    std::string window_;
};

bool Near(const std::optional<std::array<int, 3>>& shown, const std::array<int, 3>& colour) {
    if (!shown) return false;
    for (int i = 0; i < 3; ++i)
        if (std::abs((*shown)[i] - colour[i]) > 12) return false;
    return true;
}

class PvpMatchWindowTest : public WindowRoadTest {
  protected:
    PvpMatchWindowTest() : WindowRoadTest("Poker match test") {}

    void SetUp() override {
        if (!std::getenv("POKER_CLIENT")) GTEST_SKIP() << "POKER_CLIENT names no client program";
        WindowRoadTest::SetUp();
    }
    void TearDown() override {
        // What both windows showed when a step failed.
        if (HasFailure() && second) SaveScreen("pvp-match-failed.png");
        second.reset();
        WindowRoadTest::TearDown();
    }

    // Runs frames until the condition holds, as fast as the real clock goes rather than as fast
    // as the machine allows: the second client lives in real time, and this one's screen would
    // otherwise see hours pass (time bonuses and their popups) while it waits for him. False
    // only when the hang guard ends the wait.
    bool RunAtRealSpeedUntil(const std::function<bool()>& condition) {
        constexpr double kFrame = 1.0 / 60.0;
        const auto start = std::chrono::steady_clock::now();
        double ran = 0;
        while (!condition()) {
            const auto now = std::chrono::steady_clock::now();
            if (now > start + testsupport::kHangGuard) return false;
            const double real = std::chrono::duration<double>(now - start).count();
            if (ran > real) {
                std::this_thread::sleep_for(std::chrono::duration<double>(ran - real));
                continue;
            }
            world.RunFrame(kFrame);
            ran += kFrame;
        }
        return true;
    }

    // Saves the whole display, both windows, as tests/window/<file> in the build tree.
    static bool SaveScreen(const std::string& file) {
        const char* binary = std::getenv("POKER_BINARY_DIR");
        const fs::path shot = fs::path(binary ? binary : ".") / "tests" / "window" / file;
        return std::system(("import -window root " + shot.string()).c_str()) == 0;
    }

    // The rectangle of an object of this client's screen, in logical points.
    static engine::ui::Rect Area(engine::GameObject& object) {
        return object.GetComponent<engine::ui::RectTransform>()->WorldRect();
    }

    // The window system hands a window the click that gives it the focus, and SDL drops a click
    // that comes with the focus: as a player clicks a window beside his own once to take it, each
    // click goes to a window that has the focus already.
    //
    // Gives the second window the focus, waits until it shows a green button in the rectangle
    // (its popup is up and drawn; looked at beside the label) and clicks the middle; false when
    // it does not come.
    bool ClickTheSecondsButton(engine::ui::Rect button) {
        const engine::ui::Vec2 point = {button.x + 6, button.y + button.height / 2};
        if (!second->Activate()) return false;
        std::optional<std::array<int, 3>> shown;
        if (!RunAtRealSpeedUntil([&] {
                shown = second->Pixel(point.x, point.y);
                return Near(shown, kButtonGreen);
            })) {
            ADD_FAILURE() << "no green button at " << point.x << "," << point.y << " but "
                          << (shown ? std::to_string((*shown)[0]) + " " +
                                          std::to_string((*shown)[1]) + " " +
                                          std::to_string((*shown)[2])
                                    : std::string("nothing"));
            return false;
        }
        return second->ClickAt(button.x + button.width / 2, button.y + button.height / 2);
    }
    // Gives this window the focus and clicks the middle of the object.
    bool ClickInOwnWindow(engine::GameObject& object) {
        if (!WindowTool("windowactivate --sync")) return false;
        const std::string own = Output("xdotool search --name '^" + title + "$'");
        int frames = 0;
        // A few frames after the focus came, so that the click is not taken for the focusing one.
        return RunAtRealSpeedUntil(
                   [&] { return Output("xdotool getactivewindow") == own && ++frames > 3; }) &&
               Click(object);
    }

    static engine::GameObject* OpenedPopup() {
        PopupViewManager* popups = PopupViewManager::Instance();
        engine::GameObject* shown = popups ? popups->GetOpenedPopup() : nullptr;
        return shown && shown->activeInHierarchy() ? shown : nullptr;
    }

    static std::string OwnRoom() {
        const PlayerHolder* holder = PlayerHolder::Instance();
        return holder && holder->roomInfo ? holder->roomInfo->roomId : "";
    }
    static RoomGameManager* Table() { return RoomGameManager::Instance(); }

    // The players seated at this client's table.
    static std::vector<int> Seated() {
        std::vector<int> ids;
        if (!Table()) return ids;
        for (const PlaceGame& place : Table()->placesGame) {
            const UserViewController* seat =
                place.rootObject ? place.rootObject->GetComponent<UserViewController>() : nullptr;
            if (seat && seat->userId != 0) ids.push_back(seat->userId);
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    std::unique_ptr<SecondClient> second;
};

TEST_F(PvpMatchWindowTest, TwoWindowsOnOneMachinePlayTheOneToOneMatch) {
    // The first player: the stored guest of this client's folders, at his start screen. Where
    // the promotion's CLOSE is, the second window has it too.
    world.LoadSceneNow(1);
    ASSERT_TRUE(RunUntil(StartScreenFilled)) << log.All();
    ASSERT_TRUE(RunUntil([] { return Application()->specialWasOpened && OpenedPopup(); }))
        << log.All();
    world.RunFrames(2);
    const engine::ui::Rect close = Area(Below(*OpenedPopup(), "Panel/Close"));
    ASSERT_TRUE(ClosePromotions()) << log.All();
    ASSERT_TRUE(WindowTool("windowmove 0 0"));

    // The second player starts the program in folders of his own: another device, another guest.
    second = std::make_unique<SecondClient>(TestFile("second-client-", ""),
                                            server.Url("/files/configs/poker.xml"));
    ASSERT_TRUE(second->Started());
    ASSERT_TRUE(RunAtRealSpeedUntil([&] { return second->Logged("the screen's data is in"); }))
        << second->Log();
    ASSERT_TRUE(second->MoveTo(kWindowWidth, 0)) << "no second window";
    ASSERT_TRUE(RunAtRealSpeedUntil([&] {
        return second->Logged("Open popup with message SpecialOffer");
    })) << second->Log();
    ASSERT_TRUE(ClickTheSecondsButton(close)) << second->Log();

    // The first player opens the second one's profile and challenges him with the mouse.
    Provider::Instance()->ConnectionManager()->GetUserProfile(kSecondId);
    lobby::PvpRequestButton* challenge = nullptr;
    ASSERT_TRUE(RunAtRealSpeedUntil([&] {
        challenge = nullptr;
        for (lobby::PvpRequestButton* shown : world.FindObjectsOfType<lobby::PvpRequestButton>())
            if (shown->gameObject().activeInHierarchy()) challenge = shown;
        const auto& profile = PlayerHolder::Instance()->userProfile;
        return challenge && profile && profile->info && profile->info->id == kSecondId;
    })) << log.All();
    world.RunFrames(2);
    ASSERT_TRUE(ClickInOwnWindow(challenge->gameObject()));
    ASSERT_TRUE(RunAtRealSpeedUntil([&] { return log.Contains("PvpRequest"); })) << log.All();

    // The second player accepts in his request popup; the match room opens in both windows.
    ASSERT_TRUE(RunAtRealSpeedUntil([&] {
        return second->Logged("Open popup with message PvPGameRequest");
    })) << second->Log();
    ASSERT_TRUE(ClickTheSecondsButton(kAccept)) << second->Log();
    ASSERT_TRUE(RunAtRealSpeedUntil([] {
        return Application()->state == ApplicationState::Room && Table() && Table()->roomIsInit &&
               PlayerHolder::Instance()->roomInfo->maxPlaces == 2;
    })) << log.All();
    const std::string room = OwnRoom();

    // Each sits down with the buy-in window that the match room opens.
    SitInButton* confirm = nullptr;
    ASSERT_TRUE(RunAtRealSpeedUntil([&] {
        confirm = nullptr;
        for (SitInButton* button : world.FindObjectsOfType<SitInButton>())
            if (button->state == SitInButton::State::SitIn &&
                button->gameObject().activeInHierarchy())
                confirm = button;
        return confirm != nullptr;
    })) << log.All();
    world.RunFrames(2);
    const engine::ui::Rect sitIn = Area(confirm->gameObject());
    ASSERT_TRUE(ClickInOwnWindow(confirm->gameObject()));
    ASSERT_TRUE(RunAtRealSpeedUntil([] { return Table()->playerController.Get() != nullptr; }))
        << log.All();
    ASSERT_TRUE(RunAtRealSpeedUntil([&] { return second->Logged("Open popup with type SitIn"); }))
        << second->Log();
    ASSERT_TRUE(ClickTheSecondsButton(sitIn)) << second->Log();

    // Both at the one table, which deals them a hand.
    ASSERT_TRUE(RunAtRealSpeedUntil([] {
        return Seated() == std::vector<int>{5001, kSecondId};
    })) << log.All();
    ASSERT_TRUE(RunAtRealSpeedUntil([] {
        const UserViewController* own = Table()->playerController.Get();
        return own && std::count_if(
                          own->cards.texasCards.begin(), own->cards.texasCards.end(),
                          [](const auto& card) { return card && card->activeInHierarchy(); }) == 2;
    })) << log.All();
    EXPECT_EQ(OwnRoom(), room);
    ASSERT_TRUE(RunAtRealSpeedUntil([&] {
        return second->Logged(R"("eventType":"PocketCardsEvent")");
    })) << "no cards dealt to the second player\n"
        << second->Log();
    EXPECT_TRUE(second->Running());

    world.RunFrames(120);  // the deal's flights end
    window->Draw();
    EXPECT_EQ(std::system("xdotool mousemove 0 0 >/dev/null"), 0);  // no pointer over a button
    EXPECT_TRUE(SaveScreen("pvp-match.png"));
}

}  // namespace
