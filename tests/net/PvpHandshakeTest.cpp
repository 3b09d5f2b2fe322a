// The one-to-one match handshake over private messages: what each message does on each side,
// which messages are taken at all (only from the opponent of the challenge in play, with its
// number, once), and the steps from the own table to the match room.
#include <nlohmann/json.hpp>

#include "PlayerChannelFixture.h"
#include "core/AntiSpamManager.h"
#include "core/Services.h"
#include "core/EventManager.h"
#include "core/config/ConfigurationData.h"
#include "net/ConstantData.h"

namespace {

using nettest::PlayerChannelFixture;
using nlohmann::json;

// Opponent ids are numbers because a received event carries senderId as a number. The calls that
// send take text, hence the std::to_string around them.
constexpr int kBob = 6001;
// The three paths are compared with the end of a request's URL, so the host in front of them does
// not matter to the counts.
constexpr std::string_view kLeave = "/poker/leave_room";
constexpr std::string_view kJoin = "/poker/join_room";
constexpr std::string_view kCreate = "/lobby/create_room";
constexpr int kEve = 6002;

// The tests play the server by hand: outgoing requests are recorded by http, Receive delivers the
// opponent's messages, SendLeaveRoomEvent and SendJoinRoomEvent raise the room events, and Frame
// lets time pass. A step of the handshake therefore goes on only when the test raises what it
// waits for.
class PvpHandshakeTest : public PlayerChannelFixture {
  protected:
    // The base set-up has to run before SignIn. The stakes and the fold time stored here reappear
    // in the form that creates the match room, as "20" and "15".
    void SetUp() override {
        PlayerChannelFixture::SetUp();
        SignIn();
        PlayerHolder& holder = *PlayerHolder::Instance();
        holder.gameType = "poker";
        holder.roomInfo->roomId = "r-1";
        holder.roomInfo->smallBet = Decimal(20);
        holder.roomInfo->autoFold = 15;
    }

    PlayerHolder& holder() { return *PlayerHolder::Instance(); }

    // A "PrivateMessageEvent" from that player with the message's fields.
    void Receive(int senderId, const std::string& type, const std::string& aaid,
                 const std::string& roomId = "") {
        // The message travels as JSON text inside the event's own JSON, so it is encoded twice.
        // All six keys are present, with null for what has no value, and roomId is filled only
        // when one is given.
        json message = {{"type", type}, {"aaid", aaid}, {"serverId", nullptr},
                        {"gameType", nullptr}, {"roomId", nullptr}, {"roomName", nullptr}};
        if (!roomId.empty()) message["roomId"] = roomId;
        ReceiveText(senderId, message.dump());
    }
    // Takes the text as it is, so that a test can deliver what Receive cannot build, such as
    // broken JSON. Any sender other than kBob gets Eve's name and photo.
    void ReceiveText(int senderId, const std::string& text) {
        const json data = {{"message", text},
                           {"senderId", senderId},
                           {"senderName", senderId == kBob ? "Bob" : "Eve"},
                           {"senderPhoto", senderId == kBob ? "bob.png" : "eve.png"}};
        stomp->PlayerMessage(Player("PrivateMessageEvent", data.dump()));
    }

    // The private messages posted so far: each as "type>receivers" ("1x1>6001").
    std::vector<std::string> Messages() const {
        // The list starts at the beginning of the test and is in sending order, so a test that
        // wants only the new messages has to note the size first. Several receivers would be
        // joined without a separator.
        std::vector<std::string> sent;
        for (const json& payload : Payloads()) {
            const json message = json::parse(payload["message"].get<std::string>());
            std::string line = message["type"].get<std::string>() + ">";
            for (const auto& receiver : payload["receivers"]) line += receiver.get<std::string>();
            sent.push_back(line);
        }
        return sent;
    }
    // Also checks the form of every private message it passes: the token has to be the first field
    // and the JSON the second, since both are read by position.
    std::vector<json> Payloads() const {
        std::vector<json> payloads;
        for (const auto& request : http.Sent()) {
            if (!request.request.url.ends_with(ConstantData::SEND_PRIVATE_MESSAGE)) continue;
            const auto& form = request.request.form;
            EXPECT_EQ(form.at(0), (std::pair<std::string, std::string>{"authToken", "tok"}));
            EXPECT_EQ(form.at(1).first, "data");
            payloads.push_back(json::parse(form.at(1).second));
        }
        return payloads;
    }
    std::size_t SentTo(std::string_view path) const {
        std::size_t count = 0;
        // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
        for (const auto& request : http.Sent()) count += request.request.url.ends_with(path);
        return count;
    }
    std::vector<engine::HttpFields> FormsTo(std::string_view path) const {
        std::vector<engine::HttpFields> forms;
        for (const auto& request : http.Sent())
            if (request.request.url.ends_with(path)) forms.push_back(request.request.form);
        return forms;
    }
    std::string Field(const engine::HttpFields& form, const std::string& name) const {
        for (const auto& [key, value] : form)
            if (key == name) return value;
        return "<none>";
    }

    // A challenge from this player to Bob: its number.
    std::string ChallengeBob() {
        // EXPECT and not ASSERT, because an ASSERT cannot be used in a function that returns a
        // value. If nothing is pending, the next line gives "" instead of reading an empty
        // optional.
        EXPECT_TRUE(players->SendChallenge(std::to_string(kBob)));
        return holder().pvpPending ? holder().pvpPending->aaid : "";
    }
};

TEST_F(PvpHandshakeTest, AChallengeGoesOutWithANumberBelowTheRangeAndWaitsForItsAnswer) {
    const std::string aaid = ChallengeBob();
    EXPECT_EQ(Messages(), std::vector<std::string>{"1x1>6001"});
    const json message = json::parse(Payloads().at(0)["message"].get<std::string>());
    EXPECT_EQ(message["aaid"], aaid);
    EXPECT_TRUE(message["roomId"].is_null());
    // std::stoi throws on text that does not begin with a number, which fails the test as well, so
    // the number has to be readable as decimal text.
    const int number = std::stoi(aaid);
    EXPECT_GE(number, 0);
    EXPECT_LT(number, 65485);
    EXPECT_EQ(holder().pvpPending->opponentId, "6001");
}

// What each message does, from whom and in which state: only the answer of the challenge in
// play, with its number, counts, and only once.
TEST_F(PvpHandshakeTest, EachMessageIsTakenOnlyFromItsOpponentWithItsNumber) {
    // The first five fields set up the row and its message, the last three are the expected
    // effect. sent and popups cover only what follows the message, while leaves also counts the
    // row's own set-up, so a challenge or acceptance that left the table by itself would show.
    struct Case {
        const char* name;
        bool challenged;  // this player challenged Bob first
        bool accepted;    // this player accepted Bob's challenge "77" first
        int sender;
        const char* type;
        const char* aaid;  // "pending": the number of the challenge sent
        std::vector<std::string> sent;
        std::vector<std::string> popups;
        std::size_t leaves;
    };
    const std::vector<std::string> none;
    // Most refused rows differ from a taken one in a single point: the sender, the number or the
    // state. The exception to the number rule is 1x1_failed, taken with "5" although "77" was
    // accepted, because it is matched by its sender. A refusal by Bob of his pending challenge
    // must not be added here: it would hold back the later rows' challenges to him.
    const Case cases[] = {
        {"a challenge opens the request popup", false, false, kBob, "1x1", "31", none,
         {"Popups.PvPGameRequest bob.png|p.png|31|6001"}, 0},
        {"an accepted answer leaves the table", true, false, kBob, "1x1_accept", "pending", none,
         none, 1},
        {"an answer from another player", true, false, kEve, "1x1_accept", "pending", none, none,
         0},
        {"an answer with another number", true, false, kBob, "1x1_accept", "12", none, none, 0},
        {"an answer to no challenge", false, false, kBob, "1x1_accept", "12", none, none, 0},
        {"a refusal from another player", true, false, kEve, "1x1_refuse", "pending", none, none,
         0},
        {"a room announced for the challenge accepted", false, true, kBob, "1x1_ready", "77", none,
         none, 1},
        {"a room announced by another player", false, true, kEve, "1x1_ready", "77", none, none,
         0},
        {"a room announced with another number", false, true, kBob, "1x1_ready", "78", none, none,
         0},
        {"a room announced before any acceptance", false, false, kBob, "1x1_ready", "77", none,
         none, 0},
        {"a room announced to the challenger", true, false, kBob, "1x1_ready", "pending", none,
         none, 0},
        {"the challenger gave up", false, true, kBob, "1x1_failed", "5", none,
         {"Popups.RemovePvpRequestPopup 6001"}, 0},
        {"an unknown type", true, false, kBob, "1x1_later", "pending", none, none, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The holder outlives the row, so a challenge left from the row before could make this
        // row's message count.
        holder().pvpPending.reset();
        holder().pvpAccepted.reset();
        // At a table the first step is a leave request, which is what the leaves column counts. In
        // the lobby no leave would be sent and the count would be 0 for the wrong reason.
        application->state = ApplicationState::Room;
        application->currentRoom = CurrentRoom::Public;
        const std::size_t leavesBefore = SentTo(kLeave);
        std::string pending;
        if (c.challenged) pending = ChallengeBob();
        if (c.accepted) players->AcceptChallenge(std::to_string(kBob), "77");
        // Taken after the set-up, which itself sends a 1x1 or 1x1_accept. With one such message
        // before is 1, and the comparison below starts at the second.
        const std::size_t before = Messages().size();
        calls.clear();

        // One side has to be a std::string, or the comparison would be between two pointers and
        // not between the texts.
        Receive(c.sender, c.type, c.aaid == std::string("pending") ? pending : c.aaid, "r-9");
        Frame();
        const std::vector<std::string> all = Messages();
        EXPECT_EQ(std::vector<std::string>(all.begin() + before, all.end()), c.sent);
        EXPECT_EQ(calls, c.popups);
        EXPECT_EQ(SentTo(kLeave) - leavesBefore, c.leaves);
        // A message that is not taken must not change the kind of room either, which would happen
        // if a step began without its request.
        if (c.leaves == 0) {
            EXPECT_EQ(application->currentRoom, CurrentRoom::Public);
        }
        // Error and not Done, because Done would carry the step on to creating or joining a room,
        // and those requests would run into the next row.
        connection->SendLeaveRoomEvent(RequestStatus::Error);  // ends any step left running
    }
}

TEST_F(PvpHandshakeTest, TheRequestPopupsAnswersOnTheBusAreSent) {
    Frame();
    // The last argument is the player's choice: true sends 1x1_accept, false sends 1x1_refuse.
    services::Bus()->SendPvpAnswer(std::to_string(kBob), "31", true);
    services::Bus()->SendPvpAnswer(std::to_string(kEve), "32", false);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"1x1_accept>6001", "1x1_refuse>6002"}));
    // The refusal to Eve comes second and must not replace the acceptance of Bob's challenge,
    // which the later 1x1_ready is checked against.
    EXPECT_EQ(holder().pvpAccepted, (PlayerHolder::PvpChallenge{"6001", "31"}));
}

TEST_F(PvpHandshakeTest, AReplayedAcceptanceOrAnnouncementMovesNobodyTwice) {
    const std::string aaid = ChallengeBob();
    application->state = ApplicationState::Room;
    Receive(kBob, "1x1_accept", aaid);
    Receive(kBob, "1x1_accept", aaid);
    EXPECT_EQ(SentTo(kLeave), 1u);

    // Ends the step begun by Bob's acceptance, so that Eve's announcement starts one of its own.
    // The total of 2 below is one leave for each opponent, with both repeats adding nothing.
    connection->SendLeaveRoomEvent(RequestStatus::Error);
    players->AcceptChallenge(std::to_string(kEve), "40");
    Receive(kEve, "1x1_ready", "40", "r-9");
    Receive(kEve, "1x1_ready", "40", "r-9");
    EXPECT_EQ(SentTo(kLeave), 2u);
}

TEST_F(PvpHandshakeTest, ARefusalBlocksTheNextChallengeToThatPlayerForTheHold) {
    const std::string aaid = ChallengeBob();
    Receive(kBob, "1x1_refuse", aaid);
    EXPECT_FALSE(holder().pvpPending);
    // The two frames add up to 1.1 s: at 0.5 s the notice has to be still waiting, and past 1 s it
    // has to be out. The challenge itself is dropped at once, before the notice.
    Frame(0.5);
    EXPECT_TRUE(calls.empty()) << "the notice waits 1 s";
    Frame(0.6);
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "Popups.ClosePvPGameRequestWait",
                         "Popups.Buddy_Notification PvpDeclined bob.png|p.png|pvp_declined"}));

    // The blocked call reports false and posts no request, so the caller can tell that no answer
    // is to be expected.
    EXPECT_FALSE(players->SendChallenge(std::to_string(kBob)));
    EXPECT_EQ(Messages(), std::vector<std::string>{"1x1>6001"}) << "nothing more sent";
    Frame(AntiSpamManager::kHoldSeconds);
    Frame();
    EXPECT_TRUE(players->SendChallenge(std::to_string(kBob)));
}

TEST_F(PvpHandshakeTest, AChallengeFromAPlayerWhoWasRefusedIsRefusedWithoutAPopup) {
    // The hold is entered directly, as an id in text form, so the test does not depend on how a
    // refusal fills the list.
    services::AntiSpam()->pvpRequestUserList.push_back(std::to_string(kBob));
    Receive(kBob, "1x1", "31");
    EXPECT_EQ(Messages(), std::vector<std::string>{"1x1_refuse>6001"});
    EXPECT_TRUE(calls.empty());
}

TEST_F(PvpHandshakeTest, AnAcceptanceAfterTheCancelTellsTheOpponentThatItIsOver) {
    const std::string aaid = ChallengeBob();
    // The flag is set while the challenge stays pending, so Bob's answer still matches by sender
    // and number and it is the flag that turns it into a 1x1_failed.
    holder().pvpFailed = true;  // the wait popup's cancel
    // Another profile opened meanwhile does not change who hears of it.
    holder().SetMessageReceiverId(kEve);
    // The notice has to go to the sender of the acceptance, 6001, and not to the receiver id set
    // just above, 6002. The flag is used up by it, and no room step starts.
    Receive(kBob, "1x1_accept", aaid);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"1x1>6001", "1x1_failed>6001"}));
    const json failed = json::parse(Payloads().at(1)["message"].get<std::string>());
    EXPECT_NE(failed["aaid"], aaid) << "a fresh number";
    EXPECT_FALSE(holder().pvpFailed);
    EXPECT_EQ(SentTo(kLeave), 0u);
    EXPECT_EQ(SentTo(kCreate), 0u);
}

// A cancel ends only the challenge it cancelled: the next one, accepted, leads to its match.
TEST_F(PvpHandshakeTest, AChallengeAfterACancelledOneGoesOnToItsMatch) {
    application->state = ApplicationState::Room;
    ChallengeBob();
    holder().pvpFailed = true;  // the wait popup's cancel
    // ASSERT because the next line reads the pending challenge, which exists only if this one went
    // out. The cancel of Bob's challenge must not reach Eve's acceptance, or she would get a
    // 1x1_failed in place of a match.
    ASSERT_TRUE(players->SendChallenge(std::to_string(kEve)));
    Receive(kEve, "1x1_accept", holder().pvpPending->aaid);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"1x1>6001", "1x1>6002"}));
    EXPECT_EQ(application->currentRoom, CurrentRoom::PvpAccept);
}

TEST_F(PvpHandshakeTest, TheGivenUpChallengeIsNoLongerAcceptedOnTheOtherSide) {
    players->AcceptChallenge(std::to_string(kBob), "77");
    Receive(kBob, "1x1_failed", "5");
    // Puts the player at a table, so that an acceptance still held would show as a leave request.
    // At no table the count would be 0 either way.
    application->state = ApplicationState::Room;
    Receive(kBob, "1x1_ready", "77", "r-9");
    EXPECT_EQ(SentTo(kLeave), 0u);
}

// The challenger's road: the leave, the two-seat room with the stakes of the table left, the
// join, and the announcement with the room's id.
TEST_F(PvpHandshakeTest, TheChallengerLeavesCreatesJoinsAndAnnouncesTheRoom) {
    application->state = ApplicationState::Room;
    const std::string aaid = ChallengeBob();
    Receive(kBob, "1x1_accept", aaid);
    EXPECT_EQ(application->currentRoom, CurrentRoom::PvpAccept);
    EXPECT_EQ(SentTo(kCreate), 0u) << "not before the leave";

    // Stands for the server's confirmation of the leave. The create request may follow only now,
    // since the player is still seated at the old table until then.
    connection->SendLeaveRoomEvent(RequestStatus::Done);
    const auto creates = FormsTo(kCreate);
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(Field(creates[0], "roomName"), "Guest 5001 VS Bob");
    EXPECT_EQ(Field(creates[0], "smallBet"), "20");
    EXPECT_EQ(Field(creates[0], "maxPlayers"), "2");
    EXPECT_EQ(Field(creates[0], "autoFold"), "15");
    EXPECT_EQ(Field(creates[0], "password"), "");

    // The announcement takes its room id from here when the join is confirmed, so the id has to be
    // in place before the next line. With the old "r-1" still stored, Bob would be sent to the
    // table just left.
    holder().roomInfo->roomId = "r-new";  // the room-created event's room, stored before the join
    connection->SendJoinRoomEvent(RequestStatus::Done);
    ASSERT_EQ(Messages(), (std::vector<std::string>{"1x1>6001", "1x1_ready>6001"}));
    const json ready = json::parse(Payloads().at(1)["message"].get<std::string>());
    EXPECT_EQ(ready["roomId"], "r-new");
    EXPECT_EQ(ready["aaid"], aaid);
    // The message carries its own name for the game, not the "poker" that the holder was given in
    // SetUp.
    EXPECT_EQ(ready["gameType"], "QZ_POKER");
    EXPECT_EQ(ready["roomName"], "Guest 5001 VS Bob");

    // The announcement belongs to one handshake and is used up by the first join, so joining
    // another room later sends Bob nothing.
    connection->SendJoinRoomEvent(RequestStatus::Done);
    EXPECT_EQ(Messages().size(), 2u) << "a later join announces nothing";
}

TEST_F(PvpHandshakeTest, TheChallengedPlayerLeavesAndJoinsTheAnnouncedRoom) {
    application->state = ApplicationState::Room;
    players->AcceptChallenge(std::to_string(kBob), "77");
    EXPECT_EQ(Messages(), std::vector<std::string>{"1x1_accept>6001"});
    Receive(kBob, "1x1_ready", "77", "r-9");
    // PvpReady marks the challenged side and PvpAccept the challenger's. The same leave
    // confirmation leads here to a join, there to a new room.
    EXPECT_EQ(application->currentRoom, CurrentRoom::PvpReady);
    connection->SendLeaveRoomEvent(RequestStatus::Done);
    const auto joins = FormsTo(kJoin);
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(Field(joins[0], "roomId"), "r-9");
    EXPECT_EQ(Field(joins[0], "password"), "");
    // The name is made on this side, with the own name first although Bob is the challenger here,
    // since the message came with a null roomName.
    EXPECT_EQ(holder().pvpRoomData.message.roomName, "Guest 5001 VS Bob");
    EXPECT_EQ(Messages().size(), 1u) << "the challenged player's room data is never sent";
}

TEST_F(PvpHandshakeTest, APlayerAtNoTableGoesStraightToTheMatchRoom) {
    application->state = ApplicationState::Lobby;
    holder().roomInfo = RoomInfo{};  // never at a table: the first choices for new rooms
    auto configuration = std::make_shared<config::PokerConfiguration>();
    auto bets = std::make_shared<config::Bets>();
    // Two entries in both lists, so that taking the first can be told from taking the last: 10 and
    // not 50 for the bet, 10 and not 30 for the fold time.
    bets->bets = {{Decimal(10)}, {Decimal(50)}};
    auto speeds = std::make_shared<config::Speeds>();
    speeds->speeds = {{"fast", 10}, {"slow", 30}};
    configuration->bets = bets;
    configuration->speeds = speeds;
    ConfigurationData::Instance()->pokerConfiguration = configuration;

    const std::string aaid = ChallengeBob();
    Receive(kBob, "1x1_accept", aaid);
    EXPECT_EQ(SentTo(kLeave), 0u);
    const auto creates = FormsTo(kCreate);
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(Field(creates[0], "smallBet"), "10");
    EXPECT_EQ(Field(creates[0], "autoFold"), "10");

    // The other side's road in the same state: with no table to leave, the announcement leads
    // directly to the join request.
    players->AcceptChallenge(std::to_string(kEve), "40");
    Receive(kEve, "1x1_ready", "40", "r-9");
    EXPECT_EQ(SentTo(kLeave), 0u);
    EXPECT_EQ(FormsTo(kJoin).size(), 1u);
}

// A leave that is never confirmed, or a room that never comes, ends the handshake's wait: a
// later leave or join of the player's own does not carry the old challenge on.
TEST_F(PvpHandshakeTest, AStepThatTheServerNeverEndsIsGivenUp) {
    application->state = ApplicationState::Room;
    std::string aaid = ChallengeBob();
    Receive(kBob, "1x1_accept", aaid);
    // One second past the limit, so the wait for the leave has run out before the confirmation
    // arrives. The late Done then finds no step and creates no room.
    Frame(PlayerHandler::kPvpStepSeconds + 1);
    Frame();
    EXPECT_EQ(application->currentRoom, CurrentRoom::Public);
    connection->SendLeaveRoomEvent(RequestStatus::Done);
    EXPECT_EQ(SentTo(kCreate), 0u);

    aaid = ChallengeBob();
    Receive(kBob, "1x1_accept", aaid);
    // This time the leave is confirmed in time and the wait for the new room runs out instead. The
    // create request went out, but the late join must not send a 1x1_ready.
    connection->SendLeaveRoomEvent(RequestStatus::Done);
    EXPECT_EQ(SentTo(kCreate), 1u);
    Frame(PlayerHandler::kPvpStepSeconds + 1);
    Frame();
    connection->SendJoinRoomEvent(RequestStatus::Done);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"1x1>6001", "1x1>6001"}))
        << "no announcement after the time-out";
}

// A leave that fails or is turned down ends the step at once: the player stays at his table as
// the kind of room it is, and a later leave of his own does not carry the old challenge on.
TEST_F(PvpHandshakeTest, ALeaveThatDoesNotHappenEndsTheStepAtTheTableLeft) {
    struct Case {
        const char* name;
        std::string reply;  // "": the request fails
    };
    const Case cases[] = {
        {"refused", R"({"result":false})"},
        {"unreadable", "<html>busy</html>"},
        {"failed", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        application->state = ApplicationState::Room;
        // A kind other than Public, so that putting back the kind held before can be told from
        // falling back to a fixed one.
        application->currentRoom = CurrentRoom::SitnGo;
        // Requests add up over the rows, so the check below compares with the count at the start
        // of this row.
        const std::size_t creates = SentTo(kCreate);
        Receive(kBob, "1x1_accept", ChallengeBob());
        ASSERT_EQ(application->currentRoom, CurrentRoom::PvpAccept);
        // The answer is given by the id of the last request, so that request has to be the leave
        // and no other.
        ASSERT_TRUE(http.Last().url.ends_with(kLeave));
        if (c.reply.empty())
            http.Fail(http.Last().id, "Connection refused");
        else
            http.Reply(http.Last().id, c.reply);
        Frame();
        EXPECT_EQ(application->currentRoom, CurrentRoom::SitnGo);
        // Both events have to be without listeners again. One left behind would react to the
        // player's own next leave, and they would pile up from row to row.
        EXPECT_EQ(connection->LeaveRoomEvent.Count(), 0u);
        EXPECT_EQ(connection->LeaveRoomRefused.Count(), 0u);
        connection->SendLeaveRoomEvent(RequestStatus::Done);
        EXPECT_EQ(SentTo(kCreate), creates) << "no match room after the step ended";
        // The step's time limit must not act after the step has ended, or it would change the kind
        // of room a second time.
        Frame(PlayerHandler::kPvpStepSeconds + 1);
        EXPECT_EQ(application->currentRoom, CurrentRoom::SitnGo);
    }
}

TEST_F(PvpHandshakeTest, AnUnreadableOrEmptyMessageIsIgnored) {
    // The four texts fail at different points: no text at all, text that is not JSON, an object
    // without a type, and valid JSON that is no object. None may throw, open a popup or send an
    // answer.
    for (const char* text : {"", "not json", R"({"aaid":"3"})", "[1,2]"}) {
        SCOPED_TRACE(text);
        ReceiveText(kBob, text);
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(Messages().empty());
    }
}

}  // namespace
