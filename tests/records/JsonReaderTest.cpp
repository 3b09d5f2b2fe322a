/*
 * Feeds JSON texts to the reader and checks either the record it fills or the kind and path of the
 * error it gives. The records defined here have ReadJson overloads that tie key names to members
 * through ObjectReader::Fields, and Read<T> returns a filled record or an error. ReadList does the
 * same for a document that is an array, while JsonValue and JsonTable hold parts of a document as
 * text that can be read later. Small string builders make documents that sit exactly at, or one
 * step past, the limits from JsonLimits.h. Many tests loop over a table of cases and attach the
 * text or case name to a failure.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "data/json/JsonLimits.h"
#include "data/json/JsonReader.h"

using core::json::Field;
using core::json::JsonKind;
using core::json::JsonTable;
using core::json::JsonValue;
using core::json::Read;
using core::json::ReadErrorKind;
using core::json::ReadList;

namespace {

// A record with one field, used inside Seat both as an optional member and as a list element, so
// that nested paths such as chips[1].value can be checked.
struct Chip {
    Decimal value;
};

// Has a member for the various kinds of field. The defaults "nobody" and -1 differ from an empty
// text and zero, so a default that was kept can be told from a value that was written.
struct Seat {
    int id = 0;
    std::string name = "nobody";
    bool ready = false;
    float width = 0;
    Decimal amount = -1;
    std::optional<Chip> chip;
    std::vector<int> ids;
    std::vector<Chip> chips;
    std::optional<std::string> note;
    JsonValue any;
    JsonTable table;
};

void ReadJson(core::json::ObjectReader& in, Chip& out) {
    in.Fields({Field("value", out.value)});
}

// The names here are the spelling used in error paths. Documents may write the keys in other cases
// and still fill these members.
void ReadJson(core::json::ObjectReader& in, Seat& out) {
    in.Fields({Field("id", out.id), Field("name", out.name), Field("ready", out.ready),
               Field("width", out.width), Field("amount", out.amount), Field("chip", out.chip),
               Field("ids", out.ids), Field("chips", out.chips), Field("note", out.note),
               Field("any", out.any), Field("table", out.table)});
}

// Nested(3) gives "[[[]]]". Placed as a value in an object it lies one level down, so
// Nested(kMaxDepth) is one level too many there and Nested(kMaxDepth - 1) just fits.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

}  // namespace

TEST(JsonReader, FillsFieldsByKeyIgnoringCaseAndSkipsUnknownKeys) {
    // The unknown key "extra" holds an object, a list and a null, so skipping it means passing
    // over a whole nested value. "VALUE" shows that case is ignored in nested records too.
    auto seat = Read<Seat>(R"({"ID": 7, "Name": "Ann", "extra": {"deep": [1, {"x": null}]},
        "READY": true, "width": 1.5, "chip": {"VALUE": 3}, "ids": [1, 2, 3],
        "chips": [{"value": 1}, {"value": 2.5}], "note": "hi", "more": "ignored"})");
    // Ends the test on failure, since the lines below dereference the result. The message is built
    // just in that case, so error() is not asked of a successful read.
    ASSERT_TRUE(seat) << seat.error().Describe();
    EXPECT_EQ(seat->id, 7);
    EXPECT_EQ(seat->name, "Ann");
    EXPECT_TRUE(seat->ready);
    EXPECT_FLOAT_EQ(seat->width, 1.5f);
    ASSERT_TRUE(seat->chip);
    EXPECT_EQ(seat->chip->value.ToString(), "3");
    EXPECT_EQ(seat->ids, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(seat->chips.size(), 2u);
    EXPECT_EQ(seat->chips[1].value.ToString(), "2.5");
    EXPECT_EQ(seat->note, "hi");
}

// Keys that share their first eight bytes, or all but their last byte, with others of the same
// size or one byte longer or shorter.
struct Lookalikes {
    // One slot for each field bound below. The size is fixed beforehand because the fields refer
    // to the elements, and growing the vector while they are in use would move them.
    std::vector<std::string> values = std::vector<std::string>(9);
};

// The slot numbers follow the order of the key list in the test below, which expects slot i to
// hold the number i. Change both lists together.
void ReadJson(core::json::ObjectReader& in, Lookalikes& out) {
    in.Fields({Field("", out.values[0]), Field("a", out.values[1]), Field("abcdefg", out.values[2]),
               Field("abcdefgh", out.values[3]), Field("abcdefghi", out.values[4]),
               Field("abcdefghijklmnop", out.values[5]), Field("abcdefghijklmnoq", out.values[6]),
               Field("abcdefghijklmnopq", out.values[7]),
               Field("abcdefghijklmnopqrstuvwxyz", out.values[8])});
}

TEST(JsonReader, KeysMatchOnlyTheFieldOfTheirWholeName) {
    const std::vector<std::string> keys = {"",
                                           "a",
                                           "abcdefg",
                                           "abcdefgh",
                                           "abcdefghi",
                                           "abcdefghijklmnop",
                                           "abcdefghijklmnoq",
                                           "abcdefghijklmnopq",
                                           "abcdefghijklmnopqrstuvwxyz"};
    // In the fields' order, in reverse, spelled in capitals (matched ignoring case), and with
    // the last letter written as an escape, with keys that no field takes in between.
    for (int order = 0; order < 4; ++order) {
        // Order 0 writes the keys as listed, 1 backwards, 2 in capitals and 3 with an escaped last
        // letter.
        std::string text = "{";
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::size_t at = order == 1 ? keys.size() - 1 - i : i;
            std::string key = keys[at];
            if (order == 2)
                for (char& c : key) c = static_cast<char>(std::toupper(c));
            // The empty key has no last letter to escape and stays as it is.
            if (order == 3 && !key.empty()) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", key.back());
                key.pop_back();
                key += escape;
            }
            // The value is the key's place in the list, not the place where it is written, so the
            // expected slots are the same for the four orders.
            text += "\"" + key + "\": \"" + std::to_string(at) + "\", ";
            // These keys belong to no field: "a" gives "ax", and the one ending in z shares
            // fifteen letters with two fields. A match on part of a name would put "none" into a
            // slot.
            text += "\"" + key + "x\": \"none\", \"abcdefghijklmnoz\": \"none\", ";
        }
        // One letter short of the longest field name. It also ends the object without a comma,
        // which the pairs before it leave open.
        text += "\"abcdefghijklmnopqrstuvwxy\": \"none\"}";
        SCOPED_TRACE(text);
        auto read = Read<Lookalikes>(text);
        ASSERT_TRUE(read) << read.error().Describe();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(read->values[i], std::to_string(i)) << keys[i];
        }
    }
}

TEST(JsonReader, StringsOfAnyLengthKeepExactlyTheirText) {
    struct Case {
        std::string json;
        std::string text;
    };
    // Around the length that a string holds without a block of its own, written plainly and
    // with an escape, into a field that held a longer text before.
    for (std::size_t size = 0; size <= 40; ++size) {
        // Sizes 0 to 40 cross the point where a string moves from its inline buffer to the heap,
        // whichever length the library uses for that.
        const std::string start(size, 'n');
        // The second form adds an escape that decodes to two UTF-8 bytes, so the text in the
        // document is longer than the text in the record.
        for (const Case& c : {Case{start, start}, Case{start + "\\u00e9", start + "\xc3\xa9"}}) {
            // The name is given twice and the later one wins. It must replace the longer first
            // text completely, with no tail left over. The note behind it shows that reading went
            // on at the right place.
            auto seat = Read<Seat>(R"({"name": "a much longer name than any of these", "name": ")" +
                                   c.json + R"(", "note": "after"})");
            ASSERT_TRUE(seat) << c.json;
            EXPECT_EQ(seat->name, c.text) << c.json;
            EXPECT_EQ(seat->note, "after");
        }
    }
}

TEST(JsonReader, MissingKeysAndNullsKeepDefaults) {
    // The first text leaves out the keys and the second gives them as null; both must have the
    // same effect on the record.
    for (const char* text :
         {"{}", R"({"id": null, "name": null, "amount": null, "chip": null, "ids": null,
                    "note": null, "table": null})"}) {
        auto seat = Read<Seat>(text);
        ASSERT_TRUE(seat) << text;
        EXPECT_EQ(seat->id, 0);
        EXPECT_EQ(seat->name, "nobody");
        // A null written as zero would show here, because the default is -1.
        EXPECT_EQ(seat->amount, Decimal(-1));
        EXPECT_FALSE(seat->chip);
        EXPECT_TRUE(seat->ids.empty());
        EXPECT_FALSE(seat->note);
        EXPECT_TRUE(seat->table.empty());
    }
}

TEST(JsonReader, AmountsKeepTheDigitsOfTheirText) {
    struct Case {
        const char* json;
        const char* text;
    };
    // Trailing zeros are part of the amount, so 12.50 stays "12.50". An exponent is worked into
    // plain digits: 1.5E-2 gives 0.015 and 2e3 gives 2000. The two long numbers would lose digits
    // if they passed through a double.
    for (const Case& c :
         {Case{"12.50", "12.50"}, Case{"0.1", "0.1"}, Case{"-0.5", "-0.5"}, Case{"1000", "1000"},
          Case{"1.5E-2", "0.015"}, Case{"2e3", "2000"},
          Case{"79228162514264337593543950335", "79228162514264337593543950335"},
          Case{"0.0000000000000000000000000001", "0.0000000000000000000000000001"}}) {
        // Whatever blanks and separator follow the number.
        for (const char* after : {"}", " }", "\r\n\t}", ",\"id\": 1}", " \n, \"id\": 1}"}) {
            // The amount is taken from the document's own characters, so the end of the number has
            // to be found whether a brace, a blank, a line break or a comma comes next.
            const std::string text = std::string(R"({"amount": )") + c.json + after;
            auto seat = Read<Seat>(text);
            ASSERT_TRUE(seat) << text << ": " << seat.error().Describe();
            EXPECT_EQ(seat->amount.ToString(), c.text) << text;
        }
    }
}

TEST(JsonReader, IntegersAreCheckedForThe32BitRange) {
    EXPECT_EQ(Read<Seat>(R"({"id": 2147483647})")->id, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would not
    // be an int literal.
    EXPECT_EQ(Read<Seat>(R"({"id": -2147483648})")->id, -2147483647 - 1);
    // One past the upper end, one past the lower end, and a number too long even for 64 bits. They
    // must be refused and not wrapped or clamped.
    for (const char* text : {R"({"id": 2147483648})", R"({"id": -2147483649})",
                             R"({"id": 99999999999999999999999})"}) {
        auto seat = Read<Seat>(text);
        ASSERT_FALSE(seat) << text;
        EXPECT_EQ(seat.error().kind, ReadErrorKind::OutOfRange) << text;
        EXPECT_EQ(seat.error().path, "id");
    }
}

TEST(JsonReader, BadInputGivesAnErrorAndNoRecord) {
    // The path names the place of the error: keys joined by dots, with list positions in brackets.
    // It is empty when the error concerns the document as a whole.
    struct Case {
        std::string json;
        ReadErrorKind kind;
        const char* path;
    };
    // Broken grammar outranks a wrong type: with "id" given as text and a later "tru", the result
    // is NotJson at "unknown" and not WrongType at "id". A bad byte in a text is reported without
    // a path, but a bad escape carries its key. In the "2 3" case the value 2 was already
    // complete, so the path is the element chips[1] and not its field.
    const std::vector<Case> cases = {
        {"", ReadErrorKind::Empty, ""},
        {" \n ", ReadErrorKind::Empty, ""},
        {"null", ReadErrorKind::Empty, ""},
        {"not json", ReadErrorKind::NotJson, ""},
        {R"({"id": 1)", ReadErrorKind::NotJson, ""},
        {R"({"id": 1} {"id": 2})", ReadErrorKind::NotJson, ""},
        {R"({"id": 1,})", ReadErrorKind::NotJson, ""},
        {R"({"amount": 12..5})", ReadErrorKind::NotJson, "amount"},
        {R"({"amount": 12.})", ReadErrorKind::NotJson, "amount"},
        {R"({"amount": 012})", ReadErrorKind::NotJson, "amount"},
        {R"({"unknown": tru})", ReadErrorKind::NotJson, "unknown"},
        {R"({"unknown": [1, 2 3]})", ReadErrorKind::NotJson, "unknown"},
        {"{\"name\": \"\xff\"}", ReadErrorKind::NotJson, ""},
        {R"({"name": "\x"})", ReadErrorKind::NotJson, "name"},
        {R"({"id": "5"})", ReadErrorKind::WrongType, "id"},
        {R"({"id": "5", "unknown": tru})", ReadErrorKind::NotJson, "unknown"},
        {R"({"chips": [{"value": "1"}, {"value": 2 3}]})", ReadErrorKind::NotJson, "chips[1]"},
        {R"({"id": 1.5})", ReadErrorKind::WrongType, "id"},
        {R"({"name": 5})", ReadErrorKind::WrongType, "name"},
        {R"({"ready": 1})", ReadErrorKind::WrongType, "ready"},
        {R"({"amount": "12.50"})", ReadErrorKind::WrongType, "amount"},
        {R"({"chip": [1]})", ReadErrorKind::WrongType, "chip"},
        {R"({"ids": {"a": 1}})", ReadErrorKind::WrongType, "ids"},
        {R"({"ids": [1, "2"]})", ReadErrorKind::WrongType, "ids[1]"},
        {R"({"ids": [1, 2, 2147483648]})", ReadErrorKind::OutOfRange, "ids[2]"},
        {R"({"chips": [1]})", ReadErrorKind::WrongType, "chips[0]"},
        {R"({"chips": [{"value": 1}, {"value": true}]})", ReadErrorKind::WrongType,
         "chips[1].value"},
        {R"({"table": "x"})", ReadErrorKind::WrongType, "table"},
        {"[1, 2]", ReadErrorKind::WrongType, ""},
        {"5", ReadErrorKind::WrongType, ""},
        {R"({"amount": 1e40})", ReadErrorKind::OutOfRange, "amount"},
        {R"({"amount": 0.00000000000000000000000000001})", ReadErrorKind::OutOfRange, "amount"},
        {R"({"width": 1e39})", ReadErrorKind::OutOfRange, "width"},
        {R"({"unknown": )" + Nested(core::json::kMaxDepth) + "}", ReadErrorKind::TooDeep,
         "unknown"},
        {R"({"chips": [{"value": 1, "x": )" + Nested(core::json::kMaxDepth) + "}]}",
         ReadErrorKind::TooDeep, "chips[0].x"},
        // A key that ends with a bracket of its own is no index step.
        {R"({"unknown]": )" + Nested(core::json::kMaxDepth) + "}", ReadErrorKind::TooDeep,
         "unknown]"},
        {R"({"a[1]": )" + Nested(core::json::kMaxDepth) + "}", ReadErrorKind::TooDeep, "a[1]"},
        {R"({"name": ")" + std::string(core::json::kMaxDocumentBytes, 'a') + "\"}",
         ReadErrorKind::TooLarge, ""},
    };
    for (const Case& c : cases) {
        auto seat = Read<Seat>(c.json);
        // The texts are cut to 80 characters in messages because some cases are as large as the
        // document limit.
        ASSERT_FALSE(seat) << c.json.substr(0, 80);
        EXPECT_EQ(seat.error().kind, c.kind)
            << c.json.substr(0, 80) << ": " << seat.error().Describe();
        EXPECT_EQ(seat.error().path, c.path) << c.json.substr(0, 80);
    }
}

// A list of n elements: "[e,e,...]".
std::string ListOf(std::size_t n, const std::string& element) {
    std::string list = "[";
    // Counts one comma per element and the two brackets, one byte more than needed. For three
    // elements of one letter that is 3 * 2 + 2 = 8 bytes for a text of 7.
    list.reserve(n * (element.size() + 1) + 2);
    // The comma goes in front of the elements after the first, so an empty list comes out as "[]".
    for (std::size_t i = 0; i < n; ++i) list += (i ? "," : "") + element;
    return list + "]";
}

// A table of n keys: {"k0":1,"k1":1,...}.
std::string TableOf(std::size_t n) {
    std::string table = "{";
    // The running number keeps the keys distinct, so no entry replaces another and the table ends
    // up with n of them.
    for (std::size_t i = 0; i < n; ++i)
        table += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    return table + "}";
}

TEST(JsonReader, TheListsOfADocumentHoldAtMostTheLimitOfElementsTogether) {
    constexpr std::size_t kMax = core::json::kMaxListElements;
    // Two halves make up the full limit because the limit is even; with an odd one, the case "at
    // the limit together" would fall one short.
    constexpr std::size_t kHalf = kMax / 2;
    struct Case {
        const char* name;
        std::string json;
        const char* path;  // of the first element past the limit; null: the document reads
        std::size_t taken = 0;  // the elements of ids, chips and table when it reads
    };
    // The number in a path is the zero-based index of the first element that no longer fits, so it
    // equals the limit, or half of it when another list has used the first half. These paths are
    // written out and have to change with kMaxListElements. A table is reported by its own name,
    // without the key that went too far.
    const std::vector<Case> cases = {
        {"records at the limit", R"({"chips": )" + ListOf(kMax, "{}") + "}", nullptr, kMax},
        {"records past it", R"({"chips": )" + ListOf(kMax + 1, "{}") + "}", "chips[100000]"},
        {"numbers at the limit", R"({"ids": )" + ListOf(kMax, "1") + "}", nullptr, kMax},
        {"numbers past it", R"({"ids": )" + ListOf(kMax + 1, "1") + "}", "ids[100000]"},
        {"two lists at the limit together",
         R"({"ids": )" + ListOf(kHalf, "1") + R"(, "chips": )" + ListOf(kHalf, "{}") + "}",
         nullptr, kMax},
        {"two lists past it together",
         R"({"ids": )" + ListOf(kHalf, "1") + R"(, "chips": )" + ListOf(kHalf + 1, "{}") + "}",
         "chips[50000]"},
        {"a table's keys count with the lists",
         R"({"ids": )" + ListOf(kHalf, "1") + R"(, "table": )" + TableOf(kHalf + 1) + "}",
         "table"},
        // A held value is kept as its text, whose size the document's limit bounds.
        {"a held list is not counted", R"({"any": )" + ListOf(kMax + 1, "1") + "}", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto seat = Read<Seat>(c.json);
        if (!c.path) {
            ASSERT_TRUE(seat) << seat.error().Describe();
            // The three sizes are added because they share one allowance. The held list leaves
            // them empty, which matches the default of 0 for taken.
            EXPECT_EQ(seat->ids.size() + seat->chips.size() + seat->table.entries().size(),
                      c.taken);
            continue;
        }
        ASSERT_FALSE(seat);
        EXPECT_EQ(seat.error().kind, ReadErrorKind::TooMany) << seat.error().Describe();
        EXPECT_EQ(seat.error().path, c.path);
    }

    // A document that is a list counts its own elements; one that breaks the grammar after the
    // limit is still refused as not JSON.
    EXPECT_EQ(ReadList<int>(ListOf(kMax, "7"))->size(), kMax);
    // The elements here are plain numbers in the outermost array, so the count does not depend on
    // an enclosing record.
    EXPECT_EQ(ReadList<int>(ListOf(kMax + 1, "7")).error().kind, ReadErrorKind::TooMany);
    // Passing the limit cannot end the reading at once: the bad word comes after the list and
    // decides the error.
    const std::string broken = R"({"ids": )" + ListOf(kMax + 1, "1") + R"(, "x": tru})";
    EXPECT_EQ(Read<Seat>(broken).error().kind, ReadErrorKind::NotJson);
}

TEST(JsonReader, NestingJustWithinTheLimitReads) {
    // The object is the first level and the brackets fill the rest, which makes exactly kMaxDepth.
    // The key is unknown, so the limit also governs values that are skipped.
    auto seat = Read<Seat>(R"({"unknown": )" + Nested(core::json::kMaxDepth - 1) + "}");
    ASSERT_TRUE(seat) << seat.error().Describe();
}

TEST(JsonReader, HeldValuesAreCheckedWithTheWholeDocument) {
    struct Case {
        std::string json;
        ReadErrorKind kind;
        const char* path;
    };
    const std::vector<Case> cases = {
        {R"({"any": {"x": )" + Nested(core::json::kMaxDepth + 5) + "}}", ReadErrorKind::TooDeep,
         "any.x"},
        {R"({"table": {"k": [1, 2 3]}})", ReadErrorKind::NotJson, "table.k"},
        {R"({"table": {"j": [tru]}})", ReadErrorKind::NotJson, "table.j[0]"},
        {R"({"any": [1, "\ud800"]})", ReadErrorKind::NotJson, "any[1]"},
    };
    for (const Case& c : cases) {
        auto seat = Read<Seat>(c.json);
        ASSERT_FALSE(seat) << c.json.substr(0, 80);
        EXPECT_EQ(seat.error().kind, c.kind) << c.json.substr(0, 80);
        EXPECT_EQ(seat.error().path, c.path) << c.json.substr(0, 80);
    }
}

TEST(JsonReader, NumbersBeyondTheParsersRangeAreReadFromTheirText) {
    // 27 digits: too many for a 64-bit integer, but within what an amount can hold.
    const std::string big = "123456789012345678901234567";
    // 1e400 and 1E-400 lie outside the range of a double. As held values they need no conversion,
    // so they are kept as written, with the sign and the capital E.
    auto seat = Read<Seat>(R"({"amount": )" + big + R"(, "table": {"big": -)" + big +
                           R"(, "huge": 1e400, "small": 1E-400}, "any": [)" + big + "]}");
    ASSERT_TRUE(seat) << seat.error().Describe();
    EXPECT_EQ(seat->amount.ToString(), big);
    EXPECT_EQ(seat->table.Find("big")->text, "-" + big);
    EXPECT_EQ(seat->table.Find("huge")->text, "1e400");
    EXPECT_EQ(seat->table.Find("small")->text, "1E-400");
    EXPECT_EQ(seat->any.text, "[" + big + "]");

    struct Case {
        std::string json;
        ReadErrorKind kind;
    };
    // The same number fails differently by field. For an integer field, a long row of digits is
    // OutOfRange, while 1e400 is not written as an integer and is WrongType. For the float and the
    // amount it is OutOfRange. A leading zero or a stray letter makes it NotJson, whatever its
    // size.
    for (const Case& c : {Case{R"({"id": )" + big + "}", ReadErrorKind::OutOfRange},
                          Case{R"({"id": 1e400})", ReadErrorKind::WrongType},
                          Case{R"({"width": 1e400})", ReadErrorKind::OutOfRange},
                          Case{R"({"amount": 1e400})", ReadErrorKind::OutOfRange},
                          Case{R"({"amount": 1e400x})", ReadErrorKind::NotJson},
                          Case{R"({"amount": 01e400})", ReadErrorKind::NotJson}}) {
        auto refused = Read<Seat>(c.json);
        ASSERT_FALSE(refused) << c.json;
        EXPECT_EQ(refused.error().kind, c.kind) << c.json;
    }
    auto width = Read<Seat>(R"({"width": )" + big + "}");
    ASSERT_TRUE(width) << width.error().Describe();
    // A float can hold this size but not these digits, so the value is rounded and compared
    // approximately.
    EXPECT_FLOAT_EQ(width->width, 1.234567890e26f);
}

TEST(JsonReader, DocumentsUpToTheSizeLimitRead) {
    const std::string head = R"({"name": ")";
    const std::string tail = R"("})";
    // The filler takes the bytes that the opening and closing parts leave, so the document is as
    // long as allowed to the byte.
    const std::string text =
        head + std::string(core::json::kMaxDocumentBytes - head.size() - tail.size(), 'a') + tail;
    ASSERT_EQ(text.size(), core::json::kMaxDocumentBytes);
    auto seat = Read<Seat>(text);
    ASSERT_TRUE(seat) << seat.error().Describe();
    // Text that is too long for a field is shortened without an error, unlike a document that is
    // too large, which is refused.
    EXPECT_EQ(seat->name, std::string(core::json::kMaxTextLetters, 'a'))
        << "the document is read whole; its text is cut to the longest a text field takes";
}

TEST(JsonReader, HeldValuesKeepTheirTextAndTablesTheirKeys) {
    auto seat = Read<Seat>(R"({"any": { "a" : [1, 2] } ,
        "table": {"s": "x\"y", "n": 12.50, "o": {"k": 1}, "l": [ ], "b": false, "z": null,
                  "s": "later"}})");
    ASSERT_TRUE(seat) << seat.error().Describe();
    EXPECT_EQ(seat->any.kind, JsonKind::Object);
    // The held text runs from the opening to the closing brace. Blanks inside are kept, and the
    // one before the comma is not part of it.
    EXPECT_EQ(seat->any.text, R"({ "a" : [1, 2] })");
    const JsonTable& table = seat->table;
    ASSERT_TRUE(table.Find("n"));
    // The key "s" comes first with an escaped quote and again at the end, and a lookup finds the
    // last value.
    EXPECT_EQ(table.Find("s")->text, "later") << "a repeated key: the later value";
    EXPECT_EQ(table.Find("n")->text, "12.50");
    EXPECT_EQ(table.Find("n")->kind, JsonKind::Number);
    EXPECT_EQ(table.Find("o")->text, R"({"k": 1})");
    EXPECT_EQ(table.Find("l")->text, "[ ]");
    EXPECT_EQ(table.Find("b")->text, "false");
    // A null in a table is an entry of its own, so Find returns it; a missing key gives a null
    // pointer instead.
    ASSERT_TRUE(table.Find("z"));
    EXPECT_TRUE(table.Find("z")->IsNull());
    // Unlike the fields of a record, which ignore case.
    EXPECT_FALSE(table.Find("N")) << "table keys match exactly";
}

TEST(JsonReader, ARecordReadsFromAHeldObjectOrFromAStringHoldingIt) {
    // The backslashes under "text" are JSON escapes inside a raw literal. The held string must be
    // decoded first, and the result is then read as a document of its own.
    auto outer = Read<Seat>(R"({"table": {"object": {"id": 4, "chip": {"value": 0.50}},
        "text": "{\"id\": 4, \"chip\": {\"value\": 0.50}}", "broken": "{\"id\": ", "none": null,
        "number": 3}})");
    ASSERT_TRUE(outer);
    // Both forms must give the same record, down to the trailing zero of 0.50.
    for (const char* key : {"object", "text"}) {
        auto seat = Read<Seat>(*outer->table.Find(key));
        ASSERT_TRUE(seat) << key;
        EXPECT_EQ(seat->id, 4);
        EXPECT_EQ(seat->chip->value.ToString(), "0.50");
    }
    // The cut-off text was a valid string in the outer document, so its fault shows up just when
    // it is read as a record. A held null counts as empty and a held number as the wrong type, the
    // same as for whole documents.
    EXPECT_EQ(Read<Seat>(*outer->table.Find("broken")).error().kind, ReadErrorKind::NotJson);
    EXPECT_EQ(Read<Seat>(*outer->table.Find("none")).error().kind, ReadErrorKind::Empty);
    EXPECT_EQ(Read<Seat>(*outer->table.Find("number")).error().kind, ReadErrorKind::WrongType);
}

TEST(JsonReader, ListsReadFromArraysOfAnyFieldType) {
    auto cards = ReadList<std::string>(R"(["ACE_SPADES", "TEN_HEARTS"])");
    ASSERT_TRUE(cards);
    EXPECT_EQ(*cards, (std::vector<std::string>{"ACE_SPADES", "TEN_HEARTS"}));
    auto mixed = ReadList<JsonValue>(R"(["10", 20.5, {"a": 1}])");
    ASSERT_TRUE(mixed);
    // A held string gives its text without the quotes, so "10" and a bare 10 have the same text.
    EXPECT_EQ((*mixed)[0].text, "10");
    EXPECT_EQ((*mixed)[1].text, "20.5");
    EXPECT_EQ((*mixed)[2].text, R"({"a": 1})");
    // The blank before the comma, the line break and the tab must not become part of the amounts.
    auto amounts = ReadList<Decimal>("[1.50 ,\n-2\t]");
    ASSERT_TRUE(amounts);
    EXPECT_EQ((*amounts)[0].ToString(), "1.50");
    EXPECT_EQ((*amounts)[1].ToString(), "-2");
    // With no key above it, the path starts with the index itself.
    EXPECT_EQ(ReadList<std::string>(R"(["A", 1])").error().path, "[1]");
    EXPECT_EQ(ReadList<std::string>(R"({"a": 1})").error().kind, ReadErrorKind::WrongType);
}

TEST(JsonReader, IntFromTextTakesOnlyWhole32BitNumbers) {
    using core::json::IntFromText;
    EXPECT_EQ(IntFromText("12"), 12);
    EXPECT_EQ(IntFromText("-7"), -7);
    // A leading plus is accepted here although JSON numbers do not allow one.
    EXPECT_EQ(IntFromText("+7"), 7);
    // The text has to be a number from end to end: blanks, a fraction, a second sign or a value
    // one past the upper end give no result, and neither does an empty text.
    for (const char* text : {"", " 1", "1 ", "1.0", "2147483648", "++1", "+-1", "x"}) {
        EXPECT_FALSE(IntFromText(text)) << text;
    }
}

namespace {

// Keys that servers send either as a number or as its text.
struct Loose {
    // The defaults cannot be mistaken for the ids and codes in the cases below, so a null that
    // leaves them alone is visible.
    std::string id = "none";
    int code = -1;
};

// AsText stores a number as the characters it was written with; IntOrText turns a text into an
// integer. Both still accept the plain form of their member's type.
void ReadJson(core::json::ObjectReader& in, Loose& out) {
    in.Fields({core::json::AsText("id", out.id), core::json::IntOrText("code", out.code)});
}

}  // namespace

TEST(JsonReader, TextAndIntegerKeysTakeANumberOrItsText) {
    struct Case {
        const char* json;
        // Empty when the document reads. With an error set, the id and code of the case are
        // placeholders and are not compared.
        std::optional<ReadErrorKind> error;
        const char* id;
        int code;
    };
    // The id 12.50 keeps its last zero because it is not converted on the way. The text
    // "2147483648" is WrongType, where the same digits as a bare number in a plain integer field
    // are OutOfRange: text that yields no 32-bit integer counts as the wrong type. True and
    // objects are not taken as text.
    const Case cases[] = {
        {R"({"id":"1002","code":"13"})", std::nullopt, "1002", 13},
        {R"({"id":1002,"code":13})", std::nullopt, "1002", 13},
        {R"({"id":12.50,"code":"-7"})", std::nullopt, "12.50", -7},
        {R"({"id":null,"code":null})", std::nullopt, "none", -1},
        {R"({"code":"2147483647"})", std::nullopt, "none", 2147483647},
        {R"({"code":"2147483648"})", ReadErrorKind::WrongType, "", 0},
        {R"({"code":"13a"})", ReadErrorKind::WrongType, "", 0},
        {R"({"code":"1.5"})", ReadErrorKind::WrongType, "", 0},
        {R"({"code":1.5})", ReadErrorKind::WrongType, "", 0},
        {R"({"id":true})", ReadErrorKind::WrongType, "", 0},
        {R"({"id":{"a":1}})", ReadErrorKind::WrongType, "", 0},
        {R"({"id":12..5})", ReadErrorKind::NotJson, "", 0},
    };
    for (const Case& c : cases) {
        auto loose = Read<Loose>(c.json);
        if (c.error) {
            ASSERT_FALSE(loose) << c.json;
            EXPECT_EQ(loose.error().kind, *c.error) << c.json;
            continue;
        }
        ASSERT_TRUE(loose) << c.json << ": " << loose.error().Describe();
        EXPECT_EQ(loose->id, c.id) << c.json;
        EXPECT_EQ(loose->code, c.code) << c.json;
    }
}
