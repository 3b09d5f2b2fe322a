// The support ticket: the e-mail test (nothing asked before "@"), the categories, the field
// check whose first failure is told, and the three fields sent cut to their limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ProfileFixture.h"
#include "core/holders/DirectoryHolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "social/SupportTicket.h"

namespace socialtest {
namespace {

TEST(SupportTicketRulesTest, TheEmailTestAsksForAnAtAndADotAfterIt) {
    // The position of the dot decides, not its mere presence. "a@b." passes because nothing has to
    // follow the dot.
    const struct {
        const char* text;
        bool email;
    } cases[] = {
        {"ann@example.org", true},
        {"@example.org", true},  // nothing is asked before "@"
        {"a@b.", true},
        {"first.last@example", false},  // its only "." stands before "@"
        {"ann@example", false},
        {"example.org", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(social::IsEmail(c.text), c.email) << c.text;
}

TEST(SupportTicketRulesTest, EachCategoryLabelSendsItsValueAndAnyOtherNone) {
    // Labels are matched exactly, including case: "Feedback" gives its value while "feedback"
    // gives an empty string, as an unknown or empty label does.
    const struct {
        const char* label;
        const char* value;
    } cases[] = {
        {"Customer Support", "customer"}, {"Purchases", "purchases"},
        {"Feedback", "feedback"},         {"Connections", "connections"},
        {"Other", "other"},               {"Billing", ""},
        {"feedback", ""},                 {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(social::ConvertCategory(c.label), c.value) << c.label;
}

TEST(SupportTicketRulesTest, TheFirstFaultOfTheFieldsIsTold) {
    // The order is address, category, details. With all three empty only the address is told, and
    // each later row mends one more field to reach the next message. "Billing" passes since this
    // check asks only that a category is present, not that it is a known one.
    const struct {
        const char* email;
        const char* category;
        const char* details;
        const char* fault;  // null: the ticket may go
    } cases[] = {
        {"", "", "", "Wrong E-mail!"},
        {"first.last@example", "Other", "help", "Wrong E-mail!"},
        {"ann@example.org", "", "", "Empty Category!"},
        {"ann@example.org", "Other", "", "Empty Details!"},
        {"@example.org", "Billing", "help", nullptr},
    };
    for (const auto& c : cases) {
        const auto fault = social::SupportFieldsFault(c.email, c.category, c.details);
        // Both sides turn "no fault" into the same text, so a null expectation is never compared
        // as a string.
        EXPECT_EQ(fault.value_or("<none>"), c.fault ? c.fault : "<none>") << c.email;
    }
}

// The popup as its layout builds it, over a signed-in guest whose account has an address.
class SupportTicketTest : public ProfileFixture {
  protected:
    template <class T>
    T& Part(engine::GameObject& root, const char* name) {
        return world.CreateObject(name, &root).AddComponent<T>();
    }

    SendSupportTicket& Build() {
        // The address goes into the account before the popup is switched on, because the popup
        // copies it into its field by itself and the first test expects it there.
        DirectoryHolder::Instance()->userData->email = "guest-1001@example.org";
        engine::GameObject& root = world.CreateObject("SendSupportTicket");
        // Kept off until every field below is set, so that the popup's start does not meet a null
        // button or input.
        root.SetActive(false);
        ticket = &root.AddComponent<SendSupportTicket>();
        ticket->sendButton = &Part<engine::ui::Button>(root, "Send");
        ticket->dropButton = &Part<engine::ui::Button>(root, "Category");
        ticket->email = &Part<engine::ui::InputField>(root, "Email");
        ticket->category = &Part<engine::ui::Text>(root, "CategoryLabel");
        ticket->details = &Part<engine::ui::InputField>(root, "Details");
        ticket->dropMenu = &world.CreateObject("CategoryMenu", &root);
        // The menu starts hidden, so the first click on the drop button shows it and the second
        // hides it.
        ticket->dropMenu->SetActive(false);
        root.SetActive(true);
        return *ticket;
    }

    // The pointers lead into the client's own list of sent requests, so fetch them anew after each
    // send instead of keeping them across one.
    std::vector<const engine::FakeHttpClient::SentRequest*> Tickets() const {
        std::vector<const engine::FakeHttpClient::SentRequest*> found;
        for (const auto& sent : http.Sent())
            if (sent.url.find("/api/v1/casino/support/") != std::string::npos)
                found.push_back(&sent);
        return found;
    }
    bool MessageOpened() const {
        return std::count(popupManager->openedType.begin(), popupManager->openedType.end(),
                          "ViewMessage") > 0;
    }

    SendSupportTicket* ticket = nullptr;
};

TEST_F(SupportTicketTest, TheAddressIsFilledInAndTheDropButtonShowsAndHidesTheMenu) {
    Build();
    EXPECT_EQ(ticket->email->text(), "guest-1001@example.org");
    ticket->dropButton->Click();
    EXPECT_TRUE(ticket->dropMenu->activeSelf());
    ticket->dropButton->Click();
    EXPECT_FALSE(ticket->dropMenu->activeSelf());
}

TEST_F(SupportTicketTest, AFaultIsToldAndNothingIsSent) {
    Build();
    // Emptying the filled-in address is enough to fail the check, since the address is looked at
    // before the category and the details, which are left empty too.
    ticket->email->SetText("");
    ticket->sendButton->Click();
    EXPECT_TRUE(MessageOpened());
    EXPECT_TRUE(Tickets().empty());
    EXPECT_TRUE(ticket->gameObject().activeSelf()) << "the popup stays with its fields";
}

// The string constructor with a count repeats a single char only, and "é" takes two in UTF-8, so
// the whole part is appended each time.
std::string Repeated(const std::string& part, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += part;
    return text;
}

TEST_F(SupportTicketTest, TheThreeFieldsGoCutToTheirLimits) {
    // "@example.org" has 12 letters, so taking 12 from the limit makes the address exactly as long
    // as allowed.
    const std::string longAddress =
        std::string(social::kMaxSupportEmailLetters - 12, 'a') + "@example.org";
    // The second case sits exactly on both limits and must go unchanged. The third is one
    // character over on each, losing the final "x" and one "é". A cut by bytes would keep only
    // about half of the details.
    const struct {
        std::string email;
        std::string details;
        std::string sentEmail;
        std::string sentDetails;
    } cases[] = {
        {"ann@example.org", "The chips did not arrive", "ann@example.org",
         "The chips did not arrive"},
        {longAddress, std::string(social::kMaxSupportDetailsLetters, 'd'), longAddress,
         std::string(social::kMaxSupportDetailsLetters, 'd')},
        // Cut by characters, not bytes: each "é" is two bytes.
        {longAddress + "x", Repeated("\u00e9", social::kMaxSupportDetailsLetters + 1), longAddress,
         Repeated("\u00e9", social::kMaxSupportDetailsLetters)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email.size());
        Build();
        ticket->email->SetText(c.email);
        ticket->category->SetText("Purchases");
        ticket->details->SetText(c.details);
        // Requests pile up over the cases, so the new one is counted against the number before the
        // click. The assertion stops the test before back() could read an older ticket or an empty
        // list.
        const std::size_t before = Tickets().size();
        ticket->sendButton->Click();
        ASSERT_EQ(Tickets().size(), before + 1);
        // The whole form is compared, so a missing, extra or altered field fails the case. The
        // label "Purchases" has to arrive as its value "purchases".
        EXPECT_EQ(Tickets().back()->request.form,
                  (engine::HttpFields{{"authToken", "account-token-1001"},
                                      {"message", c.sentDetails},
                                      {"category", "purchases"},
                                      {"email", c.sentEmail},
                                      {"game", "CASINO"}}));
        // The next case builds its own popup, and ticket then points to that one.
        world.DestroyImmediate(ticket->gameObject());
    }
}

}  // namespace
}  // namespace socialtest
