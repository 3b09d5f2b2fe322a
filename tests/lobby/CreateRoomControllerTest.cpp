// The create-room form in a world over the fake HTTP client: its defaults, the steppers over the
// configured lists (a short bet list or no speeds fix the choice with a log line instead of
// reading past the list), and the request the confirm sends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/holders/PlayerHolder.h"
#include "lobby/CreateRoomController.h"
#include "net/SignInFixture.h"

namespace {

using lobby::ButtonDirection;
using lobby::CreateRoomController;
using ::testing::Contains;
using ::testing::HasSubstr;

// Each test goes through Form, which installs the lists before it builds the popup and runs the
// frame that starts it. The test then presses the steppers and confirms, and reads the texts and
// indexes on the form itself. Whatever left for the server is read back through Creates, so a
// refusal shows as a count that does not grow.
class CreateRoomControllerTest : public nettest::SignInFixture {
  protected:
    void SetUp() override {
        SignInFixture::SetUp();
        SignedIn();
        addresses.game = "https://game";
        // The token comes back as the authToken field of the request expected in the confirm test.
        DirectoryHolder::Instance()->pokerUser = PokerUser{.userId = 5001, .authToken = "tok-5001"};
        // The request is expected to carry QZ_POKER for this type, not this text as it stands.
        PlayerHolder::Instance()->gameType = "poker";
    }

    // The form over a configuration with these bets and speeds, started.
    CreateRoomController& Form(const std::vector<const char*>& bets,
                               const std::vector<std::pair<const char*, int>>& speeds) {
        auto configuration = std::make_shared<config::PokerConfiguration>();
        auto betList = std::make_shared<config::Bets>();
        for (const char* bet : bets) betList->bets.push_back({Decimal::Parse(bet)});
        auto speedList = std::make_shared<config::Speeds>();
        for (const auto& [name, value] : speeds) speedList->speeds.push_back({name, value});
        configuration->bets = betList;
        configuration->speeds = speedList;
        // This has to be in place before the frame below, because the starting form fills its
        // labels from these lists.
        ConfigurationData::Instance()->pokerConfiguration = configuration;

        engine::GameObject& popup = world.CreateObject("CreateRoom");
        auto& form = popup.AddComponent<CreateRoomController>();
        const auto child = [&](const char* name) -> engine::GameObject& {
            return world.CreateObject(name, &popup);
        };
        // The fields are wired after AddComponent but before the frame, since the start already
        // writes the speed, seats and blinds texts.
        form.roomName = &child("RoomName").AddComponent<engine::ui::InputField>();
        form.password = &child("Password").AddComponent<engine::ui::InputField>();
        form.speed = &child("Speed").AddComponent<engine::ui::Text>();
        form.playerCount = &child("Seats").AddComponent<engine::ui::Text>();
        form.smallBets = &child("Blinds").AddComponent<engine::ui::Text>();
        Frame();  // the form starts
        return form;
    }

    // The pointers lead into the client's own list of sent requests, so call this again after a
    // send instead of keeping an earlier result.
    std::vector<const engine::FakeHttpClient::SentRequest*> Creates() const {
        std::vector<const engine::FakeHttpClient::SentRequest*> found;
        for (const auto& sent : http.Sent())
            if (sent.request.url.find("/lobby/create_room") != std::string::npos)
                found.push_back(&sent);
        return found;
    }
};

const std::vector<const char*> kFiveBets = {"10", "20", "50", "100", "500"};
// The number is what the request sends as autoFold: choosing Normal sends 20.
const std::vector<std::pair<const char*, int>> kThreeSpeeds = {
    {"Slow", 30}, {"Normal", 20}, {"Fast", 10}};

TEST_F(CreateRoomControllerTest, TheFormStartsAtFiveSeatsTheFirstSpeedAndTheFirstBet) {
    CreateRoomController& form = Form(kFiveBets, kThreeSpeeds);
    EXPECT_EQ(form.playerCount->text, "5");
    EXPECT_EQ(form.speed->text, "Slow");
    // For a bet of 10 the blinds are 5/10, and the buy-in runs from 10 to 200 times the bet, 100
    // to 2000.
    EXPECT_EQ(form.smallBets->text, "5/10 - 100/2000");
    // The index goes 1, 2, 3, 4 and stays at 4 on the fifth press, which is the bet of 500.
    for (int press = 0; press < 5; ++press) form.InitBets(ButtonDirection::Right);
    EXPECT_EQ(form.currentBetsIndex, 4);
    EXPECT_EQ(form.smallBets->text, "250/500 - 5000/100000");
    // Speeds wrap where bets and seats stop: left of index 0 is index 2, and right of that is 0
    // again.
    form.InitSpeed(ButtonDirection::Left);
    EXPECT_EQ(form.speed->text, "Fast");
    form.InitSpeed(ButtonDirection::Right);
    EXPECT_EQ(form.speed->text, "Slow");
    // From five seats the presses give 6, 7, 8, 9 and 9 again.
    for (int press = 0; press < 5; ++press) form.InitPlayerCount(ButtonDirection::Right);
    EXPECT_EQ(form.playerCount->text, "9");
}

TEST_F(CreateRoomControllerTest, TooFewBetsOrNoSpeedsFixTheChoiceWithALogLine) {
    struct Case {
        const char* what;
        std::vector<const char*> bets;
        std::vector<std::pair<const char*, int>> speeds;
        bool betsStep;
        bool speedStep;
        const char* logged;
    };
    // Three bets are too few to step through, yet the first of them can still be sent. An empty
    // list leaves nothing to send.
    const Case cases[] = {
        {"three bets", {"10", "20", "50"}, kThreeSpeeds, false, true, "3 bets configured"},
        {"no bets", {}, kThreeSpeeds, false, true, "0 bets configured"},
        {"no speeds", kFiveBets, {}, true, false, "no speeds configured"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this a line logged by an earlier case could satisfy the check below.
        logLines.clear();
        CreateRoomController& form = Form(c.bets, c.speeds);
        EXPECT_EQ(form.BetsStepper(), c.betsStep);
        EXPECT_EQ(form.SpeedStepper(), c.speedStep);
        EXPECT_TRUE(Logged(c.logged));
        // Six presses are more than either list holds, so an index that was not held fixed would
        // leave 0 or run past the end.
        for (int press = 0; press < 6; ++press) {
            form.InitBets(ButtonDirection::Right);
            form.InitSpeed(ButtonDirection::Left);
        }
        // The index is checked only where the choice is fixed; with five bets the same presses
        // move it.
        if (!c.betsStep) {
            EXPECT_EQ(form.currentBetsIndex, 0);
        }
        if (!c.speedStep) {
            EXPECT_EQ(form.currentSpeedIndex, 0);
        }
        // With nothing to send for a missing list, the confirm sends nothing.
        form.roomName->SetText("Friends");
        // Requests of earlier cases stay in the client's list, so only the growth counts: one for
        // three bets, none for the other two cases.
        const std::size_t before = Creates().size();
        form.CreateRoom();
        EXPECT_EQ(Creates().size(), before + (c.bets.empty() || c.speeds.empty() ? 0 : 1));
        world.DestroyImmediate(form.gameObject());
    }
}

TEST_F(CreateRoomControllerTest, TheConfirmSendsTheChoicesAndThePasswordOrNothingWhenRefused) {
    CreateRoomController& form = Form(kFiveBets, kThreeSpeeds);
    form.password->SetText("with space");
    form.CreateRoom();  // no name
    form.roomName->SetText("Friends");
    form.CreateRoom();  // a space in the password
    EXPECT_TRUE(Creates().empty());

    form.password->SetText("letmein");
    // One press each turns 10 into 20, five seats into 4 and Slow into Normal, so each choice in
    // the request differs from its default.
    form.InitBets(ButtonDirection::Right);
    form.InitPlayerCount(ButtonDirection::Left);
    form.InitSpeed(ButtonDirection::Right);
    form.CreateRoom();
    form.password->SetText("");
    form.CreateRoom();  // an empty password is sent empty
    // This must stop the test on failure, because the lines below index both requests.
    ASSERT_EQ(Creates().size(), 2u);
    // The whole form is compared, so an extra or a missing field fails as well.
    const engine::HttpFields expected = {{"authToken", "tok-5001"}, {"gameType", "QZ_POKER"},
                                         {"roomName", "Friends"},   {"smallBet", "20"},
                                         {"maxPlayers", "4"},       {"autoFold", "20"},
                                         {"password", "letmein"}};
    EXPECT_EQ(Creates()[0]->request.form, expected);
    EXPECT_THAT(Creates()[1]->request.form,
                Contains(std::pair<std::string, std::string>("password", "")));
    EXPECT_EQ(form.Password(), "");
    // The password stays masked in log text even after the input field has been cleared.
    EXPECT_THAT(engine::Log::Mask("typed letmein"), ::testing::Not(HasSubstr("letmein")));
}

}  // namespace
