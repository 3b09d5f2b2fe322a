/*
 * Reads sample server replies into the account records and compares them field by field with the
 * expected values. Most replies come from one fixture table, loaded once for the suite and picked
 * by key through At; a few are written inline where a special case matters. The checks also pin
 * down how values are converted: numbers may arrive as text and text as numbers, decimals keep the
 * digits they were written with, and absent or null parts stay empty. Nested optional parts are
 * mostly asserted before they are followed, so a missing one ends the test instead of crashing it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "data/json/JsonReader.h"
#include "data/records/Achievements.h"
#include "data/records/Bonuses.h"
#include "data/records/Club.h"
#include "data/records/CurrentRooms.h"
#include "data/records/CurrentUserInfo.h"
#include "data/records/Jackpot.h"
#include "data/records/StatusReplies.h"
#include "data/records/TextLimits.h"
#include "data/records/UseData.h"
#include "data/records/User.h"
#include "data/records/UserLocation.h"
#include "data/records/UserProfile.h"

using core::json::JsonKind;

namespace {

class AccountRecords : public ::testing::Test {
  protected:
    // Runs once before the suite's first test. The tests only read the table, so sharing it does
    // not tie them to an order.
    static void SetUpTestSuite() { replies = FixtureTable("account_replies.json"); }
    template <class T>
    static T At(std::string_view key) {
        // The table is used unchecked, so it must have loaded. The key has to match the fixture's
        // spelling, which for some replies differs from the record's type name.
        return RecordAt<T>(*replies, key);
    }
    // Empty until the suite is set up, which keeps file access out of static initialisation.
    static inline std::optional<core::json::JsonTable> replies;
};

// Amounts are compared as text so that the written digits count: "12.50" and "12.5" would be
// different results.
std::string Text(const Decimal& amount) {
    return amount.ToString();
}

}  // namespace

// The account and the game have separate identities: id 1001 with one token here, id 5005 with
// another below.
TEST_F(AccountRecords, UserAndPokerUser) {
    const auto user = At<User>("User");
    EXPECT_TRUE(user.success);
    EXPECT_EQ(user.cause, "");
    EXPECT_EQ(user.code, 0);
    EXPECT_EQ(user.userId, 1001);
    EXPECT_EQ(user.authToken, "acc-token-1");
    EXPECT_EQ(user.serverLogin, "login-1001");
    EXPECT_EQ(user.serverPass, "pass-1001");
    EXPECT_EQ(user.serverId, 2);
    EXPECT_FALSE(user.requireUpdate);
    EXPECT_EQ(user.xref, "xref-sig");
    EXPECT_EQ(user.xsig, "xsig-sig");

    const auto poker = At<PokerUser>("PockerUser");
    EXPECT_EQ(poker.userId, 5005);
    EXPECT_EQ(poker.authToken, "game-token-5005");
}

TEST_F(AccountRecords, UseDataWithSettingsEventsAndClub) {
    const auto data = At<UseData>("UseData");
    EXPECT_TRUE(data.success);
    // Settings are optional in the reply, so their presence is asserted before the fields are
    // read. The switches are kept as the numbers 0 and 1.
    ASSERT_TRUE(data.settings);
    EXPECT_EQ(data.settings->volume, 1);
    EXPECT_EQ(data.settings->user_id, 1001);
    EXPECT_EQ(data.settings->auto_muck, 0);
    EXPECT_EQ(data.settings->auto_rebuy, 1);
    EXPECT_EQ(data.settings->block_gifts, 1);
    EXPECT_EQ(data.settings->block_requests, 0);
    EXPECT_EQ(data.settings->hide_combo, 1);
    // This list holds its ids as numbers, while the ignored users below hold theirs as text.
    EXPECT_EQ(data.blist, (std::vector<int>{12, 34}));
    ASSERT_EQ(data.ignored.size(), 1u);
    EXPECT_EQ(data.ignored[0].id, "77");
    EXPECT_EQ(data.ignored[0].name, "Spam");
    EXPECT_EQ(data.ignored[0].photo, "http://pics/77.png");

    // One record type serves several kinds of event, and the optional parts tell them apart: the
    // request has a sender and no gift, the second event carries a gift, and the third is checked
    // for its amount. The size is asserted because all three are indexed.
    ASSERT_EQ(data.events.size(), 3u);
    const UserEvents& request = data.events[0];
    EXPECT_EQ(request.id, "e1");
    EXPECT_EQ(request.type, "buddy_request");
    ASSERT_TRUE(request.sender);
    EXPECT_EQ(request.sender->id, "12");
    EXPECT_EQ(request.sender->name, "Ann");
    EXPECT_EQ(request.sender->photo, "http://pics/12.png");
    EXPECT_TRUE(request.sender->online);
    EXPECT_FALSE(request.gift);
    const UserEvents& gift = data.events[1];
    EXPECT_EQ(gift.gift_id, "g-9");
    ASSERT_TRUE(gift.gift);
    EXPECT_EQ(gift.gift->id, "g-9");
    EXPECT_EQ(gift.gift->gid, "5");
    EXPECT_EQ(gift.gift->name, "Rose");
    EXPECT_EQ(gift.gift->pic, "rose.png");
    // The trailing zero has to survive reading.
    EXPECT_EQ(Text(data.events[2].amount), "12.50");

    // The club's fields stay text, even the member count and the creation time.
    ASSERT_TRUE(data.club);
    EXPECT_EQ(data.club->id, "c1");
    EXPECT_EQ(data.club->user_id, "1001");
    EXPECT_EQ(data.club->name, "Aces");
    EXPECT_EQ(data.club->users, "14");
    EXPECT_EQ(data.club->is_abstract, "0");
    EXPECT_EQ(data.club->create_time, "1690000000");
    EXPECT_EQ(data.club->pic, "aces.png");
    EXPECT_TRUE(data.vip);
    EXPECT_EQ(data.devices, (std::vector<std::string>{"android", "ios"}));
    // Code and name arrive joined and are not split by the record.
    EXPECT_EQ(data.country, "DE|Germany");
    EXPECT_EQ(data.supportId, "sup-1");
    EXPECT_EQ(data.email, "ann@example.org");
}

TEST_F(AccountRecords, BonusesKeepTheirAmountsAndTheDailyDefault) {
    const auto data = At<UseData>("UseData");
    ASSERT_TRUE(data.bonuses);
    const Bonuses& bonuses = *data.bonuses;
    // The outer part is tested first, so the inner one is looked at only when there is a daily
    // bonus.
    ASSERT_TRUE(bonuses.daily_bonus && bonuses.daily_bonus->collected);
    EXPECT_TRUE(bonuses.daily_bonus->ready);
    const auto& collected = *bonuses.daily_bonus->collected;
    EXPECT_TRUE(collected.first);
    EXPECT_EQ(Text(collected.amount), "1500.00");
    EXPECT_EQ(collected.index, 3);
    // In this sample the parts add up to the amount: 100 + 1000 + 200 + 50 + 150 + 0 = 1500. The
    // record does not compute that; each value is read on its own, and the parts stay text while
    // the amount is a decimal.
    EXPECT_EQ(collected.loyalty, "100");
    EXPECT_EQ(collected.daily, "1000");
    EXPECT_EQ(collected.basic, "200");
    EXPECT_EQ(collected.days, "3");
    EXPECT_EQ(collected.club, "50");
    EXPECT_EQ(collected.vip, "150");
    EXPECT_EQ(collected.buddy, "0");
    EXPECT_TRUE(collected.success);
    ASSERT_TRUE(collected.xp);
    EXPECT_EQ(collected.xp->bonus, "10");
    EXPECT_EQ(collected.xp->xp, "250");
    EXPECT_EQ(collected.xp->level, "4");
    ASSERT_TRUE(bonuses.time_bonus);
    // Readiness is a value of its own and not worked out from the seconds: this bonus is not ready
    // with 3600, while the luck bonus below is ready with 10.
    EXPECT_FALSE(bonuses.time_bonus->ready);
    EXPECT_EQ(bonuses.time_bonus->seconds, 3600);
    EXPECT_EQ(Text(bonuses.time_bonus->amount), "250.5");
    ASSERT_TRUE(bonuses.luck_bonus);
    EXPECT_TRUE(bonuses.luck_bonus->ready);
    EXPECT_EQ(bonuses.luck_bonus->seconds, 10);
    EXPECT_EQ(bonuses.luck_bonus->limit, 3);
    EXPECT_EQ(bonuses.luck_bonus->interval, 60);
    EXPECT_EQ(bonuses.luck_bonus->ids.size(), 2u);
    ASSERT_TRUE(bonuses.like_bonus);
    EXPECT_EQ(Text(bonuses.like_bonus->amount), "0.10");

    // The default of -1 lets a missing amount be told apart from a real amount of zero. The other
    // fields of the same object are still read.
    const auto withoutAmount = At<Bonuses>("DailyBonusWithoutAmount");
    EXPECT_EQ(withoutAmount.daily_bonus->collected->amount, Decimal(-1)) << "no amount: stays -1";
    EXPECT_EQ(withoutAmount.daily_bonus->collected->index, 1);

    // The same bonuses can also come as a reply of their own, wrapped with a success flag.
    const auto reply = At<UserBonuses>("UserBonuses");
    EXPECT_TRUE(reply.success);
    EXPECT_EQ(Text(reply.bonuses->time_bonus->amount), "100");
}

TEST_F(AccountRecords, ClubsAndTheOwnClub) {
    const auto clubs = At<Clubs>("Clubs");
    EXPECT_TRUE(clubs.success);
    // The paging figures are taken as sent. The total of 41 covers more than this page's list,
    // which has just two entries, so it must not be replaced by the list's size.
    EXPECT_EQ(clubs.total, 41);
    EXPECT_EQ(clubs.page, 2);
    EXPECT_EQ(clubs.perPage, 20);
    EXPECT_EQ(clubs.q, "ki");
    ASSERT_EQ(clubs.list.size(), 2u);
    EXPECT_EQ(clubs.list[1].name, "Kingdom");
    const auto own = At<UserClub>("UserClub");
    EXPECT_TRUE(own.success);
    EXPECT_EQ(own.club->id, "c2");
}

// These replies are inline so that the exact JSON type of each value can be seen next to the
// expected result.
TEST_F(AccountRecords, ClubPicturesDetailsAndMembersTakeNumbersAsTextAndAnAbsentLeader) {
    auto images = core::json::Read<ClubImages>(R"({"success":true,"pics":["a.png","b.png"]})");
    ASSERT_TRUE(images);
    EXPECT_EQ(images->pics, (std::vector<std::string>{"a.png", "b.png"}));
    // Here id, users and multiplier are JSON numbers but the record keeps text, so 1.5 becomes
    // "1.5". The user_id is text already and passes through the same kind of field.
    auto info = core::json::Read<ClubInfo>(
        R"({"success":true,"info":{"id":12,"user_id":"7","name":"Aces","users":5,"rank":3,)"
        R"("bonus":"5%","respect":10,"multiplier":1.5,"pic":"a.png"}})");
    ASSERT_TRUE(info && info->info);
    EXPECT_EQ(info->info->id, "12");
    EXPECT_EQ(info->info->users, "5");
    EXPECT_EQ(info->info->multiplier, "1.5");
    // Deliberately long: a name of 80 letters has to come back cut to kMaxNameLetters.
    const std::string longName(80, 'n');
    auto people = core::json::Read<ClubPeople>(
        R"({"success":true,"total":"5","perPage":4,"people":[{"id":2001,"name":")" + longName +
        R"(","level":12,"balance":250000.25}],"leader":null})");
    ASSERT_TRUE(people);
    // The conversion works the other way too: the text "5" fills a numeric field.
    EXPECT_EQ(people->total, 5);
    ASSERT_EQ(people->people.size(), 1u);
    EXPECT_EQ(people->people[0].id, "2001");
    EXPECT_EQ(people->people[0].name.size(), kMaxNameLetters);
    EXPECT_EQ(Text(people->people[0].balance), "250000.25");
    // An explicit null reads as no leader and does not make the whole reply fail.
    EXPECT_FALSE(people->leader);
    // This reply leaves out the people and the paging figures, and it still reads.
    auto led = core::json::Read<ClubPeople>(R"({"success":true,"leader":{"id":"2002"}})");
    ASSERT_TRUE(led && led->leader);
    EXPECT_EQ(led->leader->id, "2002");
}

// The catalogue mixes types: the id and section are numbers, amount and bonus are decimals, and
// the rest is text, including flags such as done and collected.
TEST_F(AccountRecords, AchievementCatalogue) {
    const auto catalogue = At<Achievements>("Achievements");
    EXPECT_TRUE(catalogue.success);
    ASSERT_EQ(catalogue.achievements.size(), 1u);
    const auto& a = catalogue.achievements[0];
    EXPECT_EQ(a.id, 17);
    EXPECT_EQ(a.level_id, "2");
    EXPECT_EQ(a.name, "Shark");
    EXPECT_EQ(a.description, "Win 100 hands");
    EXPECT_EQ(a.type, "wins");
    EXPECT_EQ(a.field, "wins");
    // A whole number gains no fraction, while the bonus below keeps its two zeros.
    EXPECT_EQ(Text(a.amount), "100");
    EXPECT_EQ(a.reward, "500");
    EXPECT_EQ(a.xp, "50");
    EXPECT_EQ(Text(a.bonus), "500.00");
    EXPECT_EQ(a.vip_xp, "75");
    EXPECT_EQ(a.vip_bonus, "750");
    EXPECT_EQ(a.pic, "shark.png");
    EXPECT_EQ(a.cards, "AS,KS");
    EXPECT_EQ(a.game, "QZ_POKER");
    EXPECT_EQ(a.section, 4);
    EXPECT_EQ(a.repeat, "0");
    EXPECT_EQ(a.done, "1");
    EXPECT_EQ(a.collected, "0");
}

TEST_F(AccountRecords, JackpotsAreAnArray) {
    // The reply is a bare array with no object around it, so it is read as a list instead of
    // through At. The entry is followed unchecked and must exist in the fixture.
    auto jackpots = core::json::ReadList<Jackpot>(*replies->Find("Jackpots"));
    ASSERT_TRUE(jackpots) << jackpots.error().Describe();
    ASSERT_EQ(jackpots->size(), 2u);
    const Jackpot& j = (*jackpots)[0];
    EXPECT_EQ(j.id, 1);
    EXPECT_EQ(j.serverId, 2);
    EXPECT_EQ(j.name, "Royal");
    EXPECT_EQ(j.message, "Royal flush pays");
    EXPECT_EQ(j.start, "2024-01-01");
    EXPECT_EQ(j.stop, "2024-12-31");
    // This amount is plain text and not a decimal, so it is compared directly.
    EXPECT_EQ(j.amount, "1000000.00");
    EXPECT_EQ(j.dx, "5");
    EXPECT_EQ(j.dt, "60");
    EXPECT_EQ(j.combination, "ROYAL_FLUSH");
    EXPECT_EQ(j.odds, "1:649740");
    EXPECT_EQ(j.lastWinTime, "2024-05-05");
    // A jackpot can have no message; the field is then empty text.
    EXPECT_EQ((*jackpots)[1].message, "");
}

TEST_F(AccountRecords, RoomList) {
    const auto list = At<CurrentRooms>("CurrentRooms");
    ASSERT_EQ(list.rooms.size(), 1u);
    const PocketRoom& r = list.rooms[0];
    EXPECT_EQ(r.roomId, "r-1");
    EXPECT_EQ(r.roomName, "Table 1");
    // The field must be signed, because a negative creator id is a value that occurs.
    EXPECT_EQ(r.creatorId, -1);
    EXPECT_EQ(r.gameType, "QZ_POKER");
    EXPECT_EQ(r.path, "/poker");
    EXPECT_EQ(Text(r.autoFold), "15");
    EXPECT_EQ(Text(r.smallBet), "0.50");
    EXPECT_EQ(Text(r.minBuyIn), "10.00");
    EXPECT_EQ(Text(r.maxBuyIn), "100");
    EXPECT_FALSE(r.vip);
    // Four taken and five free places make up the nine. The six joined users are more than the
    // taken places, so that count cannot stand in for them.
    EXPECT_EQ(r.maxPlaces, 9);
    EXPECT_EQ(r.takenPlaces, 4);
    EXPECT_EQ(r.freePlaces, 5);
    EXPECT_EQ(r.joinedUsersCount, 6);
    EXPECT_TRUE(r.password);
    EXPECT_EQ(r.specialPlaces, 1);
    EXPECT_EQ(Text(r.payment), "2.50");
    EXPECT_EQ(Text(r.stack), "1500");
    // The shares stay one comma-separated text; splitting them is left to whoever uses the record.
    EXPECT_EQ(r.prizes, "50,30,20");
    EXPECT_EQ(r.flags, "sng:random");
}

TEST_F(AccountRecords, PlayerInfoReplies) {
    const auto reply = At<GetUserInfoResponse>("GetUserInfoResponce");
    EXPECT_TRUE(reply.success);
    ASSERT_TRUE(reply.info);
    const CurrentUserInfo& i = *reply.info;
    EXPECT_EQ(i.id, 1001);
    EXPECT_EQ(i.name, "Ann");
    EXPECT_EQ(i.photo, "http://pics/1001.png");
    EXPECT_EQ(i.age, 31);
    EXPECT_EQ(i.gender, "female");
    EXPECT_EQ(i.level, 7);
    EXPECT_EQ(i.experience, 12345);
    EXPECT_EQ(Text(i.balance), "98765.43");
    EXPECT_EQ(Text(i.max_amount), "5000.00");
    // The creation time is a number here, unlike the club's, which is text.
    EXPECT_EQ(i.createTime, 1690000000);
    EXPECT_EQ(i.facebookId, "fb-1");
    EXPECT_EQ(i.country, "DE");
    EXPECT_EQ(i.vip, 2);
    EXPECT_EQ(i.buddies, "12,34");

    // A reply that reports failure can still carry a player, and its zero balance keeps the
    // written form "0.0".
    const auto update = At<UpdateUsrInfoData>("UpdateUsrInfoData");
    EXPECT_FALSE(update.success);
    EXPECT_EQ(Text(update.player->balance), "0.0");
}

TEST_F(AccountRecords, UserProfileWithStatsAchievementsAndGifts) {
    const auto profile = At<UserProfile>("UserProfile");
    EXPECT_TRUE(profile.success);
    EXPECT_EQ(profile.info->id, 12);
    EXPECT_EQ(Text(profile.info->balance), "10.10");
    // The vip part is kept as raw JSON with its kind and its exact source text, including the
    // spaces after the colons. Whoever uses it has to check the kind before reading further.
    EXPECT_EQ(profile.vip.kind, JsonKind::Object);
    EXPECT_EQ(profile.vip.text, R"({"level": 5, "left": "3 days"})");
    EXPECT_TRUE(profile.club.IsNull());
    EXPECT_TRUE(profile.buddy);
    EXPECT_FALSE(profile.online);
    EXPECT_EQ(profile.country, "AT");

    // Both levels are optional, and the order of the test keeps the second from being read through
    // an empty first. The counters below are decimals, even those that count games.
    ASSERT_TRUE(profile.stats && profile.stats->common);
    const auto& common = *profile.stats->common;
    EXPECT_EQ(common.user_id, "12");
    EXPECT_EQ(Text(common.games), "120");
    EXPECT_EQ(Text(common.wins), "45");
    EXPECT_EQ(Text(common.autowins), "3");
    EXPECT_EQ(Text(common.sitngo_games), "10");
    EXPECT_EQ(Text(common.sitngo_wins), "2");
    EXPECT_EQ(Text(common.allin_wins), "7");
    EXPECT_EQ(Text(common.max_gain), "2500.75");
    ASSERT_EQ(profile.stats->combo.size(), 1u);
    EXPECT_EQ(profile.stats->combo[0].user_id, "12");
    EXPECT_EQ(profile.stats->combo[0].code, "FLUSH");
    EXPECT_EQ(profile.stats->combo[0].count, 9);

    // The outer entry says what this user holds, and the nested one describes the achievement
    // itself; achievement_id 17 is the same as the nested id.
    ASSERT_EQ(profile.achievements.size(), 1u);
    const auto& held = profile.achievements[0];
    EXPECT_EQ(held.user_id, "12");
    EXPECT_EQ(held.achievement_id, 17);
    EXPECT_EQ(held.collected, 1);
    EXPECT_EQ(held.count, 2);
    EXPECT_EQ(held.temp, "t");
    ASSERT_TRUE(held.achievement);
    const auto& a = *held.achievement;
    EXPECT_EQ(a.id, 17);
    // The level is a number here but text in the catalogue, and the bonus is text here but a
    // decimal there. The two records are therefore not interchangeable.
    EXPECT_EQ(a.level_id, 2);
    EXPECT_EQ(a.name, "Shark");
    EXPECT_EQ(a.description, "Win");
    EXPECT_EQ(a.type, "wins");
    EXPECT_EQ(a.field, "wins");
    EXPECT_EQ(Text(a.amount), "100.0");
    EXPECT_EQ(a.reward, "500");
    EXPECT_EQ(a.xp, "50");
    EXPECT_EQ(a.bonus, "500");
    EXPECT_EQ(a.vip_xp, "75");
    EXPECT_EQ(a.vip_bonus, "750");
    EXPECT_EQ(a.pic, "shark.png");

    ASSERT_EQ(profile.gifts.size(), 1u);
    const auto& gift = profile.gifts[0];
    // The gift's own id is a number, while its sender's id is text.
    EXPECT_EQ(gift.gift_id, 5);
    ASSERT_TRUE(gift.sender);
    EXPECT_EQ(gift.sender->name, "Ann");
    EXPECT_EQ(gift.sender->photo, "http://pics/1001.png");
    EXPECT_EQ(gift.sender->id, "1001");
    EXPECT_EQ(gift.time, 1700000000);
    EXPECT_EQ(gift.date, "2023-11-14");

    // The statistics are also read on their own, with the common figures one level deeper, under
    // the game's name.
    const auto stats = At<UserProfile::Stats>("UserProfile.Stats");
    EXPECT_EQ(Text(stats.QZ_POKER->common->games), "1");
}

TEST_F(AccountRecords, SmallReplies) {
    EXPECT_TRUE(At<JoinResponse>("JoinResponse").result);
    EXPECT_TRUE(At<SingleResponse>("SingleResponce").success);
    const auto answer = At<ResponseDefaultData>("ResponceDefaultData");
    // The answer is a number and not a flag, so it is compared with 1.
    EXPECT_EQ(answer.accepted, 1);
    EXPECT_TRUE(answer.success);

    const auto blocked = At<BlockList>("BlockList");
    EXPECT_TRUE(blocked.success);
    ASSERT_EQ(blocked.ignored.size(), 1u);
    EXPECT_EQ(blocked.ignored[0].id, "77");
    EXPECT_EQ(blocked.ignored[0].name, "Spam");
    EXPECT_EQ(blocked.ignored[0].photo, "p.png");
    // Chat and gifts are separate switches: this user has one set and the other not.
    EXPECT_TRUE(blocked.ignored[0].chat);
    EXPECT_FALSE(blocked.ignored[0].gifts);

    const auto location = At<UserLocation>("UserLocation");
    // Times and ids in a location are all text, even where they look numeric.
    EXPECT_EQ(location.time, "1700000000");
    ASSERT_EQ(location.data.size(), 1u);
    EXPECT_EQ(location.data[0].updateTime, "1699999999");
    EXPECT_EQ(location.data[0].roomId, "r-1");
    EXPECT_EQ(location.data[0].gameType, "QZ_POKER");
    EXPECT_EQ(location.data[0].userId, "1001");
    EXPECT_EQ(location.data[0].serverId, "2");
}

// No field is required: an empty object reads successfully, with lists empty, optional parts
// absent and plain fields at their defaults. It needs no fixture, since its JSON is inline.
TEST(AccountRecordDefaults, AnEmptyReplyGivesEmptyRecords) {
    auto data = core::json::Read<UseData>("{}");
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->events.empty()) << "a reply missing events: no pending events";
    EXPECT_TRUE(data->ignored.empty());
    EXPECT_FALSE(data->settings);
    EXPECT_FALSE(data->bonuses);
    auto user = core::json::Read<User>(R"({"success": true})");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userId, 0);
    EXPECT_EQ(user->authToken, "");
    // The -1 belongs to the record itself, so an object made without reading any JSON has it too.
    EXPECT_EQ(Bonuses::Collected{}.amount, Decimal(-1));
}
