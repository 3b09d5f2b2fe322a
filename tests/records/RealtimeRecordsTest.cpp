/*
 * Reads the records of the realtime channels from fixture documents and short inline texts, and
 * checks what each field holds. The envelope is read first; entries of a player payload are then
 * found by key and read as records of their own, while each event of a room batch already carries
 * its record or the error that stopped it. Two helpers fetch batch events and typed records and
 * throw when one is absent, which ends only the running test. Several tests pick events by
 * position, so they depend on the order in room_events.json. The later tests cover odd payloads,
 * places in the text and broken JSON.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "Fixtures.h"
#include "data/records/BettingEvents.h"
#include "data/records/CardName.h"
#include "data/records/ChatMessageData.h"
#include "data/records/GameInfo.h"
#include "data/records/HandEvents.h"
#include "data/records/InboxRecords.h"
#include "data/records/LoginSocket.h"
#include "data/records/Message.h"
#include "data/records/Notifications.h"
#include "data/records/PlayerEvents.h"
#include "data/records/PlayerMessageData.h"
#include "data/records/RoomInfo.h"
#include "data/records/RoomMessageData.h"
#include "data/records/SeatEvents.h"
#include "data/records/UserInfo.h"

using core::json::IntFromText;
using core::json::JsonKind;
using core::json::Read;
using core::json::ReadErrorKind;

namespace {

// Amounts are compared as text so that their scale counts as well: "88.00" and "88" are equal as
// numbers but not here.
std::string Text(const Decimal& amount) {
    return amount.ToString();
}
using Cards = std::vector<std::string>;

// Returns a reference into the event's variant, so the event must outlive it; the tests copy the
// record or use it at once. The stored error is looked at first because it names the field and the
// reason, where the second exception could only say that the record is absent.
template <class T>
const T& Payload(const RoomData& event) {
    if (event.recordError)
        throw std::runtime_error(event.eventType + ": " + event.recordError->Describe());
    // get_if gives null both when the event holds no record and when it holds one of another type,
    // so asking for the wrong T ends in the exception below and not in a misread record.
    const T* record = std::get_if<T>(&event.record);
    if (!record) throw std::runtime_error(event.eventType + ": no record of that type");
    return *record;
}

// Hands back the events without the text they were read from. Their payload places can't be
// resolved from this result, so a test that needs them reads the fixture itself and keeps the
// text.
std::vector<RoomData> BatchEvents(const std::string& fixture) {
    auto envelope = Read<RoomMessageData>(Fixture(fixture));
    if (!envelope) throw std::runtime_error(fixture + ": " + envelope.error().Describe());
    // An absent events key throws, but an empty list passes; the callers' check of the size
    // catches that case before they index.
    if (!envelope->data.events) throw std::runtime_error(fixture + ": no events");
    return *envelope->data.events;
}

}  // namespace

TEST(RealtimeRecords, LoginEventEnvelopeAndItsUserGameAndRoom) {
    auto envelope = Read<PlayerMessageData>(Fixture("login_event.json"));
    ASSERT_TRUE(envelope) << envelope.error().Describe();
    EXPECT_EQ(envelope->target, "player_game-token-5005");
    EXPECT_EQ(envelope->eventType, "LoginEvent");
    EXPECT_EQ(envelope->index, 1);
    EXPECT_EQ(envelope->timestamp, "1700000000123");
    const auto& data = envelope->data;
    // The results of Find are dereferenced below without a check of their own, so the test must
    // stop here if one of the three keys is absent.
    ASSERT_TRUE(data.Contains("userInfo") && data.Contains("gameInfo") &&
                data.Contains("roomInfo"));

    // The envelope keeps its payload as a table of untyped values; each becomes a record only
    // through a second Read, which can fail on its own without spoiling the envelope.
    auto user = Read<UserInfo>(*data.Find("userInfo"));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userName, "Ann the Magnificent Player");
    EXPECT_EQ(user->id, 5005);
    EXPECT_EQ(user->authToken, "other-token");
    EXPECT_EQ(user->photo, "http://pics/5005.png");
    EXPECT_EQ(user->vip, 3);
    EXPECT_TRUE(user->canChat);
    EXPECT_EQ(Text(user->balance), "12345.60");
    EXPECT_EQ(user->role, "player");
    EXPECT_EQ(user->xp, 4200);
    EXPECT_EQ(user->level, 9);

    auto game = Read<GameInfo>(*data.Find("gameInfo"));
    ASSERT_TRUE(game) << game.error().Describe();
    EXPECT_EQ(game->gameId, "g-77");
    EXPECT_EQ(game->roomId, "r-1");
    EXPECT_EQ(game->round, "FLOP");
    EXPECT_EQ(game->freePlaces, 7);
    EXPECT_EQ(game->takenPlaces, 2);
    EXPECT_EQ(game->currentPlayerId, 5005);
    // actions is optional, and the flags below are read through it. An assertion that stops the
    // test is needed, since EXPECT would go on to dereference an empty value.
    ASSERT_TRUE(game->actions);
    EXPECT_TRUE(game->actions->call);
    EXPECT_FALSE(game->actions->check);
    EXPECT_TRUE(game->actions->raise);
    EXPECT_FALSE(game->actions->bet);
    EXPECT_TRUE(game->actions->all_in);
    EXPECT_TRUE(game->actions->fold);
    EXPECT_EQ(game->currentPlayerTimeLeft, 11);
    EXPECT_EQ(Text(game->bankAmount), "35.50");
    EXPECT_EQ(game->ante, 0);
    EXPECT_EQ(Text(game->smallBet), "0.50");
    // The comparison covers order as well as content: the cards must stay in the sequence in which
    // they were sent.
    EXPECT_EQ(game->communityCards, (Cards{"ACE_SPADES", "TEN_HEARTS", "TWO_CLUBS"}));
    EXPECT_EQ(game->waitingListCount, 2);
    EXPECT_EQ(Text(game->lastBetAmount), "1.00");
    EXPECT_EQ(Text(game->lastRaiseAmount), "0.50");
    EXPECT_EQ(game->eventIndex, 314);
    EXPECT_EQ(game->waitingListPosition, 1);

    // The seats are taken by index from here on, so a wrong count has to end the test first.
    ASSERT_EQ(game->players.size(), 2u);
    const RoomUser& ann = game->players[0];
    EXPECT_EQ(ann.id, 5005);
    EXPECT_EQ(ann.userName, "Ann");
    EXPECT_EQ(ann.placeId, 0);
    EXPECT_EQ(ann.lastActiveTime, "1700000000");
    EXPECT_EQ(ann.pocketCards, (Cards{"KING_HEARTS", "KING_SPADES"}));
    EXPECT_EQ(Text(ann.stack->value), "88.00");
    // Only the number of entries is checked here. They are texts that hold JSON of their own,
    // which SeatInboxHoldsGiftRecordsAsText opens.
    EXPECT_EQ(ann.inbox.size(), 2u);
    EXPECT_EQ(ann.photo, "http://pics/5005.png");
    EXPECT_EQ(ann.role, "player");
    EXPECT_EQ(Text(ann.betChips->value), "1.00");
    EXPECT_TRUE(ann.canChat);
    EXPECT_EQ(ann.vip, 3);
    ASSERT_TRUE(ann.state);
    EXPECT_EQ(ann.state->commands, (Cards{"call", "raise"}));
    EXPECT_EQ(ann.state->position, "dealer_SB");
    EXPECT_EQ(ann.state->status, "player");
    EXPECT_EQ(ann.cardsCombination->shortDescription, "Pair");
    EXPECT_EQ(ann.cardsCombination->description, "Pair of Kings");
    EXPECT_EQ(ann.waitingListPosition, 0);
    EXPECT_EQ(ann.sitoutCount, 1);
    const RoomUser& bob = game->players[1];
    EXPECT_EQ(Text(bob.stack->value), "0.1") << "0.1 stays exactly one tenth";
    // A seat without a bet has no bet chips at all. That is kept apart from a bet of zero, so code
    // that uses betChips must test it before reading its value.
    EXPECT_FALSE(bob.betChips);
    EXPECT_TRUE(bob.pocketCards.empty());
    EXPECT_EQ(bob.state->status, "sitout_now");

    auto room = Read<RoomInfo>(*data.Find("roomInfo"));
    ASSERT_TRUE(room) << room.error().Describe();
    EXPECT_EQ(room->roomId, "r-1");
    EXPECT_EQ(room->roomName, "Table 1");
    EXPECT_EQ(room->roomType, "omaha");
    EXPECT_EQ(room->creatorId, 12);
    EXPECT_EQ(room->gameType, "QZ_POKER");
    EXPECT_EQ(room->path, "/poker");
    EXPECT_EQ(room->autoFold, 15);
    EXPECT_EQ(Text(room->smallBet), "0.50");
    EXPECT_EQ(Text(room->minBuyIn), "10.00");
    EXPECT_EQ(Text(room->maxBuyIn), "100.00");
    EXPECT_EQ(room->maxPlaces, 9);
    EXPECT_EQ(room->takenPlaces, 2);
    EXPECT_EQ(room->freePlaces, 7);
    EXPECT_EQ(room->joinedUsersCount, 3);
    EXPECT_TRUE(room->password);
    EXPECT_EQ(room->specialPlaces, 0);
    // payment is held as text, so it is compared directly, unlike the buy-in amounts above, which
    // are decimals and go through Text.
    EXPECT_EQ(room->payment, "2.50");
    // An untyped value keeps the document's own characters: the blank after the colon is still
    // there, which it would not be if the value had been parsed and written out again.
    EXPECT_EQ(room->stack.text, R"({"value": 1500})");
    EXPECT_EQ(room->prizes.kind, JsonKind::Array);
    EXPECT_EQ(room->interval.text, "60");
    EXPECT_FALSE(room->vip);
    EXPECT_EQ(room->flags, "sng:random");
}

// A seat's inbox is a list of strings, each to be parsed as a document of its own. The second
// entry is not JSON, yet the login event and the game around it read without error: the fault
// shows only when that entry is opened.
TEST(RealtimeRecords, SeatInboxHoldsGiftRecordsAsText) {
    auto envelope = Read<PlayerMessageData>(Fixture("login_event.json"));
    ASSERT_TRUE(envelope);
    auto game = Read<GameInfo>(*envelope->data.Find("gameInfo"));
    ASSERT_TRUE(game);
    // This refers into game, which has to stay alive as long as the entries are in use.
    const auto& inbox = game->players[0].inbox;
    auto gift = Read<InboxGift>(inbox[0]);
    ASSERT_TRUE(gift) << gift.error().Describe();
    EXPECT_EQ(gift->type, "gift");
    EXPECT_EQ(gift->gift->id, "g1");
    EXPECT_EQ(gift->gift->name, "Rose");
    EXPECT_EQ(gift->gift->pic, "rose.png");
    EXPECT_FLOAT_EQ(gift->gift->w, 1.5f);
    EXPECT_FLOAT_EQ(gift->gift->h, 2.0f);
    EXPECT_EQ(gift->sender->id, "12");
    EXPECT_EQ(gift->sender->name, "Bob");
    EXPECT_EQ(Read<InboxGift>(inbox[1]).error().kind, ReadErrorKind::NotJson);
}

TEST(RealtimeRecords, RoomBatchCarriesEveryTableEventInOrder) {
    // The text is kept in a variable because the payload places are positions in it; the check of
    // the chat payload below cuts from this same string.
    const std::string text = Fixture("room_events.json");
    auto envelope = Read<RoomMessageData>(text);
    ASSERT_TRUE(envelope) << envelope.error().Describe();
    EXPECT_EQ(envelope->target, "room_r-1");
    EXPECT_EQ(envelope->eventType, "RoomEvent");
    EXPECT_EQ(envelope->index, 40);
    EXPECT_EQ(envelope->timestamp, "1700000001000");
    const auto& events = envelope->data.events;
    ASSERT_TRUE(events);
    // Keys of the payload other than events are collected in others, so an empty table shows that
    // the batch held nothing besides its events.
    EXPECT_TRUE(envelope->data.others.empty());
    // This sequence is what the fixed indexes in the next two tests rely on: "ChatMessageEvent" is
    // events[0], "DealEvent" is events[14] and "FlashEvent" is events[20]. An event added in the
    // middle of the fixture moves those after it.
    std::vector<std::string> types;
    for (const RoomData& event : *events) types.push_back(event.eventType);
    EXPECT_EQ(types, (Cards{"ChatMessageEvent",    "JoinRoomEvent",    "LeaveRoomEvent",
                            "SitInEvent",          "StopPlayingEvent", "WaitingListUpdateEvent",
                            "SitOutEvent",         "AllInEvent",       "RaiseEvent",
                            "BlindEvent",          "CallEvent",        "CheckEvent",
                            "FoldEvent",           "BuyInEvent",       "DealEvent",
                            "RoundEvent",          "NextPlayerEvent",  "ShowHandEvent",
                            "CommunityCardsEvent", "WinnerEvent",      "FlashEvent"}));
    const RoomData& first = (*events)[0];
    EXPECT_EQ(first.target, "room_r-1");
    EXPECT_EQ(first.index, 41);
    EXPECT_EQ(first.timestamp, "t41");
    EXPECT_EQ(first.data.kind, JsonKind::Object);
    // The expected text has the blanks after colons and commas just as the fixture has them, since
    // the place covers the original characters and not a rewritten form.
    EXPECT_EQ(
        first.data.In(text),
        R"({"message": "gl hf", "playerName": "Bob", "playerId": 12, "roomId": "r-1", "playerRole": "player"})")
        << "the payload's place in the envelope's text";
    // Three things are told apart here: the payload is null, there is no record, and there is no
    // error either. Code that handles events must not take a missing record for a failed read.
    const RoomData& flash = events->back();
    EXPECT_TRUE(flash.data.IsNull());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(flash.record)) << "no record for that type";
    EXPECT_FALSE(flash.recordError);
}

TEST(RealtimeRecords, TableEventPayloads) {
    const auto events = BatchEvents("room_events.json");
    // The checks below index up to events[13], and the number 21 stands for the whole fixture. A
    // changed fixture stops the test here instead of comparing the wrong events.
    ASSERT_EQ(events.size(), 21u);

    const auto chat = Payload<ChatMessageData>(events[0]);
    EXPECT_EQ(chat.message, "gl hf");
    EXPECT_EQ(chat.playerName, "Bob");
    EXPECT_EQ(chat.playerId, 12);
    EXPECT_EQ(chat.roomId, "r-1");
    EXPECT_EQ(chat.playerRole, "player");

    const auto join = Payload<JoinRoomEventObject>(events[1]);
    EXPECT_EQ(join.status, "joined");
    EXPECT_EQ(join.playerId, 12);
    EXPECT_EQ(join.roomId, "r-1");

    const auto leave = Payload<LeaveRoomEventObject>(events[2]);
    EXPECT_EQ(leave.roomId, "r-1");
    EXPECT_EQ(leave.playerId, 13);

    const auto sitIn = Payload<SetInEventObject>(events[3]);
    EXPECT_EQ(Text(sitIn.amount), "50.00");
    // balance is text while amount beside it is a decimal, so only amount goes through Text. The
    // same split appears in the stop and buy-in payloads.
    EXPECT_EQ(sitIn.balance, "950.00");
    // The seat is optional in this record and is reached through an arrow; the fixture's event has
    // one, but a payload may come without it.
    EXPECT_EQ(sitIn.player->placeId, 4);
    EXPECT_EQ(Text(sitIn.player->stack->value), "50.00");
    EXPECT_EQ(sitIn.playerId, 12);
    EXPECT_EQ(sitIn.roomId, "r-1");

    const auto stop = Payload<StopPlayingEventObject>(events[4]);
    EXPECT_EQ(Text(stop.amount), "12.00");
    EXPECT_EQ(stop.balance, "962.00");
    EXPECT_TRUE(stop.forced);
    EXPECT_EQ(stop.playerId, 12);
    EXPECT_EQ(stop.roomId, "r-1");
    EXPECT_EQ(stop.status, "left");

    const auto wait = Payload<UpdateWaitListData>(events[5]);
    // index and waitingListLength are separate numbers: this payload gives 2 for the first and 3
    // for the second, so fields filled the wrong way round would show.
    EXPECT_EQ(wait.action, "add");
    EXPECT_EQ(wait.roomId, "r-1");
    EXPECT_EQ(wait.index, 2);
    EXPECT_EQ(wait.playerId, 14);
    EXPECT_EQ(wait.waitingListLength, 3);

    const auto sitOut = Payload<SitOutEvent>(events[6]);
    EXPECT_EQ(sitOut.status, "sitout_next_round");
    EXPECT_EQ(sitOut.playerId, 12);
    EXPECT_EQ(sitOut.roomId, "r-1");

    const auto allIn = Payload<AllInEventObject>(events[7]);
    EXPECT_EQ(Text(allIn.amount), "88.00");
    EXPECT_EQ(allIn.roomId, "r-1");
    // For this all-in both amounts are 88.00, so the check can't tell them apart; the raise below,
    // with 3.00, 4.00 and 2.00, is the one that would show swapped amounts.
    EXPECT_EQ(Text(allIn.currentBetAmount), "88.00");
    EXPECT_EQ(allIn.playerId, 5005);
    EXPECT_EQ(allIn.gameId, "g-77");

    const auto raise = Payload<RaiseEventObject>(events[8]);
    EXPECT_EQ(Text(raise.amount), "3.00");
    EXPECT_EQ(raise.roomId, "r-1");
    EXPECT_EQ(Text(raise.currentBetAmount), "4.00");
    EXPECT_EQ(Text(raise.raisedAmount), "2.00");
    EXPECT_EQ(raise.playerId, 12);
    EXPECT_EQ(raise.gameId, "g-77");

    const auto blind = Payload<BlindEventObject>(events[9]);
    EXPECT_EQ(Text(blind.amount), "0.50");
    EXPECT_EQ(blind.playerId, 12);
    EXPECT_EQ(blind.roomId, "r-1");
    EXPECT_EQ(blind.gameId, "g-77");

    const auto call = Payload<CallEventObject>(events[10]);
    EXPECT_EQ(Text(call.amount), "1.50");
    EXPECT_EQ(call.roomId, "r-1");
    EXPECT_EQ(Text(call.currentBetAmount), "2.00");
    EXPECT_EQ(call.playerId, 13);
    EXPECT_EQ(call.gameId, "g-77");

    const auto check = Payload<CheckEventObject>(events[11]);
    EXPECT_EQ(Text(check.currentBetAmount), "0");
    EXPECT_EQ(check.playerId, 14);
    EXPECT_EQ(check.roomId, "r-1");
    EXPECT_EQ(check.gameId, "g-77");

    const auto fold = Payload<FoldEventObject>(events[12]);
    EXPECT_EQ(fold.gameId, "g-77");
    // A seat inside an event is read to the same depth as one in the game info, down to the list
    // of commands in its state.
    EXPECT_EQ(fold.player->state->commands, (Cards{"fold"}));
    EXPECT_EQ(fold.playerId, 13);
    EXPECT_EQ(fold.roomId, "r-1");

    const auto buyIn = Payload<BuyInEventObject>(events[13]);
    EXPECT_EQ(buyIn.balance, "900.00");
    EXPECT_EQ(Text(buyIn.buyIn), "50.00");
    EXPECT_EQ(buyIn.gameId, "g-77");
    EXPECT_EQ(buyIn.playerId, 12);
    EXPECT_EQ(buyIn.roomId, "r-1");
    EXPECT_EQ(buyIn.status, "sitout_now");
}

// Takes up the batch where the test before it ends: events[14] to events[19]. The last one,
// events[20], has no record to check.
TEST(RealtimeRecords, HandFlowPayloads) {
    const auto events = BatchEvents("room_events.json");
    ASSERT_EQ(events.size(), 21u);

    const auto deal = Payload<DealEventObject>(events[14]);
    EXPECT_EQ(deal.roomId, "r-1");
    EXPECT_EQ(deal.ante, 0);
    EXPECT_EQ(Text(deal.smallBet), "0.50");
    ASSERT_EQ(deal.players.size(), 2u);
    EXPECT_EQ(deal.players[1].id, 5005);
    // The deal carries "g-78" where the betting events before it carry "g-77", so the id has to
    // come from each payload and not from a value remembered for the batch.
    EXPECT_EQ(deal.gameId, "g-78");

    const auto round = Payload<RoundEventObject>(events[15]);
    EXPECT_EQ(round.roomId, "r-1");
    EXPECT_EQ(round.round, "TURN");
    // The round event is checked to carry four cards, whereas the community cards event below
    // holds a single one, so the length of communityCards differs between the two kinds of event.
    EXPECT_EQ(round.communityCards.size(), 4u);
    EXPECT_EQ(Text(round.bankAmount), "12.50");
    EXPECT_EQ(round.gameId, "g-78");

    const auto next = Payload<NextPlayerEventObject>(events[16]);
    EXPECT_EQ(next.roomId, "r-1");
    EXPECT_EQ(Text(next.lastRaiseAmount), "2.00");
    EXPECT_EQ(Text(next.currentBetAmount), "4.00");
    EXPECT_EQ(next.playerId, 5005);
    // One flag that is set and one that is not are checked, so a reader that gave all of them the
    // same value would fail.
    EXPECT_TRUE(next.actions->all_in);
    EXPECT_FALSE(next.actions->check);
    EXPECT_EQ(next.gameId, "g-78");

    const auto show = Payload<ShowHandEventObject>(events[17]);
    EXPECT_EQ(show.pocketCards, (Cards{"ACE_HEARTS", "ACE_CLUBS"}));
    EXPECT_EQ(show.communityCards, (Cards{"ACE_SPADES"}));
    EXPECT_EQ(show.shortDescription, "Trips");
    EXPECT_EQ(show.playerId, 12);
    EXPECT_EQ(show.description, "Three Aces");
    EXPECT_EQ(show.gameId, "g-78");

    const auto community = Payload<CommunityCardsEventObject>(events[18]);
    EXPECT_EQ(community.roomId, "r-1");
    EXPECT_EQ(community.communityCards, (Cards{"FIVE_SPADES"}));
    EXPECT_EQ(community.gameId, "g-78");

    const auto result = Payload<WinnerEventObject>(events[19]);
    // The field has an underscore at its end because auto is a keyword in C++ and can't name a
    // member.
    EXPECT_FALSE(result.auto_);
    ASSERT_EQ(result.winners.size(), 1u);
    const Winner& w = result.winners[0];
    EXPECT_EQ(Text(w.amount), "24.50");
    EXPECT_EQ(w.playerId, 12);
    EXPECT_EQ(w.userName, "Bob");
    EXPECT_EQ(w.shortDescription, "Trips");
    EXPECT_EQ(w.description, "Three Aces");
    EXPECT_EQ(w.comboCards.size(), 5u);
    ASSERT_EQ(result.losers.size(), 1u);
    EXPECT_EQ(result.losers[0].playerId, 5005);
    EXPECT_EQ(result.gameId, "g-78");
    EXPECT_EQ(Text(result.players[0].stack->value), "74.50");
    EXPECT_EQ(result.roomId, "r-1");
    EXPECT_EQ(Text(result.rest[0].amount), "0.50");
    EXPECT_EQ(result.pause, 5);
}

// Keys match their fields whatever their case: "STATUS" fills status and "PlayerID" fills
// playerId. A key without a field, such as "Extra", is passed over without an error.
TEST(RealtimeRecords, PayloadKeysInAnotherCaseStillFillTheirFields) {
    auto sitOut = Read<SitOutEvent>(R"({"STATUS": "sitout_now", "PlayerID": 12, "Extra": 1})");
    ASSERT_TRUE(sitOut);
    EXPECT_EQ(sitOut->status, "sitout_now");
    EXPECT_EQ(sitOut->playerId, 12);
    // Absent keys are no error either: the record reads and the field keeps its default. A caller
    // who needs to know whether a balance was sent has to look for the empty text.
    auto stop = Read<StopPlayingEventObject>(R"({"playerId": 12})");
    ASSERT_TRUE(stop);
    EXPECT_TRUE(stop->balance.empty()) << "a payload without balance leaves it empty";
    // Leniency ends at the type of a value: the string "3" is refused for a decimal field,
    // although its characters would parse as a number.
    EXPECT_EQ(Read<RaiseEventObject>(R"({"amount": "3"})").error().kind, ReadErrorKind::WrongType);
}

TEST(RealtimeRecords, InboxPayloadIsReadKeyByKey) {
    auto envelope = Read<RoomMessageData>(Fixture("inbox_event.json"));
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->eventType, "InboxEvent");
    // This payload has no events key, so the list is absent and not just empty, and the payload's
    // entries are found in others instead.
    EXPECT_FALSE(envelope->data.events);
    const auto& data = envelope->data.others;
    // An entry taken from the table offers its content as text, so a number has to be converted
    // before it can be compared as one; IntFromText does that step.
    EXPECT_EQ(IntFromText(data.Find("playerId")->text), 5005);
    EXPECT_EQ(data.Find("gameId")->text, "g-78");
    // Only this entry is a record; the player and game ids beside it are picked out singly. An
    // error in value would therefore leave them readable.
    auto value = Read<InBoxEventData::Value>(*data.Find("value"));
    ASSERT_TRUE(value) << value.error().Describe();
    EXPECT_EQ(value->type, "gift");
    EXPECT_EQ(value->gift->id, "g1");
    EXPECT_EQ(value->gift->name, "Rose");
    // Here the gift's sizes are text and the sender's id is a number. In InboxGift, tested above,
    // it is the other way round: w and h are floats and the id is text. The two records can't
    // stand in for each other.
    EXPECT_EQ(value->gift->w, "64");
    EXPECT_EQ(value->gift->h, "64");
    EXPECT_EQ(value->gift->pic, "rose.png");
    EXPECT_EQ(value->sender->id, 12);
    EXPECT_EQ(value->sender->name, "Bob");
    EXPECT_EQ(value->roomId, "r-1");
}

TEST(RealtimeRecords, PlayerChannelRecordsAndNotificationDetails) {
    // The fixture is one table with a payload under each name, and RecordAt reads the entry of
    // that name as the given type. Adding a record to this test needs only a new key, not a new
    // position.
    const auto events = FixtureTable("player_events.json");
    const auto error = RecordAt<ErrorEventData>(events, "ErrorEvent");
    EXPECT_EQ(error.cause, "not enough chips");
    EXPECT_EQ(error.action, "sit_in");
    EXPECT_EQ(error.code, 13);
    EXPECT_EQ(RecordAt<LeaveRoomEventObject>(events, "LeaveRoomEvent").playerId, 12);

    const auto message = RecordAt<Message>(events, "PrivateMessage");
    EXPECT_EQ(message.type, "1x1_ready");
    EXPECT_EQ(message.aaid, "4242");
    EXPECT_EQ(message.serverId, "2");
    EXPECT_EQ(message.gameType, "QZ_POKER");
    EXPECT_EQ(message.roomId, "r-9");
    EXPECT_EQ(message.roomName, "Ann VS Bob");

    const auto request = RecordAt<Notification_BuddyRequest>(events, "buddy_request");
    // The ids of people in notifications are text, "12" here, while the events of a room give them
    // as numbers.
    EXPECT_EQ(request.sender->id, "12");
    EXPECT_EQ(request.sender->name, "Bob");
    EXPECT_EQ(request.sender->photo, "http://pics/12.png");
    EXPECT_TRUE(request.sender->online);
    const auto accepted = RecordAt<Notification_BuddyRequest_Response>(events, "buddy_accepted");
    EXPECT_EQ(accepted.receiver->id, "13");
    // The other buddy notification has online set and this one does not, so together they show
    // that the flag is read and not fixed.
    EXPECT_FALSE(accepted.receiver->online);

    const auto chips = RecordAt<Notification_Chips>(events, "balance_update");
    EXPECT_EQ(chips.id, "n-1");
    EXPECT_EQ(Text(chips.amount), "500.00");
    EXPECT_EQ(chips.why, "gift");
    EXPECT_EQ(chips.sender->name, "Bob");
    EXPECT_TRUE(chips.balance.IsZero()) << "only the amount given: balance 0";

    const auto vip = RecordAt<Notification_GetVip>(events, "vip_update");
    EXPECT_EQ(vip.id, "n-2");
    // vip is text in this record, while the user and the seat of the login event hold it as the
    // number 3.
    EXPECT_EQ(vip.vip, "3");
    EXPECT_EQ(vip.vipLeft, "30 days");
    EXPECT_EQ(vip.buyer->id, "12");
    EXPECT_EQ(vip.buyer->name, "Bob");
    EXPECT_EQ(vip.buyer->photo, "http://pics/12.png");

    const auto gift = RecordAt<Notification_Gift>(events, "gift");
    // A gift has two ids of different types: id is the number 5 and gid the text "rose-1".
    // Comparing both guards against one being filled from the other's key.
    EXPECT_EQ(gift.gift->id, 5);
    EXPECT_EQ(gift.gift->gid, "rose-1");
    EXPECT_EQ(gift.gift->name, "Rose");
    EXPECT_EQ(gift.gift->pic, "rose.png");
    EXPECT_EQ(gift.receiver->id, "5005");
    EXPECT_EQ(gift.sender->name, "Bob");
}

// Both entries are read as the same record, and a missing field is no reading error. It is IsLogin
// that tells whether the record is enough to log in with, so it has to be asked after the read.
TEST(RealtimeRecords, GameServerLoginNeedsTokenAndUserId) {
    const auto events = FixtureTable("player_events.json");
    const auto login = RecordAt<LoginSocket>(events, "LoginSocket");
    EXPECT_EQ(login.gameType, "QZ_POKER");
    EXPECT_EQ(login.userId, "5005");
    EXPECT_EQ(login.authToken, "game-token-5005");
    // The room is empty and IsLogin below is still true, so a login does not depend on a room
    // being named.
    EXPECT_EQ(login.roomId, "");
    EXPECT_EQ(login.serverId, 3);
    EXPECT_TRUE(login.IsLogin());
    EXPECT_FALSE(RecordAt<LoginSocket>(events, "LoginSocketWithoutUser").IsLogin());
}

TEST(RealtimeRecords, CardTextsNameACardOnlyInTheirExactForm) {
    const auto ace = ParseCardName("ACE_SPADES");
    ASSERT_TRUE(ace);
    EXPECT_EQ(ace->rank, CardRank::ACE);
    EXPECT_EQ(ace->suit, CardSuit::SPADES);
    const auto ten = ParseCardName("TEN_HEARTS");
    ASSERT_TRUE(ten);
    EXPECT_EQ(ten->rank, CardRank::TEN);
    EXPECT_EQ(ten->suit, CardSuit::HEARTS);
    // Two more texts cover the other two suits. The results are dereferenced without a check, as
    // both texts have the exact form.
    EXPECT_EQ(ParseCardName("TWO_DIAMONDS")->rank, CardRank::TWO);
    EXPECT_EQ(ParseCardName("KING_CLUBS")->suit, CardSuit::CLUBS);
    // Each text breaks one part of the form: nothing at all, no underscore, digits for the rank, a
    // hyphen, a third part, lower case, an empty rank, an empty suit, and a misspelt suit.
    for (const char* text : {"", "ACESPADES", "10_HEARTS", "TEN-HEARTS", "ACE_SPADES_X",
                             "ace_spades", "_SPADES", "ACE_", "ACE_HEATS"}) {
        EXPECT_FALSE(ParseCardName(text)) << text;
    }
}

TEST(RealtimeRecords, BatchPayloadsThatComeOddlyOrDoNotRead) {
    // The view refers to a string literal, which lives as long as the program, so the payload
    // places can be cut from it at any point below.
    const std::string_view text = R"({"eventType": "RoomEvent", "data": {"events": [
        {"data": {"playerId": 3, "status": "sitin"}, "eventType": "SitBackEvent"},
        {"eventType": "CallEvent", "data": "{\"amount\": 2.50, \"playerId\": 4}"},
        {"eventType": "CallEvent", "data": {"amount": "2.50", "playerId": 4, "gameId": {"x": "}"}}},
        {"eventType": "CheckEvent", "data": null},
        {"eventType": "MysteryEvent", "data": {"a": [1]}},
        {"eventType": "FoldEvent", "data": {"playerId": 5}}]}})";
    auto envelope = Read<RoomMessageData>(text);
    ASSERT_TRUE(envelope) << envelope.error().Describe();
    const auto& events = *envelope->data.events;
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(Payload<SitOutEvent>(events[0]).status, "sitin") << "payload before its event type";
    EXPECT_EQ(Text(Payload<CallEventObject>(events[1]).amount), "2.50") << "payload held as text";

    const RoomData& refused = events[2];
    // The refusal is stored in the event and the envelope still reads, so one payload with a value
    // of the wrong type costs only its own record.
    ASSERT_TRUE(refused.recordError);
    EXPECT_EQ(refused.recordError->kind, ReadErrorKind::WrongType);
    EXPECT_EQ(refused.recordError->path, "amount");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(refused.record))
        << "a payload that its record refused gives no record";
    // The record stopped at amount, the first key, yet the place runs to the payload's real end.
    // The reader therefore has to go on past the refused value, and the "}" inside the string must
    // not be taken for the end of the object.
    EXPECT_EQ(refused.data.In(text), R"({"amount": "2.50", "playerId": 4, "gameId": {"x": "}"}})");

    EXPECT_TRUE(std::holds_alternative<std::monostate>(events[3].record));
    EXPECT_FALSE(events[3].recordError) << "a null payload is no record, not an error";
    // An unknown event type gives no record, but its payload can still be had from the text by its
    // place.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(events[4].record));
    EXPECT_EQ(events[4].data.In(text), R"({"a": [1]})");
    EXPECT_EQ(Payload<FoldEventObject>(events[5]).playerId, 5)
        << "events after a refused one still read";

    // Of two payloads of one event, held before its event type came, the later one counts.
    for (const auto& [payloads, playerId] :
         {std::pair{R"("data": {"playerId": 7}, "data": {"playerId": 8})", 8},
          std::pair{R"("data": {"playerId": 7}, "data": null)", 0}}) {
        // Both payloads come before the event type, so neither can be read as a record until the
        // type is known.
        auto event =
            Read<RoomData>(std::string("{") + payloads + R"(, "eventType": "SitOutEvent"})");
        ASSERT_TRUE(event) << payloads;
        const auto* record = std::get_if<SitOutEvent>(&event->record);
        // The 0 stands for no record. In the second case the later null replaces the payload with
        // playerId 7, so a result of 7 would mean that the first payload had been kept.
        EXPECT_EQ(record ? record->playerId : 0, playerId) << payloads;
    }

    for (const char* text :
         {R"({"data": {"events": {"a": 1}}})", R"({"data": {"events": [5]}})",
          R"({"data": {"events": [{"eventType": "CallEvent", "data": {"amount": 1.}}]}})"}) {
        // These fail as a whole, unlike the refused call above. The first two have events of the
        // wrong shape, and in the third "1." is no JSON number at all, which no single event can
        // absorb, while the string "2.50" was sound JSON of the wrong type.
        EXPECT_FALSE(Read<RoomMessageData>(text)) << text;
    }
}

TEST(RealtimeRecords, OnlyAnEventTypeSpelledExactlyHasARecord) {
    // Each is a type with a record but for one letter: its first, one in its first or its last
    // eight, or one past the sixteenth; or one more letter.
    for (const char* type :
         {"XoundEvent", "RoZZZZZZZZ", "RoundEvenT", "NextPlayerEvenX", "NextPlaxerEvent",
          "ChatMessageEvenT", "WaitingListUpdatfEvent", "WaitingListUpdateEvenT", "CallEvents"}) {
        // The payload is a sound object, so a type matched by mistake would leave a record or an
        // error in the event, and both are checked. "RoundEvenT", for one, has the right length
        // and differs from a known type only in its last letter.
        auto event = Read<RoomData>(std::string(R"({"eventType": ")") + type +
                                    R"(", "data": {"playerId": 1}})");
        ASSERT_TRUE(event) << type;
        EXPECT_TRUE(std::holds_alternative<std::monostate>(event->record)) << type;
        EXPECT_FALSE(event->recordError) << type;
    }
}

// A payload's place covers its JSON text exactly, without the blanks around it, whatever its kind,
// wherever it stands in its event and whether or not its event type has a record; a string's
// text comes unescaped.
TEST(RealtimeRecords, PayloadPlacesCoverTheirJsonTextExactly) {
    struct Case {
        const char* eventType;
        const char* payload;
        JsonKind kind;
        // What TextAt should give. It equals the payload except for strings, which lose their
        // quotes and escapes, and for null, which gives an empty text.
        const char* text;
    };
    // Event types with and without a record are mixed because the payload's end may be found in
    // two ways: by reading the fields or by passing over the value. FoldEvent with 7 also covers a
    // payload that is no object.
    const Case cases[] = {
        {"FlashEvent", R"({"a": [1, {"b": "}"}]})", JsonKind::Object, R"({"a": [1, {"b": "}"}]})"},
        {"FlashEvent", "[1, [2]]", JsonKind::Array, "[1, [2]]"},
        {"FlashEvent", R"("a \"b\" \u00e9")", JsonKind::String, "a \"b\" \xc3\xa9"},
        {"FlashEvent", "-12.50e1", JsonKind::Number, "-12.50e1"},
        {"FlashEvent", "true", JsonKind::Bool, "true"},
        {"FlashEvent", "null", JsonKind::Null, ""},
        {"FoldEvent", R"({"playerId": 5})", JsonKind::Object, R"({"playerId": 5})"},
        {"FoldEvent", R"("{\"playerId\": 5}")", JsonKind::String, R"({"playerId": 5})"},
        {"FoldEvent", "7", JsonKind::Number, "7"},
    };
    // The payload is followed once by the end of its event and once by a further key, each time
    // after blanks.
    for (const bool last : {false, true}) {
        for (const Case& c : cases) {
            std::string text = R"({"data": {"events": [{"eventType": ")";
            text.append(c.eventType).append(R"(", "data": )").append(c.payload);
            // The blanks matter most for values without a closing sign: -12.50e1 ends only where
            // the blank begins, and the place must not take in the blank, the comma or the brace.
            text.append(last ? " \n\t}]}}" : " \n\t, \"index\": 3}]}}");
            auto envelope = Read<RoomMessageData>(text);
            ASSERT_TRUE(envelope) << text << ": " << envelope.error().Describe();
            const RoomData& event = envelope->data.events->at(0);
            EXPECT_EQ(event.data.kind, c.kind) << text;
            // In gives the characters as they stand in the document, so a string keeps its quotes
            // and escapes here, while TextAt on the next line resolves them. A null is the
            // exception and gives nothing, not the word null.
            EXPECT_EQ(event.data.In(text), c.kind == JsonKind::Null ? "" : c.payload) << text;
            EXPECT_EQ(core::json::TextAt(text, event.data), c.text) << text;
        }
    }
    const std::string_view shorter = R"({"a": 1})";
    // The text has 8 characters. The place begins inside it but reaches far past its end, and the
    // answer is empty, not the part that would fit.
    EXPECT_EQ((core::json::JsonSpan{JsonKind::Object, 2, 40}.In(shorter)), "")
        << "a place beyond the text gives nothing";
    // A start past the end must be caught before the text is cut, even with nothing to take:
    // substr of a string_view throws for such a start.
    EXPECT_EQ((core::json::JsonSpan{JsonKind::Object, 40, 0}.In(shorter)), "");
}

// An event's seat is its own: a copy of the record copies the seat.
TEST(RealtimeRecords, ACopiedEventHasItsOwnSeat) {
    SetInEventObject sitIn;
    sitIn.player = RoomUser{};
    sitIn.player->id = 4;
    SetInEventObject copy = sitIn;
    // If copies shared one seat, this would change the original's id to 5 as well.
    copy.player->id = 5;
    EXPECT_EQ(sitIn.player->id, 4);
    // Assigning has to replace the seat too: an empty record takes it away from the copy and
    // leaves the original's in place.
    copy = SetInEventObject{};
    EXPECT_FALSE(copy.player);
    EXPECT_TRUE(sitIn.player);
}

TEST(RealtimeRecords, RefusedPayloadsGiveNoRecordWhereverTheRecordStopped) {
    // The record stops at its first, middle or last field; none of what it read is kept.
    for (const char* payload : {R"({"amount": "1", "playerId": 4, "roomId": "r"})",
                                R"({"playerId": 4, "amount": true, "roomId": "r"})",
                                R"({"playerId": 4, "roomId": "r", "gameId": "g", "amount": [1.5]})",
                                R"("{\"playerId\": 4, \"amount\": {}}")"}) {
        auto envelope = Read<RoomMessageData>(
            std::string(R"({"data": {"events": [{"eventType": "CallEvent", "data": )") + payload +
            "}]}}");
        // The envelope itself must read in all four cases; the error belongs to the event.
        ASSERT_TRUE(envelope) << payload << ": " << envelope.error().Describe();
        const RoomData& event = envelope->data.events->at(0);
        ASSERT_TRUE(event.recordError) << payload;
        EXPECT_EQ(event.recordError->kind, ReadErrorKind::WrongType) << payload;
        // The path starts at the payload and does not name events or data. It is the same for the
        // last case, where the payload is a string that holds the JSON.
        EXPECT_EQ(event.recordError->path, "amount") << payload;
        // In the second and third payloads playerId was read before amount failed. A record filled
        // halfway would look like a call with amount zero, so the variant has to go back to empty.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(event.record)) << payload;
    }
}

// Documents that are not JSON, each placed where no record reads it (a payload of an event type
// without a record, a key that no field takes) and where a record does: the frame is refused
// whole.
TEST(RealtimeRecords, FramesThatAreNotJsonThroughoutAreRefusedWhole) {
    // Among the byte sequences, c0 80 is an overlong form, ed a0 80 encodes a surrogate and f5
    // begins a code point beyond the Unicode range. The last entry states its length of 3, because
    // a plain C string would end at the zero byte and leave "[", which tests something else.
    const std::vector<std::string> notJson = {
        // truncated and misspelt literals
        "[tru]",
        "[nul]",
        "[fals]",
        "[truex]",
        "[nulll]",
        "[True]",
        "[NULL]",
        "[NaN]",
        "[Infinity]",
        "[-Infinity]",
        "[undefined]",
        // numbers
        "[01]",
        "[-01]",
        "[00]",
        "[1.]",
        "[.1]",
        "[1.e3]",
        "[1e]",
        "[1E+]",
        "[+1]",
        "[-]",
        "[0x1A]",
        "[1_000]",
        "[12..5]",
        "[1e1.5]",
        "[--1]",
        "[1-]",
        "[- 1]",
        // strings: bad escapes, lone surrogates, control characters, quotes
        R"(["\x"])",
        R"(["\u00"])",
        R"(["\u00zz"])",
        R"(["\'"])",
        R"(["\U0041"])",
        R"(["\ud800"])",
        R"(["\udc00"])",
        R"(["\ud800\u0041"])",
        R"(["\ud800\ud800"])",
        R"(["\ud800x"])",
        "[\"a\tb\"]",
        "[\"a\nb\"]",
        "[\"\x01\"]",
        "[\"a\x1f\"]",
        "['a']",
        "[\"abc]",
        "[\"\\\"]",
        // invalid UTF-8 in a string and outside one
        "[\"\xff\"]",
        "[\"\xc0\x80\"]",
        "[\"\xed\xa0\x80\"]",
        "[\"\xf5\x80\x80\x80\"]",
        "[\"\xe2\x82\"]",
        "[\"\x80\"]",
        "[\"\xf0\x9f\x98\"]",
        "[\xef\xbb\xbf 1]",
        // structure: trailing and missing commas, colons, keys
        "[1,]",
        R"({"a": 1,})",
        "[,1]",
        "[1,,2]",
        "[1 2]",
        "[1:2]",
        R"({"a" 1})",
        R"({"a": 1 "b": 2})",
        "{1: 2}",
        R"({"a"})",
        R"({"a":})",
        R"({,"a": 1})",
        "{a: 1}",
        R"({"a": 1; "b": 2})",
        R"({"a"::1})",
        // unclosed and mismatched containers
        "[1",
        "[[1]",
        R"({"a": [1})",
        R"({"a": {"b": 1})",
        "[1}",
        R"({"a": 1])",
        "[1]]",
        // garbage inside a value
        "[1] 2",
        "[1 x]",
        "[\"a\" \"b\"]",
        "[/* note */ 1]",
        "[1 // note\n]",
        std::string("[\0]", 3),
    };
    // The sign @ marks where a value goes. The last frame is the hardest: its amount is a string,
    // so the call record has already stopped with a wrong type when the broken text arrives. The
    // rest must still be checked, and the syntax error must win over the one held in the event.
    const std::vector<std::string> frames = {
        R"({"target": "player_1", "eventType": "X", "data": {"a": {"q": @}}})",
        R"({"target": "room_1", "eventType": "RoomEvent", "data": {"events": [
            {"eventType": "MysteryEvent", "data": {"x": @}}]}})",
        R"({"target": "room_1", "eventType": "RoomEvent", "data": {"events": [
            {"eventType": "FoldEvent", "data": {"playerId": 5, "unknown": @}}]}})",
        R"({"target": "room_1", "eventType": "RoomEvent", "data": {"events": [
            {"eventType": "CallEvent", "data": {"amount": "2.50", "rest": @}}]}})",
    };
    for (const std::string& frame : frames) {
        // Each frame has a single mark, and its position is taken from the unchanged pattern, so
        // an @ in an inserted text could not disturb it.
        const std::size_t at = frame.find('@');
        for (const std::string& inner : notJson) {
            const std::string text = frame.substr(0, at) + inner + frame.substr(at + 1);
            auto room = Read<RoomMessageData>(text);
            ASSERT_FALSE(room) << text;
            // The kind matters as much as the refusal: WrongType or another kind here would mean
            // that the fault in the text itself had been missed.
            EXPECT_EQ(room.error().kind, ReadErrorKind::NotJson) << text;
            EXPECT_FALSE(Read<PlayerMessageData>(text)) << text;
        }
        // The same places take every value that is JSON.
        for (const char* inner : {"[true, null, false]", "[-0, 0.5e-3, 1E+2, 12.50]",
                                  "[123456789012345678901234567890, 1e400]",
                                  R"(["\ud834\udd1e \u00e9 \"\\\/\b\f\n\r\t"])", "[\"\xc3\xa9\"]",
                                  R"({"": {}, "k": [[], [{}]]})"}) {
            const std::string text = frame.substr(0, at) + inner + frame.substr(at + 1);
            // The values are checked for their form only, so 1e400 passes although no double can
            // hold it, and so does a number of 30 digits. The last frame reads too: its amount of
            // the wrong type stays an error of that one event.
            EXPECT_TRUE(Read<RoomMessageData>(text)) << text;
            // The player envelope takes the room frames as well, because it keeps the payload as a
            // table and does not look for events in it.
            EXPECT_TRUE(Read<PlayerMessageData>(text)) << text;
        }
    }
}
