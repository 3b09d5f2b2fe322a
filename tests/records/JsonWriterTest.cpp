/*
 * Builds records in code, turns them into JSON text with ToJson and compares whole strings, so
 * that key order, nulls and the digits of amounts are all pinned down. Two local structs bring
 * their own WriteJson functions, whose chain of Field calls decides the order in the output. The
 * last test takes the written text back through Read to show that a message survives the round
 * trip, its null fields included.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/json/JsonReader.h"
#include "data/json/JsonWriter.h"
#include "data/records/LogData.h"
#include "data/records/Message.h"
#include "data/records/PvpData.h"
#include "data/records/PvpRoomReady.h"
#include "data/records/UserLocation.h"

using core::json::ToJson;

namespace {

// zeta is declared and written before alpha, so a writer that sorted its keys by name would put
// alpha first and fail the comparison below.
struct Inner {
    std::string zeta = "last";
    bool alpha = true;
};

struct Outer {
    std::string name;
    // No test sets this field: it must come out as "missing":null, not be dropped from the object.
    std::optional<std::string> missing;
    int count = 3;
    Decimal amount;
    std::vector<std::string> ids;
    Inner inner;
};

void WriteJson(core::json::ObjectWriter& out, const Inner& in) {
    out.Field("zeta", in.zeta).Field("alpha", in.alpha);
}

void WriteJson(core::json::ObjectWriter& out, const Outer& in) {
    out.Field("name", in.name)
        .Field("missing", in.missing)
        .Field("count", in.count)
        .Field("amount", in.amount)
        .Field("ids", in.ids)
        .Field("inner", in.inner);
}

}  // namespace

TEST(JsonWriter, KeepsFieldOrderWritesNullsAndAmountsExactly) {
    Outer record;
    record.name = "quote \" and é";
    record.amount = Decimal::Parse("12.50");
    record.ids = {"7", "8"};
    EXPECT_EQ(ToJson(record),
              R"({"name":"quote \" and é","missing":null,"count":3,"amount":12.50,"ids":["7","8"],)"
              R"("inner":{"zeta":"last","alpha":true}})");
    // A small negative amount must keep its plain digits. Printed by way of a double in the
    // default format it would turn into -1e-06, which is the same number but not the same text.
    record.amount = Decimal::Parse("-0.000001");
    EXPECT_NE(ToJson(record).find(R"("amount":-0.000001,)"), std::string::npos);
}

TEST(JsonWriter, ClientRecordsGoOutInTheirFieldOrder) {
    EXPECT_EQ(
        ToJson(Message("1x1", "4242")),
        R"({"type":"1x1","aaid":"4242","serverId":null,"gameType":null,"roomId":null,"roomName":null})");
    PvpRoomReady::Message ready{"1x1_ready", "QZ_POKER", "2", "17", "Ann VS Bob", "r-9"};
    EXPECT_EQ(ToJson(ready),
              R"({"type":"1x1_ready","gameType":"QZ_POKER","serverId":"2","aaid":"17",)"
              R"("roomName":"Ann VS Bob","roomId":"r-9"})");
    // The message travels as JSON text inside a JSON string.
    EXPECT_EQ(ToJson(PvpData{ToJson(Message("1x1", "7")), {"5002"}}),
              R"({"message":"{\"type\":\"1x1\",\"aaid\":\"7\",\"serverId\":null,)"
              R"(\"gameType\":null,\"roomId\":null,\"roomName\":null}","receivers":["5002"]})");
    EXPECT_EQ(ToJson(UserIdsData{{"123"}}), R"({"userIds":["123"]})");
    EXPECT_EQ(ToJson(LogData{"1700000000", "chips_1", "purchase", "ok"}),
              R"({"time":"1700000000","key":"chips_1","step":"purchase","status":"ok"})");
}

TEST(JsonWriter, WrittenMessagesReadBackAsTheSameMessage) {
    Message sent("1x1_ready", "99");
    sent.roomId = "r-1";
    const std::string wire = ToJson(sent);
    auto received = core::json::Read<Message>(wire);
    ASSERT_TRUE(received) << received.error().Describe();
    EXPECT_EQ(received->type, "1x1_ready");
    EXPECT_EQ(received->aaid, "99");
    EXPECT_EQ(received->roomId, "r-1");
    EXPECT_FALSE(received->serverId) << "null reads as no value";
}
