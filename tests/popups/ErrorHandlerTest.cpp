/*
 * Checks what the player gets to see for an error code: a popup with a text, a chat line, or
 * nothing. A code goes in through a reply or through the player channel's own entry, frames are
 * run so that the popup queue can act, and then the open popup or the list of shown ones is read.
 * Where the player is matters as well, since at a table most texts go to the chat.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "core/Helper.h"
#include "core/holders/PlayerHolder.h"
#include "data/records/BaseResponse.h"
#include "ui/ErrorHandler.h"

namespace popups_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The base SetUp must run first, as it provides the world and the holders used here. The token
// deletion is replaced by a counter, and the money suffixes and the room's minimum buy-in are
// fixed so that the text for code 101 can be predicted.
class ErrorHandlerTest : public PopupFixture {
  public:
    void SetUp() override {
        PopupFixture::SetUp();
        handler = &world.CreateObject("ErrorHandler").AddComponent<ErrorHandler>();
        handler->deleteSocialToken = [this] { ++tokenDeletions; };
        Provider::Instance()->Helper()->convertDataKeys = {" ", "K", "M", "B"};
        PlayerHolder::Instance()->roomInfo->minBuyIn = Decimal::Parse("1000");
    }

    // The kind and texts of the popup a code opened, "" when none.
    std::pair<std::string, std::vector<std::string>> Shows(int code, std::string cause = "") {
        // Clears the queue and the open popup, then runs frames, so that a popup left from the
        // previous code can't be taken for the answer to this one.
        popups->ClearGamePopupsList();
        popups->openedGamePopup.Reset();
        Frames();
        BaseResponse reply;
        reply.code = code;
        reply.cause = std::move(cause);
        ErrorHandler::Instance()->Handle(&reply);
        Frames();
        const engine::GameObject* popUp = popups->GetOpenedPopup();
        if (!popUp) return {"", {}};
        // The texts come from the RecordedData component, which must be on every popup opened
        // here, as it is used without a check.
        return {popUp->name(), popUp->GetComponent<RecordedData>()->given};
    }

    ErrorHandler* handler = nullptr;
    int tokenDeletions = 0;
};

TEST_F(ErrorHandlerTest, EachCodeOpensItsPopupWithItsText) {
    using Shown = std::pair<std::string, std::vector<std::string>>;
    // Built with the same helper the message is expected to use. With the suffixes from SetUp,
    // 1000 becomes "1K", which is checked on its own below so that a wrong conversion can't hide
    // on both sides.
    const std::string need =
        Provider::Instance()->Helper()->ConvertMoney(Decimal::Parse("1000"), 0, false);
    const std::pair<int, Shown> cases[] = {
        {13, {"SitDownError", {"Ixzgz jpjznxdp!!!"}}},
        {51, {"ViewMessage", {"You don't have enought \nexperience to play this game"}}},
        {59,
         {"ViewMessage", {"You cannot do rebuy if you have cards or you are not at the table."}}},
        {61, {"ViewMessage", {"People with the same IP-address can't play on one table"}}},
        {62, {"ViewMessage", {"This room is only for VIP users!"}}},
        {77, {"ViewMessage", {"This player blocked gifts!"}}},
        {78, {"ViewMessage", {"This player blocked buddy requests!"}}},
        {101, {"ViewMessage", {"Your chip balance is too low! Need " + need + " chips!"}}},
        {105, {"ViewMessage", {"This seat is already taken!"}}},
        {106, {"ViewMessage", {"Not enough money!"}}},
        {203, {"ViewMessage", {"Daily limit reached!"}}},
        {503, {"ViewMessage", {"Server is not RUNNING"}}},
        {0, {"", {}}},
        {404, {"", {}}},
        {-1, {"", {}}},
    };
    // Codes 0, 404 and -1 must open nothing, so a code without a message stays silent instead of
    // showing an empty popup.
    for (const auto& [code, shown] : cases) EXPECT_EQ(Shows(code), shown) << "code " << code;
    EXPECT_EQ(need, "1K");
    EXPECT_EQ(tokenDeletions, 0);
}

TEST_F(ErrorHandlerTest, TheSocialLoginErrorShowsTheCauseAndForgetsTheToken) {
    // Code 500 is the case where the server's cause becomes the popup's text; the table above uses
    // fixed texts and leaves the cause empty.
    EXPECT_EQ(Shows(500, "Invalid OAuth access token"),
              (std::pair<std::string, std::vector<std::string>>{"FbLoginError",
                                                                {"Invalid OAuth access token"}}));
    EXPECT_EQ(tokenDeletions, 1);
}

TEST_F(ErrorHandlerTest, ThePlayerChannelShowsNothingForCode500) {
    // The same code 500 that opens a popup for a reply is ignored on this path, and the token
    // stays. Code 62 then shows that the path does open popups for other codes.
    handler->HandlePlayerError(500);
    Frames();
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_EQ(tokenDeletions, 0);
    handler->HandlePlayerError(62);
    Frames();
    EXPECT_THAT(Shown(), ElementsAre("ViewMessage"));
}

TEST_F(ErrorHandlerTest, NoReplyShowsNothing) {
    handler->Handle(nullptr);
    Frames();
    EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(ErrorHandlerTest, AtATableAMessageBecomesAChatLineButTheSitDownErrorStillOpens) {
    std::vector<std::string> lines;
    Bus().OnSendChatMsg.Add(
        [&](const EventManager&, const ChatData& line) { lines.push_back(line.text); });
    // From here on the text for code 105 goes out through OnSendChatMsg and no popup opens. Code
    // 13 is the exception, so its popup has to appear even with the player seated.
    SetAtTable(true);
    BaseResponse taken;
    taken.code = 105;
    handler->Handle(&taken);
    Frames();
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_THAT(lines, ElementsAre("This seat is already taken!"));
    BaseResponse sitDown;
    sitDown.code = 13;
    handler->Handle(&sitDown);
    Frames();
    EXPECT_THAT(Shown(), ElementsAre("SitDownError"));
}

}  // namespace
}  // namespace popups_test
