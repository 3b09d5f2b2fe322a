// The support ticket in a real window, with the mouse and the keyboard: from the Texas lobby's
// menu panel the in-game menu's SUPPORT TICKET opens it with the account's address; the player
// opens the category menu over the popup, picks an entry, types the details (a long line with
// markup) and sends. The server receives the fields as chosen and typed. The open category menu
// is saved as a picture.
#include <gtest/gtest.h>

#include <string>

#include "WindowRoad.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "social/SupportTicket.h"
#include "support/ControlHooks.h"

namespace {

class SupportWindowTest : public WindowRoadTest {
  protected:
    SupportWindowTest() : WindowRoadTest("Poker support test") {}

    static constexpr const char* kDetails =
        "My chips <b>vanished</b> after a purchase at the Texas Starter table; please look";

    // Clicks the object and waits until the window has taken the click.
    bool ClickAndWait(const std::string& path) {
        return ClickOn(path) && RunUntil([&] { return MouseReleased(); });
    }
};

TEST_F(SupportWindowTest, ThePlayerPicksACategoryTypesTheDetailsAndSends) {
    ASSERT_TRUE(OpenTheTexasLobby()) << log.All();
    ASSERT_TRUE(OpenTheGameMenu()) << log.All();
    ASSERT_TRUE(ClickOn("MenuPanel/Panel/GameMenu/Support"));
    ASSERT_TRUE(RunUntil([&] { return world.FindObjectOfType<SendSupportTicket>() != nullptr; }))
        << log.All();
    world.RunFrames(3);
    SendSupportTicket& ticket = *world.FindObjectOfType<SendSupportTicket>();
    EXPECT_EQ(ticket.email->text(), "guest-1001@example.invalid");

    // The menu opens over the popup: each entry is what a tap at its place reaches.
    ASSERT_TRUE(ClickAndWait("SendSupportTicket/Panel/Category"));
    world.RunFrames(2);
    ASSERT_TRUE(ticket.dropMenu->activeInHierarchy());
    for (const engine::GameObject* entry : ticket.dropMenu->children()) {
        const engine::ui::Rect area = entry->GetComponent<engine::ui::RectTransform>()->WorldRect();
        EXPECT_EQ(ui.Raycast({area.x + area.width / 2, area.y + area.height / 2}).object, entry)
            << entry->name() << " lies under something else";
    }
    EXPECT_TRUE(SavePicture("support-categories.png"));
    ASSERT_TRUE(ClickAndWait("SendSupportTicket/Panel/CategoryMenu/Purchases"));
    world.RunFrames(2);
    EXPECT_EQ(ticket.category->text, "Purchases");
    EXPECT_FALSE(ticket.dropMenu->activeInHierarchy());

    ASSERT_TRUE(ClickAndWait("SendSupportTicket/Panel/Details"));
    ASSERT_TRUE(WindowTool(std::string("type --window %1 '") + kDetails + "'"));
    ASSERT_TRUE(RunUntil([&] { return ticket.details->text() == kDetails; })) << log.All();
    ASSERT_TRUE(ClickOn("SendSupportTicket/Panel/Send"));
    EXPECT_TRUE(RunUntil([&] { return world.FindObjectOfType<SendSupportTicket>() == nullptr; }));

    std::string received;
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (++frames % 8) return false;
        received = testsupport::AskHook(server.Port(), "GET", "/__control/support/received").body;
        return !received.empty();
    })) << log.All();
    EXPECT_EQ(received, std::string(R"({"category":"purchases","email":"guest-1001@example.invalid",)"
                                    R"("game":"CASINO","message":")") +
                            kDetails + "\"}\n");
}

}  // namespace
