// The account sign-in and the game-server login: the fields they send, every reply branch and
// what is kept in the credential store.
#include <fstream>

#include "SignInFixture.h"
#include "net/SignInSettings.h"

namespace {

using nettest::SignInFixture;

// The values here are the ones the accepted case expects in the credential store afterwards:
// acc-token-77 under gameToken, xref-77 under XREF and xsig-77 under XSIG. Changing a value here
// means changing those expectations too.
const char* kAccepted = R"({"success":true,"cause":"","code":0,"userId":1001,
  "authToken":"acc-token-77","serverLogin":"guest-1001","serverPass":"game-pass-77",
  "serverId":2,"requireUpdate":false,"xref":"xref-77","xsig":"xsig-77"})";

// SignInSettings holds static values that outlive a single test, so the fixture points the version
// resource at a file of its own for the length of a test and puts the former path back afterwards.
// The build number 57, app id app-1 and version 2.4.0 set here are the ones the expected forms
// repeat.
class SignInTest : public SignInFixture {
  protected:
    // The order matters: the old path is saved before it is overwritten, and WriteVersion comes
    // after the assignment because it writes to whatever path versionResource holds at that
    // moment.
    void SetUp() override {
        SignInFixture::SetUp();
        savedVersion = SignInSettings::versionResource;
        SignInSettings::versionResource = settingsDir / "Version";
        WriteVersion("build=57");
        SignInSettings::appId = "app-1";
        SignInSettings::buildVersion = "2.4.0";
    }
    void TearDown() override {
        SignInSettings::versionResource = savedVersion;
        SignInFixture::TearDown();
    }
    // Replaces the whole content of the version file. Binary mode keeps the bytes exactly as
    // given, which the line-end case and the two size-limit cases depend on. The temporary stream
    // closes at the end of the statement, so the text is on disk before the next call reads it.
    void WriteVersion(const std::string& text) {
        std::filesystem::create_directories(settingsDir);
        std::ofstream(SignInSettings::versionResource, std::ios::binary) << text;
    }

    // The path found at SetUp, held so that TearDown can restore it.
    std::filesystem::path savedVersion;
};

// Covers the two login types that send a request: 2 goes to the guest address and 1 to the
// facebook one. The guest row has signatures in the store and a token passed in, yet its expected
// form contains neither, so it also shows that a guest sign-in leaves them out.
TEST_F(SignInTest, EachSignInSendsItsFieldsInOrder) {
    struct Case {
        const char* name;
        int loginType;
        // Whether XREF and XSIG are in the store before the call. With nothing stored, the social
        // form still carries both names with empty values instead of dropping them.
        bool storedSignatures;
        std::string url;
        engine::HttpFields fields;
    };
    const Case cases[] = {
        {"guest",
         2,
         true,
         "https://accounts/api/v1/auth/guest",
         {{"game", "QZ_POKER"},
          {"uid", "device-1"},
          {"platform", "android"},
          {"buildNumber", "57"},
          {"buildVersion", "2.4.0"}}},
        {"social, nothing stored",
         1,
         false,
         "https://accounts/api/v1/auth/facebook",
         {{"game", "QZ_POKER"},
          {"token", "fb-token"},
          {"uid", "device-1"},
          {"platform", "android"},
          {"appId", "app-1"},
          {"buildNumber", "57"},
          {"buildVersion", "2.4.0"},
          {"xref", ""},
          {"xsig", ""}}},
        {"social, signatures stored",
         1,
         true,
         "https://accounts/api/v1/auth/facebook",
         {{"game", "QZ_POKER"},
          {"token", "fb-token"},
          {"uid", "device-1"},
          {"platform", "android"},
          {"appId", "app-1"},
          {"buildNumber", "57"},
          {"buildVersion", "2.4.0"},
          {"xref", "stored-xref"},
          {"xsig", "stored-xsig"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The guest row stores signatures and the next row expects none, so without this clearing
        // the second case would send stored-xref instead of an empty value.
        store->DeleteAll();
        if (c.storedSignatures) {
            store->Write("XREF", "stored-xref");
            store->Write("XSIG", "stored-xsig");
        }
        // No reply is given to these requests; the test looks at what was sent and nothing else.
        connection->CasinoAuthorization("fb-token", "device-1", c.loginType);
        const auto& sent = http.Last().request;
        EXPECT_EQ(sent.method, engine::HttpMethod::Post);
        EXPECT_EQ(sent.url, c.url);
        EXPECT_EQ(sent.form, c.fields);
    }
}

// The kinds tried lie on both sides of the valid values 1 and 2, plus a negative one. Such a call
// must end silently: no request and no login event, not even an error.
TEST_F(SignInTest, AnUnknownLoginKindSendsNothing) {
    for (int kind : {0, 3, -1}) connection->CasinoAuthorization("fb-token", "device-1", kind);
    // A frame passes before the checks, so work put off to the next frame would be noticed as
    // well.
    Frame();
    EXPECT_EQ(SentCount(), 0u);
    EXPECT_TRUE(loginEvents.empty());
}

// Each row gives one reply to a guest sign-in and lists all its visible effects. Unreadable text
// and null both raise Error without a popup and drop the user, whereas a transport failure shows a
// popup and keeps the user. The update row has success true and a token, but the update demand
// wins: nothing is stored and no event is raised.
TEST_F(SignInTest, EverySignInReplyBranch) {
    struct Case {
        const char* name;
        std::string reply;
        long status;
        // The login events raised, in order. An empty list is a real expectation: a server error,
        // a rejection and a required update raise none.
        std::vector<RequestStatus> events;
        std::vector<std::string> popups;
        bool credentialsStored;
        int relogins;
        // False when the reply must leave the directory without a user.
        bool userKept;
    };
    const Case cases[] = {
        {"transport failure", "", 503, {RequestStatus::Error}, {"ConnectionError"}, false, 0, true},
        {"no record", "null", 200, {RequestStatus::Error}, {}, false, 0, false},
        {"not JSON", "<html>", 200, {RequestStatus::Error}, {}, false, 0, false},
        {"update required",
         R"({"success":true,"requireUpdate":true,"authToken":"acc-token-77"})",
         200,
         {},
         {"UpdateApp: Please install an app update"},
         false,
         0,
         true},
        {"server error",
         R"({"success":false,"code":500,"cause":"resting"})",
         200,
         {},
         {"ServerError 500: resting"},
         false,
         0,
         true},
        {"rejected account",
         R"({"success":false,"code":403,"cause":"bad"})",
         200,
         {},
         {},
         false,
         1,
         true},
        {"accepted", kAccepted, 200, {RequestStatus::Done}, {}, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Old credentials are planted anew for each row, so that the three possible ends can be
        // told apart: replaced by the new ones, wiped completely, or left as they were.
        store->DeleteAll();
        store->Write("gameToken", "old-account-token");
        store->Write("XREF", "old-xref");
        store->Write("XSIG", "old-xsig");
        popups.opened.clear();
        loginEvents.clear();
        relogins = 0;
        // A user is present before the call, so a missing one afterwards can only come from
        // handling the reply.
        DirectoryHolder::Instance()->user = User{};
        connection->CasinoAuthorization("", "device-1", 2);
        ReplyLast(c.reply, c.status);
        EXPECT_EQ(loginEvents, c.events);
        EXPECT_EQ(popups.Popups(), c.popups);
        EXPECT_EQ(relogins, c.relogins);
        EXPECT_EQ(DirectoryHolder::Instance()->user.has_value(), c.userKept);
        if (c.credentialsStored) {
            EXPECT_EQ(store->ReadOr("gameToken"), "acc-token-77");
            EXPECT_EQ(store->ReadOr("XREF"), "xref-77");
            EXPECT_EQ(store->ReadOr("XSIG"), "xsig-77");
            // The popup record notes a closing as the name with a minus in front. Popups() leaves
            // such entries out, which is why this row can expect an empty popup list and still
            // find the login screen closed.
            EXPECT_EQ(popups.opened.back(), "-LoginScreen");
        } else if (c.relogins > 0) {
            EXPECT_TRUE(store->Values().empty()) << "a rejected account forgets its credentials";
        } else {
            EXPECT_EQ(store->ReadOr("gameToken"), "old-account-token");
        }
    }
}

// A rejection is answered with one automatic relogin; a second in a row opens the login screen
// instead, which keeps a bad account from looping. The relogin counter runs through the test as 1,
// 1, 2, 3.
TEST_F(SignInTest, ASecondRejectionInARowEndsOnTheLoginScreen) {
    const std::string rejected = R"({"success":false,"code":403})";
    connection->CasinoAuthorization("", "device-1", 2);
    ReplyLast(rejected);
    EXPECT_EQ(relogins, 1);
    connection->CasinoAuthorization("", "device-1", 2);
    ReplyLast(rejected);
    EXPECT_EQ(relogins, 1) << "no further relogin";
    EXPECT_EQ(popups.opened, std::vector<std::string>{"LoginScreen"});

    // Each new attempt from the login screen gets its one relogin again, and an accepted
    // sign-in in between starts the count afresh.
    connection->CasinoAuthorization("", "device-1", 2);
    ReplyLast(rejected);
    EXPECT_EQ(relogins, 2);
    // Without this accepted sign-in the next rejection would be the second in a row and would end
    // on the login screen, leaving the counter at 2 instead of 3.
    connection->CasinoAuthorization("", "device-1", 2);
    ReplyLast(kAccepted);
    connection->CasinoAuthorization("", "device-1", 2);
    ReplyLast(rejected);
    EXPECT_EQ(relogins, 3);
}

TEST_F(SignInTest, TheGameServerLoginSendsTheAccountsCredentials) {
    addresses.game = "https://game:8443";
    // An old game token is planted to show that it is emptied when the login is sent, before a
    // reply has arrived.
    DirectoryHolder::Instance()->pokerUser = PokerUser{5, "old-game-token"};
    SignedIn();
    connection->Login_Socket();
    EXPECT_TRUE(connection->blockViewConnectionError);
    EXPECT_EQ(DirectoryHolder::Instance()->pokerUser->authToken, "");
    EXPECT_EQ(http.Last().request.url, "https://game:8443/lobby/login");
    // The login and password are those of the signed-in account, not of the poker user. The extra
    // "v" field belongs to this login; PokerAuthorization sends the same pair without it.
    const engine::HttpFields expected = {
        {"login", "guest-1001"}, {"password", "game-password-1001"}, {"v", "1"}};
    EXPECT_EQ(http.Last().request.form, expected);

    // With no account there are no credentials to send, so the request count stays at 1.
    DirectoryHolder::Instance()->user.reset();
    connection->Login_Socket();
    EXPECT_EQ(facebookRelogins, 1) << "without an account, the account sign-in runs again";
    EXPECT_EQ(SentCount(), 1u);
}

// A reply has three possible ends: the channel opens, a refusal makes the fail-over send another
// login, or an unusable reply shows the connection error and lowers the blocking flag. The two
// refusals differ in spacing alone, so recognising one must not depend on the exact text.
TEST_F(SignInTest, EveryGameLoginReplyBranch) {
    Configure({{1, 1, "a", "443"}, {2, 1, "b", "8443"}});
    struct Case {
        const char* name;
        std::string reply;
        bool channelOpened;
        bool walked;  // the fail-over sent a new login
        std::vector<std::string> popups;
        // The expected blockViewConnectionError after the reply. Login_Socket raises it, and it
        // stays up while the login is succeeding or walking on.
        bool flagAfter;
        // The poker user starts as 9, so 9 here means the reply did not touch the id. The value
        // 50x1 must not be read as 50.
        int userId;
    };
    const Case cases[] = {
        {"login",
         R"({"userId":"5001","authToken":"game-tok","serverId":2})",
         true,
         false,
         {},
         true,
         5001},
        {"compact refusal", R"({"success":false})", false, true, {}, true, 9},
        {"spaced refusal", R"({ "success" : false, "cause": "no" })", false, true, {}, true, 9},
        {"neither", R"({"success":true})", false, false, {"ConnectionError"}, false, 9},
        {"token without user id",
         R"({"authToken":"game-tok","userId":""})",
         false,
         false,
         {"ConnectionError"},
         false,
         9},
        {"user id not a number",
         R"({"userId":"50x1","authToken":"game-tok","serverId":2})",
         false,
         false,
         {"ConnectionError"},
         false,
         9},
        {"not JSON", "Service Unavailable", false, false, {"ConnectionError"}, false, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SignedIn();
        popups.opened.clear();
        // The position is set back for each row because a refusal moves it. An accepted login must
        // leave it where it was, at host 1 and port 0.
        connection->FailOver().position.host = 1;
        connection->FailOver().position.port = 0;
        DirectoryHolder::Instance()->pokerUser = PokerUser{9, "old"};
        // The list of connected addresses keeps growing over the rows, so the check compares its
        // length before and after instead of its content.
        const std::size_t urls = webSocket.ConnectedUrls().size();
        connection->Login_Socket();
        // Counted after the login itself has gone out, so a higher number later can only be a
        // request caused by the reply.
        const std::size_t sent = SentCount();
        ReplyLast(c.reply);
        EXPECT_EQ(webSocket.ConnectedUrls().size() > urls, c.channelOpened);
        EXPECT_EQ(SentCount() > sent, c.walked);
        EXPECT_EQ(popups.Popups(), c.popups);
        EXPECT_EQ(connection->blockViewConnectionError, c.flagAfter);
        EXPECT_EQ(DirectoryHolder::Instance()->pokerUser->userId, c.userId);
        if (c.channelOpened) {
            EXPECT_EQ(DirectoryHolder::Instance()->pokerUser->authToken, "game-tok");
            EXPECT_EQ(DirectoryHolder::Instance()->user->serverId, 2);
            EXPECT_EQ(connection->FailOver().position.host, 1);
            EXPECT_EQ(connection->FailOver().position.port, 0);
        }
        // A refusal leaves the fail-over's new login unanswered. Ending open requests here keeps
        // them from being answered during the next row.
        for (auto id : http.Pending()) http.Fail(id, "test over");
        Frame();
    }
}

// Every login of a run hands out a new game token: the log keeps masking the one in use and
// forgets the one it replaced, so its list of secrets stays as long as it was.
TEST_F(SignInTest, ANewGameTokenReplacesTheOldOneInTheLogsMasking) {
    Configure({{1, 1, "a", "443"}});
    const std::string tokens[] = {"Zq81Xv7Pw", "Zq82Xv7Pw", "Zq83Xv7Pw"};
    for (const std::string& token : tokens) {
        SignedIn();
        connection->Login_Socket();
        // The raw string pieces end and begin inside the JSON quotes, so the token is placed
        // between them as a quoted value.
        ReplyLast(R"({"userId":"5001","authToken":")" + token + R"(","serverId":1})");
        EXPECT_EQ(engine::Log::Mask(token), "***") << token;
    }
    // Both replaced tokens are checked in one text: it comes back unchanged only if neither is
    // masked any more.
    EXPECT_EQ(engine::Log::Mask(tokens[0] + " " + tokens[1]), tokens[0] + " " + tokens[1]);
    // The same token handed out again stays masked.
    SignedIn();
    // Here the replaced token and the new one are equal. Forgetting the old one after adding the
    // new one would leave the token in use unmasked.
    connection->Login_Socket();
    ReplyLast(R"({"userId":"5001","authToken":")" + tokens[2] + R"(","serverId":1})");
    EXPECT_EQ(engine::Log::Mask(tokens[2]), "***");
}

TEST_F(SignInTest, AFailedGameLoginTakesAHeldConnectionPopupAwayAndWalks) {
    // With a single address configured, the login sent after the failure has to go to a on port
    // 443.
    Configure({{1, 1, "a", "443"}});
    SignedIn();
    connection->Login_Socket();
    FailLast();
    EXPECT_EQ(popups.opened[0], "-ConnectionError");
    EXPECT_EQ(http.Last().request.url, "https://a:443/lobby/login");
}

// The number ends at a second equals sign, so a=b=c gives b, and a trailing line end is dropped. A
// missing resource, an empty one and one without an equals sign all give an empty text.
TEST_F(SignInTest, TheBuildNumberIsTheTextAfterTheFirstEquals) {
    // The prefix takes 2 bytes and the sevens fill the rest, so the text is exactly
    // kMaxVersionBytes long and must still be read. One byte more gives an empty number, not a
    // shortened one.
    const std::string atLimit = "b=" + std::string(SignInSettings::kMaxVersionBytes - 2, '7');
    struct Case {
        const char* name;
        std::optional<std::string> text;  // none: no resource
        std::string number;
    };
    const Case cases[] = {
        {"build=57", "build=57", "57"},
        {"no equals", "57", ""},
        {"second equals", "a=b=c", "b"},
        {"empty", "", ""},
        {"line end", "build=58\n", "58"},
        {"missing", std::nullopt, ""},
        {"at the limit", atLimit, atLimit.substr(2)},
        {"past the limit", atLimit + "7", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file first makes the missing case real, since the previous row left one
        // behind. Removing a file that does not exist is no error here.
        std::filesystem::remove(SignInSettings::versionResource);
        if (c.text) WriteVersion(*c.text);
        EXPECT_EQ(ConnectionManager::GetBuildNumber(), c.number);
    }
}

// The steps build on each other: the poker login stores the token poker-tok, which the location
// request then sends.
TEST_F(SignInTest, TheOperationsBesideTheLoginRoad) {
    SignedIn();
    addresses.game = "https://game";
    connection->SendSavedAuthorization("saved-token");
    const engine::HttpFields saved = {{"game", "QZ_POKER"},      {"authToken", "saved-token"},
                                      {"appId", "app-1"},        {"buildNumber", "57"},
                                      {"buildVersion", "2.4.0"}, {"platform", "android"}};
    EXPECT_EQ(http.Last().request.url, "https://accounts/api/v1/auth/gettoken");
    EXPECT_EQ(http.Last().request.form, saved);

    std::vector<RequestStatus> poker;
    connection->LoginPokerEvent.Add([&](RequestStatus s) { poker.push_back(s); });
    connection->PokerAuthorization();
    const engine::HttpFields login = {{"login", "guest-1001"}, {"password", "game-password-1001"}};
    EXPECT_EQ(http.Last().request.form, login) << "no \"v\"";
    // User id 0 counts as a failed login even though a token came with it, so the first event is
    // Error.
    ReplyLast(R"({"userId":0,"authToken":"x"})");
    connection->PokerAuthorization();
    ReplyLast(R"({"userId":12,"authToken":"poker-tok"})");
    EXPECT_EQ(poker, (std::vector<RequestStatus>{RequestStatus::Error, RequestStatus::Done}));
    EXPECT_EQ(DirectoryHolder::Instance()->pokerUser->userId, 12);

    connection->GetCurrentUserLocation();
    EXPECT_EQ(http.Last().request.url, "https://game/control/users_status");
    // The token is the game server's, while the id in the data is the account's 1001, written as a
    // JSON string and not as a number.
    const engine::HttpFields location = {{"authToken", "poker-tok"},
                                         {"data", R"({"userIds":["1001"]})"}};
    EXPECT_EQ(http.Last().request.form, location);
    const std::size_t before = SentCount();
    ReplyLast(R"({"time":"t","data":[{"roomId":"r1"}]})");
    EXPECT_EQ(SentCount(), before) << "in a room: nothing";
    connection->GetCurrentUserLocation();
    // An empty room id means the player sits nowhere, and the reply then leads on to the lobby
    // login. The earlier reply with r1 sent nothing.
    ReplyLast(R"({"time":"t","data":[{"roomId":""}]})");
    EXPECT_EQ(http.Last().request.url, "https://game/lobby/login");
}

}  // namespace
