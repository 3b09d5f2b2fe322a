// The economy's requests: what each operation puts on the wire, and the time bonus's reply.
#include "SignInFixture.h"
#include "data/records/LogData.h"
#include "engine/http/UrlEncoding.h"

namespace {

using nettest::SignInFixture;

// Runs the economy's calls on a signed-in account and checks what reaches the HTTP layer, not what
// becomes of the results. The sign-in supplies the account token that the expected requests carry.
class EconomyRequestsTest : public SignInFixture {
  protected:
    void SetUp() override {
        SignInFixture::SetUp();
        SignedIn();
    }
};

// One row for each operation. The two chip transfers use the same path and differ in the id field,
// which names the purchase. The log row shows that an empty status is written as null inside the
// JSON text of the data field.
TEST_F(EconomyRequestsTest, EachOperationSendsItsDeclaredMethodPathAndFields) {
    // Some calls want a callback for the reply; none is answered in this test, so it can do
    // nothing.
    const auto ignore = [](const std::string&) {};
    struct Case {
        const char* name;
        std::function<void()> call;
        engine::HttpMethod method;
        std::string url;  // the whole URL for a GET, the path for a POST
        engine::HttpFields form;
    };
    const std::string token = "account-token-1001";
    const Case cases[] = {
        {"gift catalogue", [&] { connection->GetAvailableGifts(ignore); },
         engine::HttpMethod::Get,
         "https://accounts/api/v1/gifts/?authToken=" + token + "&type=table", {}},
        {"accept a gift", [&] { connection->AcceptGift("g-7"); }, engine::HttpMethod::Post,
         "https://accounts/api/v1/gifts/accept", {{"authToken", token}, {"id", "g-7"}}},
        {"refuse a gift", [&] { connection->RefuseGift("g-8"); }, engine::HttpMethod::Post,
         "https://accounts/api/v1/gifts/refuse", {{"authToken", token}, {"id", "g-8"}}},
        {"free-transfer allowance", [&] { connection->GetChipsLimit(ignore, "1002"); },
         engine::HttpMethod::Get,
         "https://accounts/api/v1/gifts/get_chips_limit?authToken=" + token + "&user_id=1002",
         {}},
        {"free transfer", [&] { connection->SendChips("1002", ignore); },
         engine::HttpMethod::Post, "https://accounts/api/v1/gifts/send_chips",
         {{"authToken", token}, {"user_id", "1002"}}},
        {"transfer of a purchase", [&] { connection->SendBuyChips("1002", "p-3", ignore); },
         engine::HttpMethod::Post, "https://accounts/api/v1/gifts/send_chips",
         {{"authToken", token}, {"user_id", "1002"}, {"id", "p-3"}}},
        {"validation",
         [&] {
             // The transaction is a separate argument after the payment record, but it is sent as
             // request_id between the order and the platform.
             connection->PaymentVerification({"receipt", "chips.1", "o-1", "android", "USD", "4.99"},
                                             "tr-5", ignore);
         },
         engine::HttpMethod::Post, "https://accounts/api/v1/payments/validate/",
         {{"authToken", token}, {"details", "receipt"}, {"product", "chips.1"},
          {"order_id", "o-1"}, {"request_id", "tr-5"}, {"platform", "android"},
          {"currency", "USD"}, {"value", "4.99"}}},
        {"purchase log", [&] { connection->ServerLog({"1.5", "chips.1", "SEND_TO_STORE", {}}); },
         engine::HttpMethod::Post, "https://accounts/api/v1/casino/log/",
         {{"authToken", token},
          {"data", R"({"time":"1.5","key":"chips.1","step":"SEND_TO_STORE","status":null})"}}},
        {"time bonus", [&] { connection->CollectBonus("time"); }, engine::HttpMethod::Post,
         "https://accounts/api/v1/users/collect", {{"authToken", token}, {"type", "time"}}},
        {"brag", [&] { connection->BragToFriend("1002", ignore); }, engine::HttpMethod::Get,
         "https://accounts/api/v1/users/friend?authToken=" + token + "&id=1002", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = SentCount();
        c.call();
        // Must stop the test on failure, or the checks below would read the request of the row
        // before.
        ASSERT_EQ(SentCount(), before + 1);
        EXPECT_EQ(http.Last().request.method, c.method);
        // A GET carries its fields in the address, so the address is built in full with its query.
        // A POST keeps them in the form, and the path and the form are compared apart.
        if (c.method == engine::HttpMethod::Get) {
            EXPECT_EQ(engine::RequestUrl(http.Last().request), c.url);
        } else {
            EXPECT_EQ(http.Last().request.url, c.url);
            EXPECT_EQ(http.Last().request.form, c.form);
        }
    }
}

// After the collect request's reply one more request goes out, for the users/details path. That
// happens for a readable bonus, for an HTML error page and for an empty body alike, so an
// unreadable answer does not leave the bonus state stale.
TEST_F(EconomyRequestsTest, TheTimeBonusReplyIsReadAndTheBonusStateReadAgainEvenWhenItIsNot) {
    for (const char* reply : {R"({"amount":500,"bonus":{"ready":false,"seconds":600}})",
                              "<html>502</html>", ""}) {
        SCOPED_TRACE(reply);
        // The details request of the pass before is still unanswered, but this call makes the
        // collect request the latest one again, and that is the one ReplyLast answers.
        connection->CollectBonus("time");
        // Counted after the collect request was sent, so the one extra request is the one the
        // reply causes.
        const std::size_t before = SentCount();
        ReplyLast(reply);
        ASSERT_EQ(SentCount(), before + 1);
        EXPECT_NE(http.Last().url.find("/api/v1/users/details"), std::string::npos)
            << http.Last().url;
    }
}

}  // namespace
