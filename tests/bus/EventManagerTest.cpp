/*
 * Tests the event bus: handlers are added to its public events, and the Send methods call them
 * with the matching data. Handlers are lambdas, removed by the token that Add returned, or an
 * object with a member function, removed by that same pair. The last test checks the records the
 * bus carries.
 */
#include <gtest/gtest.h>

#include "core/EventManager.h"

namespace {

TEST(EventManagerTest, RaisingWithoutHandlersDoesNothing) {
    EventManager bus;
    EXPECT_NO_THROW(bus.SendRoomLoad());
    EXPECT_NO_THROW(bus.SendIncomingMessage(MessageData(IncomingMessage::Fold, 3)));

    // An event whose last handler has left calls nobody.
    int heard = 0;
    const engine::EventToken token = bus.OnPlayState.Add([&](PlayStep) { ++heard; });
    bus.OnPlayState.Remove(token);
    EXPECT_TRUE(bus.OnPlayState.Empty());
    EXPECT_NO_THROW(bus.SendPlayStep(PlayStep::Flop));
    EXPECT_EQ(heard, 0);
}

// The empty text is sent first, so a bus that passed it on would leave two entries in the list.
TEST(EventManagerTest, AnnouncementNeedsText) {
    EventManager bus;
    std::vector<std::string> heard;
    bus.OnAnnouncement.Add([&](const std::string& text) { heard.push_back(text); });
    bus.SendAnnouncementEvent("");
    bus.SendAnnouncementEvent("Server restarts in 5 minutes");
    EXPECT_EQ(heard, (std::vector<std::string>{"Server restarts in 5 minutes"}));
}

struct MenuListener {
    int opened = 0;
    // Adds one per call with true, so the counter equals the number of handler runs.
    void OnMenu(bool open) { opened += open ? 1 : 0; }
};

TEST(EventManagerTest, HandlerSubscribedTwiceRunsTwiceAndUnsubscribingTakesOne) {
    EventManager bus;
    MenuListener listener;
    bus.OnMenu.Add(&listener, &MenuListener::OnMenu);
    bus.OnMenu.Add(&listener, &MenuListener::OnMenu);
    bus.SendOnMenu(true);
    EXPECT_EQ(listener.opened, 2);
    // The pair was added twice and one Remove takes away one of them: 2 runs from the first send
    // plus 1 from the second make 3.
    bus.OnMenu.Remove(&listener, &MenuListener::OnMenu);
    bus.SendOnMenu(true);
    EXPECT_EQ(listener.opened, 3);
}

TEST(EventManagerTest, SenderHandlersGetTheBusAndTheirRecord) {
    EventManager bus;
    const EventManager* sender = nullptr;
    Decimal amount;
    bus.OnMessage.Add([&](const EventManager& from, const MessageData& data) {
        // Keeping the address lets the test check that the handler received this very bus and not
        // a copy.
        sender = &from;
        amount = data.amount;
    });
    bus.SendIncomingMessage(
        MessageData(IncomingMessage::Raise, 9, Decimal::Parse("12.50"), Decimal::Parse("2.50")));
    EXPECT_EQ(sender, &bus);
    EXPECT_EQ(amount.ToString(), "12.50");
    std::string line;
    bus.OnSendChatMsg.Add([&](const EventManager&, const ChatData& chat) { line = chat.text; });
    bus.SendChatMsg(ChatData("Dealer: new hand", TextColor::green));
    EXPECT_EQ(line, "Dealer: new hand");
}

// Members a constructor does not take must read as unset: amounts as zero, and text and name as no
// value, which differs from an empty string.
TEST(EventManagerTest, MessageDataConstructorsFillOnlyTheirPayload) {
    MessageData withText(IncomingMessage::Winner, 4, std::string("Full house"));
    EXPECT_TRUE(withText.amount.IsZero());
    EXPECT_TRUE(withText.raiseAmount.IsZero());
    EXPECT_EQ(withText.text, "Full house");
    MessageData withAmount(IncomingMessage::Bet, 4, Decimal(20));
    EXPECT_FALSE(withAmount.text.has_value());
    EXPECT_EQ(withAmount.amount, Decimal(20));
    ChatData system("Hand #3", TextColor::red);
    EXPECT_FALSE(system.name.has_value());
}

}  // namespace
