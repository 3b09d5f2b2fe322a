#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/json/JsonLimits.h"
#include "data/json/JsonNumberText.h"
#include "data/json/JsonValue.h"
#include "data/json/ReadResult.h"

// The record readers' walk over a scanned document (see JsonDocument.h): the token at hand, the
// checks of the grammar between tokens and of each scalar, and the skipping of whole values.
namespace core::json::detail {

// Thrown inside one document's read and turned into a ReadError at its top.
struct ReadFailure {
    ReadErrorKind kind;
    std::string path;
};

[[noreturn]] void Fail(ReadErrorKind kind);

inline bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

inline bool StartsNumber(char c) {
    return c == '-' || IsDigit(c);
}

// Whether a token that starts with `c` can be a value (past the last token there is none).
inline bool StartsValue(char c) {
    switch (c) {
        case '{':
        case '[':
        case '"':
        case 't':
        case 'f':
        case 'n':
            return true;
        default:
            return StartsNumber(c);
    }
}

inline JsonKind KindOf(char first) {
    switch (first) {
        case '{':
            return JsonKind::Object;
        case '[':
            return JsonKind::Array;
        case '"':
            return JsonKind::String;
        case 't':
        case 'f':
            return JsonKind::Bool;
        case 'n':
            return JsonKind::Null;
        default:
            return JsonKind::Number;
    }
}

// A JSON number's text checked in one pass, with its value when it is a whole number within
// 64 bits.
struct NumberText {
    bool valid = false;
    bool whole = false;  // no fraction and no exponent
    bool fits = false;   // whole, and within 64 bits
    std::int64_t value = 0;
};

NumberText ScanNumber(const char* at, const char* end);

// Whether the string's text holds a backslash, that is an escape.
[[gnu::always_inline]] inline bool HoldsEscape(const char* text, std::size_t size) {
#if defined(__SSE2__)
    // Sixteen bytes at a time: the document's text is followed by zeros, so a block that runs
    // past the string stays inside it.
    const __m128i backslash = _mm_set1_epi8('\\');
    for (std::size_t at = 0; at < size; at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, backslash)));
        if (size - at < 16) found &= (1u << (size - at)) - 1;
        if (found) return true;
    }
    return false;
#else
    return std::memchr(text, '\\', size) != nullptr;
#endif
}

// Appends a string, written as `raw` between its quotes in a scanned document, to `out` with its
// escapes replaced.
void AppendUnescaped(std::string_view raw, std::string& out);

// Cuts a text of whole UTF-8 characters to its first `letters` characters.
void CutToLetters(std::string& text, std::size_t letters);

// A scanned document read front to back, token by token. The scan has checked the text's
// encoding and its strings; the reader checks the rest as it goes: the separators between the
// tokens, every scalar it reads, and every value it skips, which it walks in full. A document is
// taken only once every one of its tokens has been checked so.
struct Cursor {
    const char* text = nullptr;
    const std::uint32_t* token = nullptr;  // the token at hand: its offset in the text
    int depth = 0;                         // the arrays and objects around it
    // The longest text, in characters, that the field being read takes (see FieldBinding).
    std::uint32_t textLetters = kMaxTextLetters;
    // The list elements and table keys that the document's read has taken so far, shared by every
    // copy of the cursor; set for each read of a document.
    std::size_t* elements = nullptr;

    // Moves to where `other`, a copy of this document, has read up to.
    void MoveTo(const Cursor& other) { token = other.token; }

    const char* At(const std::uint32_t* at) const { return text + *at; }
    // The first character of the token at hand: a bracket, a separator or a value's first.
    char Char() const { return *At(token); }

    // Where the scalar at token `at` ends: at the next token, less the blanks before it.
    const char* EndOfScalar(const std::uint32_t* at) const {
        const char* end = At(at + 1);
        while (IsBlank(end[-1])) --end;
        return end;
    }

    // Past the separator at hand, which must be `separator`.
    void Expect(char separator) {
        if (Char() != separator) Fail(ReadErrorKind::NotJson);
        ++token;
    }

    // After a member of an object or an element of an array: past its comma and true, or past
    // the closing bracket `close` and false.
    bool NextMember(char close) {
        const char c = Char();
        ++token;
        if (c == ',') return true;
        if (c != close) Fail(ReadErrorKind::NotJson);
        return false;
    }

    // The text between the quotes of the string at hand, as written.
    std::string_view RawString() const {
        const char* open = At(token);
        const char* close = EndOfScalar(token) - 1;
        if (*close != '"' || close == open) Fail(ReadErrorKind::NotJson);
        return std::string_view(open + 1, static_cast<std::size_t>(close - open - 1));
    }

    // Past the string at hand, checked.
    void SkipString() {
        const std::string_view raw = RawString();
        if (HoldsEscape(raw.data(), raw.size())) {
            std::string unescaped;
            AppendUnescaped(raw, unescaped);
        }
        ++token;
    }

    // The number at hand's text as it was written.
    std::string_view NumberText() const {
        const char* start = At(token);
        return std::string_view(start, static_cast<std::size_t>(EndOfScalar(token) - start));
    }

    // Whether the token at hand is the literal `word` (true, false, null) and nothing more.
    template <std::size_t N>
    bool IsWord(const char (&word)[N]) const {
        const char* start = At(token);
        return std::memcmp(start, word, N - 1) == 0 && EndOfScalar(token) == start + (N - 1);
    }

    // Past the literal at hand, checked.
    void SkipWord() {
        const char c = Char();
        const bool word = c == 't' ? IsWord("true") : c == 'f' ? IsWord("false") : IsWord("null");
        if (!word) Fail(ReadErrorKind::NotJson);
        ++token;
    }

    // Past the value at hand, however deep, checking every token of it.
    void Skip() {
        switch (Char()) {
            case '{':
            case '[':
                return SkipContainer();
            case '"':
                return SkipString();
            case 't':
            case 'f':
            case 'n':
                return SkipWord();
            default:
                // The number's text is only looked at once it starts as a number: past the last
                // token there is none.
                if (!StartsNumber(Char()) || !IsJsonNumber(NumberText()))
                    Fail(ReadErrorKind::NotJson);
                ++token;
        }
    }

    // Past the object or array at hand.
    void SkipContainer();

    // One more list element or table key taken, within kMaxListElements.
    void CountElement() {
        if (++*elements > kMaxListElements) Fail(ReadErrorKind::TooMany);
    }

    // Into the object or array at hand, within the nesting limit.
    void Enter() {
        if (depth >= kMaxDepth) Fail(ReadErrorKind::TooDeep);
        ++depth;
        ++token;
    }

    // Moves past the value at token `start` when the token at hand is still there: a reader that
    // left the value leaves it to be skipped.
    void FinishValue(const std::uint32_t* start) {
        if (token == start) Skip();
    }

    // Where the value at hand lies in the text: up to its closing bracket, or for a scalar up to
    // its end. The value stays unread.
    JsonSpan Place() const {
        const char first = Char();
        if (!StartsValue(first)) Fail(ReadErrorKind::NotJson);
        const char* start = At(token);
        const char* end = nullptr;
        if (first == '{' || first == '[') {
            Cursor walk = *this;
            walk.Skip();
            end = walk.At(walk.token - 1) + 1;
        } else {
            end = first == 'n' ? start : EndOfScalar(token);
        }
        return SpanOf(KindOf(first), start, end);
    }

    JsonSpan SpanOf(JsonKind kind, const char* start, const char* end) const {
        return JsonSpan{kind, static_cast<std::uint32_t>(start - text),
                        static_cast<std::uint32_t>(end - start)};
    }

    // Moves past the object or array at hand, returning its text as it was written.
    std::string_view SkipHolding() {
        const char* start = At(token);
        Skip();
        return std::string_view(start, static_cast<std::size_t>(At(token - 1) + 1 - start));
    }
};

}  // namespace core::json::detail
