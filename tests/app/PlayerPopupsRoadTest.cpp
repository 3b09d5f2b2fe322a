// What the player channel and the lobby channel show on the start screen, on the client's own
// scenes over loopback against the development server, headless: each event the server pushes
// asks the popup manager for its popup through the client's popups (the popup manager and the
// error mapping), which shows it; each is closed as the player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "net/PlayerHandler.h"
#include "support/ClientRoad.h"
#include "support/ControlHooks.h"
#include "ui/PopupViewManager.h"

namespace {

// A notification of the player channel, as the development server fills in its placeholders.
std::string Notification(const std::string& type, const std::string& details) {
    return R"({"target":"{target}","eventType":"NotificationEvent","index":20,)"
           R"("timestamp":"2026-12-26T12:00:20Z","data":{"type":")" +
           type + R"(","playerId":"5001","details":)" + details + "}}";
}

const std::string kAnn =
    R"({"id":"5002","name":"Ann","photo":"{base}/files/avatars/guest.png","online":true})";

class PlayerPopupsRoadTest : public testsupport::ClientRoadTest {
  protected:
    // The popup shown now, by its kind's name; "" when none is.
    static std::string Shown() {
        const engine::GameObject* popUp = PopupViewManager::Instance()->GetOpenedPopup();
        return popUp ? popUp->name() : std::string();
    }
    // How many popups of that kind the manager was asked for and holds.
    static long Asked(const std::string& type) {
        const std::vector<std::string>& opened = PopupViewManager::Instance()->openedType;
        return std::count(opened.begin(), opened.end(), type);
    }
    // Waits for the popup to show, then closes it as the player would.
    bool ShownThenClosed(const std::string& type) {
        if (!RunUntil([&] { return Shown() == type; })) return false;
        PopupViewManager::Instance()->ClosePopup();
        world.RunFrames(2);
        return true;
    }
    // Runs the step and waits until the manager is asked for one more popup of that kind, or
    // shows it.
    template <class Step>
    bool AskedFor(const std::string& type, Step step) {
        const long before = Asked(type);
        step();
        return RunUntil([&] { return Asked(type) > before || Shown() == type; });
    }
    int Push(const std::string& frames) {
        return testsupport::AskHook(server.Port(), "POST", "/__control/player/push", frames).status;
    }
};

TEST_F(PlayerPopupsRoadTest, EachPushedEventOpensItsPopup) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    ASSERT_TRUE(ClosePromotions()) << log.All();

    struct Case {
        const char* hook;    // a control hook of the server, or
        std::string frames;  // the frames pushed on the player channel
        const char* popup;
    };
    const Case cases[] = {
        {"/__control/player/push?event=buddy-request", "", "Buddy_Request"},
        {"", Notification("buddy_accepted", R"({"receiver":)" + kAnn + "}"), "Buddy_Notification"},
        {"/__control/player/push?event=gift", "", "NewGift"},
        {"/__control/player/push?event=balance-update", "", "NewChips"},
        {"/__control/player/push?event=achievement", "", "NewAchievement"},
        {"",
         R"({"target":"{target}","eventType":"ErrorEvent","index":21,)"
         R"("timestamp":"2026-12-26T12:00:21Z","data":{"code":13}})",
         "SitDownError"},
        {"/__control/lobby/push?event=shutdown", "", "ServerReload"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.popup);
        EXPECT_TRUE(AskedFor(c.popup, [&] {
            ASSERT_EQ(*c.hook ? Hook(c.hook) : Push(c.frames), 200);
        })) << log.All();
        EXPECT_TRUE(ShownThenClosed(c.popup)) << "shown: '" << Shown() << "'";
    }

    // A refused buddy request says so (and takes the request's popup away, once the client has
    // one to show).
    EXPECT_TRUE(AskedFor("Buddy_Notification", [&] {
        ASSERT_EQ(Push(Notification("buddy_refused", R"({"receiver":)" + kAnn + "}")), 200);
    })) << log.All();
    EXPECT_TRUE(ShownThenClosed("Buddy_Notification"));

    // A time bonus collected.
    Collect_TimeBonus bonus;
    bonus.amount = Decimal(300);
    bonus.bonus = Collect_TimeBonus::Bonus{.ready = false, .seconds = 3600};
    bonus.success = true;
    EXPECT_TRUE(AskedFor("GetTimeBonus", [&] { PlayerHandler::Instance()->GetTimeBonus(bonus); }));
    EXPECT_TRUE(ShownThenClosed("GetTimeBonus"));

    // The server's sign-out, last: it closes the channel.
    EXPECT_TRUE(AskedFor("LogOut", [&] {
        ASSERT_EQ(Hook("/__control/player/push?event=logout"), 200);
    })) << log.All();
    EXPECT_TRUE(ShownThenClosed("LogOut"));
}

}  // namespace
