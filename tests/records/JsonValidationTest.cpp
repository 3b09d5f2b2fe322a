// The reader checks every document in full as it reads it. Here it meets documents made from
// valid ones by small random edits, and a second parser (nlohmann's, which shares no code with
// the reader) is the judge: each way of reading refuses a document as not JSON exactly when the
// second parser refuses it.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "data/json/JsonReader.h"
#include "data/records/PlayerMessageData.h"
#include "data/records/RoomMessageData.h"
#include "support/SecondJsonParser.h"

using core::json::ReadErrorKind;

namespace {

// A record with a field of every kind the reader takes, so that edits land in each of them.
struct Chip {
    Decimal value;
    int count = 0;
};

struct Everything {
    int id = 0;
    std::string name;
    bool ready = false;
    float width = 0;
    Decimal amount;
    std::optional<Chip> chip;
    std::vector<int> ids;
    std::vector<std::string> names;
    std::vector<Chip> chips;
    std::string text;
    int number = 0;
    core::json::JsonValue any;
    core::json::JsonTable table;
};

void ReadJson(core::json::ObjectReader& in, Chip& out) {
    in.Fields({core::json::Field("value", out.value), core::json::Field("count", out.count)});
}

void ReadJson(core::json::ObjectReader& in, Everything& out) {
    using core::json::Field;
    in.Fields({Field("id", out.id), Field("name", out.name), Field("ready", out.ready),
               Field("width", out.width), Field("amount", out.amount), Field("chip", out.chip),
               Field("ids", out.ids), Field("names", out.names), Field("chips", out.chips),
               core::json::AsText("text", out.text), core::json::IntOrText("number", out.number),
               Field("any", out.any), Field("table", out.table)});
}

const char* const kEverything = R"({"id": -12, "name": "A\u00e9\"b\\", "ready": true,
  "width": 1.5e2, "amount": 12.50, "chip": {"value": 0.5, "count": 3}, "ids": [1, 2, -0],
  "names": ["x", "", "long enough to need a block \n of its own"],
  "chips": [{"value": 1}, {"count": 2, "value": -1E-2}], "text": 17, "number": "42",
  "any": {"deep": [[{"a": null}], [], {}], "s": "\ud83d\ude00"}, "unknown": [true, false, null],
  "Table": {"k": [1, {"j": "v"}], "e": {}}, "NAME": "later"})";

// Small deterministic edits: a byte dropped, inserted, replaced or doubled, or the text cut.
class Editor {
  public:
    explicit Editor(std::uint64_t seed) : state_(seed) {}

    std::string Edit(std::string text) {
        const int edits = 1 + static_cast<int>(Next(3));
        for (int i = 0; i < edits && !text.empty(); ++i) {
            const std::size_t at = Next(text.size());
            switch (Next(5)) {
                case 0:
                    text.erase(at, 1);
                    break;
                case 1:
                    text.insert(at, 1, Pick());
                    break;
                case 2:
                    text[at] = Pick();
                    break;
                case 3:
                    text.insert(at, text.substr(at, 1 + Next(8)));
                    break;
                default:
                    if (Next(4) == 0) text.resize(at);
            }
        }
        return text;
    }

  private:
    std::uint64_t Next(std::uint64_t bound) {
        // A 64-bit linear congruential step; the high bits are the good ones.
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return (state_ >> 33) % bound;
    }

    char Pick() {
        static const std::string kBytes = std::string("{}[]:,\"\\ \t\n/0123456789.eE+-trufalsnx") +
                                          "\x01\x7f\xc3\xa9\xff" + std::string(1, '\0');
        return kBytes[Next(kBytes.size())];
    }

    std::uint64_t state_;
};

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\n\r") == std::string::npos;
}

// The kind of a read's failure, or nothing when it read.
template <class Result>
std::optional<ReadErrorKind> FailureOf(const Result& result) {
    if (result) return std::nullopt;
    return result.error().kind;
}

}  // namespace

TEST(JsonValidation, EditedDocumentsAreRefusedExactlyWhenASecondParserRefusesThem) {
    const std::vector<std::string> originals = {
        kEverything, Fixture("room_events.json"), Fixture("login_event.json"),
        R"([1, -0.5e+3, "s\/\t", [], [[]], {"a": [null]}, true, false, null, 0])"};
    struct Reading {
        const char* name;
        std::optional<ReadErrorKind> (*read)(const std::string&);
    };
    const Reading readings[] = {
        {"record", [](const std::string& t) { return FailureOf(core::json::Read<Everything>(t)); }},
        {"table", [](const std::string& t) { return FailureOf(core::json::ReadTable(t)); }},
        {"list",
         [](const std::string& t) {
             return FailureOf(core::json::ReadList<core::json::JsonValue>(t));
         }},
        {"room frame",
         [](const std::string& t) { return FailureOf(core::json::Read<RoomMessageData>(t)); }},
        {"player frame",
         [](const std::string& t) { return FailureOf(core::json::Read<PlayerMessageData>(t)); }},
    };
    for (const std::string& original : originals) {
        ASSERT_EQ(SecondParserTakes(original), true) << original.substr(0, 60);
    }
    int faults = 0;
    int refused = 0;
    Editor editor(20261227);
    for (int round = 0; round < 3000 && faults < 5; ++round) {
        for (const std::string& original : originals) {
            const std::string text = editor.Edit(original);
            const std::optional<bool> takes = SecondParserTakes(text);
            if (!takes) continue;
            refused += !*takes;
            for (const Reading& reading : readings) {
                const std::optional<ReadErrorKind> failure = reading.read(text);
                const bool notJson = failure == ReadErrorKind::NotJson ||
                                     (failure == ReadErrorKind::Empty && IsBlank(text));
                if (notJson == !*takes) continue;
                ADD_FAILURE() << reading.name << (*takes ? " refused JSON" : " took broken text")
                              << " (" << (failure ? static_cast<int>(*failure) : -1)
                              << "): " << nlohmann::json(text).dump();
                ++faults;
            }
        }
    }
    // The edits make both kinds of text.
    EXPECT_GT(refused, 3000);
    EXPECT_LT(refused, 11000);
}

// Values that only just fail to be JSON, and a few that only just are, in each place a value can
// stand: a field that takes it, a held value, a table entry and a key that no field takes.
TEST(JsonValidation, NearMissValuesAreRefusedWhereverTheyStand) {
    struct Case {
        const char* value;
        bool json;
    };
    const Case cases[] = {
        {R"("\udc00")", false},
        {R"("\ud800\u0041")", false},
        {R"("\ude00\ud83d")", false},
        {R"("\u00e")", false},
        {R"("\x41")", false},
        {R"("\uD83D\uDE00")", true},
        {R"("\/\b\f\n\r\t\"\\")", true},
        {"[1,\f2]", false},
        {"[1,]", false},
        {"[,1]", false},
        {"[1 2]", false},
        {"{\"a\" 1}", false},
        {"{\"a\":1,,\"b\":2}", false},
        {"{\"a\":1,}", false},
        {"{1:2}", false},
        {"-", false},
        {"-01", false},
        {"1.", false},
        {".5", false},
        {"+1", false},
        {"1e", false},
        {"1E+", false},
        {"-0.0e-0", true},
        {"tru", false},
        {"truee", false},
        {"nul", false},
        {"NULL", false},
        {"[] []", false},
        {"[1]]", false},
        {"[[1]", false},
        {"{\"a\":1}}", false},
        {"\"a\"\"b\"", false},
        {"1\"a\"", false},
    };
    const char* const places[] = {R"({"name": %})",
                                  R"({"ids": %})",
                                  R"({"any": %})",
                                  R"({"table": {"k": %}})",
                                  R"({"unknown": %, "id": 1})",
                                  R"({"chips": [{"value": 1, "x": %}]})"};
    for (const Case& c : cases) {
        for (const char* place : places) {
            std::string text = place;
            text.replace(text.find('%'), 1, c.value);
            ASSERT_EQ(SecondParserTakes(text), c.json) << text;
            auto read = core::json::Read<Everything>(text);
            const bool notJson = !read && read.error().kind == ReadErrorKind::NotJson;
            EXPECT_EQ(notJson, !c.json) << text;
        }
    }
}
