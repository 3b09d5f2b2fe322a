// The support ticket over loopback against the development server, on the client's own scenes:
// the in-game menu's support entry opens the popup with the account's address filled in, the
// player picks a category from its menu, writes the details and sends; the server receives the
// three fields.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "lobby/MenuEntries.h"
#include "social/SupportTicket.h"
#include "support/ClientRoad.h"
#include "ui/widgets/DropMenu.h"

namespace {

class SupportRoadTest : public testsupport::ClientRoadTest {};

TEST_F(SupportRoadTest, ATicketFromTheMenuReachesTheServerWithItsThreeFields) {
    ASSERT_TRUE(SignInAsGuest()) << log.All();
    lobby::RunGameMenuEntry(lobby::MenuButtonIdent::Support, world, nullptr);
    SendSupportTicket* ticket = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        ticket = world.FindObjectOfType<SendSupportTicket>();
        return ticket != nullptr;
    })) << log.All();
    EXPECT_EQ(ticket->email->text(), "guest-1001@example.invalid");

    ticket->dropButton->Click();
    ASSERT_TRUE(ticket->dropMenu->activeInHierarchy());
    for (DropMenuButton* entry : world.FindObjectsOfType<DropMenuButton>())
        if (entry->text && entry->text->text == "Connections") entry->button->Click();
    EXPECT_EQ(ticket->category->text, "Connections");
    EXPECT_FALSE(ticket->dropMenu->activeInHierarchy());
    ticket->details->SetText("The table froze after the flop \"twice\"");
    ticket->sendButton->Click();
    EXPECT_TRUE(RunUntil([&] { return !world.FindObjectOfType<SendSupportTicket>(); }));

    std::string received;
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (++frames % 8) return false;
        received = testsupport::AskHook(server.Port(), "GET", "/__control/support/received").body;
        return !received.empty();
    })) << log.All();
    // One line, the fields in the order of their names.
    EXPECT_EQ(received,
              R"({"category":"connections","email":"guest-1001@example.invalid","game":"CASINO",)"
              R"("message":"The table froze after the flop \"twice\""})"
              "\n");
}

}  // namespace
