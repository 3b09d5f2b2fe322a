#include "engine/log/SecretMask.h"

#include <algorithm>
#include <cstring>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

using Table = std::array<bool, 256>;

constexpr Table MakeNameChars() {
    Table table{};
    for (int c = '0'; c <= '9'; ++c) table[c] = true;
    for (int c = 'a'; c <= 'z'; ++c) table[c] = true;
    for (int c = 'A'; c <= 'Z'; ++c) table[c] = true;
    table['_'] = table['-'] = true;
    return table;
}
constexpr Table kNameChars = MakeNameChars();

// What ends a bare value.
constexpr Table MakeDelimiters() {
    Table table{};
    for (unsigned char c : std::string_view(" \t\r\n&,;}])\"'<>\\|")) table[c] = true;
    return table;
}
constexpr Table kDelimiters = MakeDelimiters();

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool StartsWithIgnoreCase(std::string_view text, std::size_t at, std::string_view prefix) {
    if (at > text.size() || text.size() - at < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[at + i]) != prefix[i]) return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte written as two hex digits at `at`.
std::optional<unsigned char> HexByte(std::string_view text, std::size_t at) {
    if (at + 2 > text.size()) return std::nullopt;
    int high = HexDigit(text[at]);
    int low = HexDigit(text[at + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    return static_cast<unsigned char>(high * 16 + low);
}

// The byte written as \u00XX's four hex digits at `at` (ASCII only).
std::optional<unsigned char> UnicodeEscapeByte(std::string_view text, std::size_t at) {
    auto high = HexByte(text, at);
    auto low = HexByte(text, at + 2);
    if (!high || !low || *high != 0 || *low >= 0x80) return std::nullopt;
    return low;
}

// Adds to `ends` every position just past one way of writing the byte `c` at `at`: as it is,
// as "+" for a space, as %XX (with %25 for its "%" to any depth), or after escaping backslashes
// (raw, %5C or \u005C) as itself or \u00XX. Each step spends one unit of `work`.
void CharEnds(std::string_view text, std::size_t at, unsigned char c,
              std::vector<std::size_t>& ends, std::size_t& work) {
    bool escaped = false;
    while (at < text.size() && work > 0) {
        --work;
        const auto t = static_cast<unsigned char>(text[at]);
        if (t == c || (c == ' ' && t == '+')) ends.push_back(at + 1);
        if (escaped && t == 'u') {
            auto byte = UnicodeEscapeByte(text, at + 1);
            if (byte == c) ends.push_back(at + 5);
            if (byte == '\\') {  // \u005C: an escaping backslash itself escaped
                at += 5;
                continue;
            }
        }
        if (t == '\\') {
            ++at;
            escaped = true;
            continue;
        }
        if (t != '%') return;
        // "%" then hex pairs: each "25" is a "%" of one more level of encoding.
        std::size_t pair = at + 1;
        for (;;) {
            auto byte = HexByte(text, pair);
            if (!byte) return;
            if (*byte == c || (c == ' ' && *byte == '+')) ends.push_back(pair + 2);
            if (*byte == '%') {
                pair += 2;
                continue;
            }
            if (*byte != '\\') return;
            at = pair + 2;
            escaped = true;
            break;
        }
    }
}

// Whether a secret whose first byte is `first` may be written from the byte `at`: as it is, as
// "+" for a space, or behind an escape ("\\", "%").
bool MayOpen(char at, char first) {
    return at == first || at == '\\' || at == '%' || (first == ' ' && at == '+');
}

// A quote as it opens or closes a name or a value.
struct Quote {
    enum class Kind { None, Plain, Percent };
    Kind kind = Kind::None;
    char mark = '"';              // '"' or '\''
    std::size_t backslashes = 0;  // before a plain mark: JSON text held in a string
    std::size_t length = 0;
};

Quote QuoteAt(std::string_view text, std::size_t at) {
    std::size_t p = at;
    while (p < text.size() && text[p] == '\\') ++p;
    if (p < text.size() && (text[p] == '"' || text[p] == '\'')) {
        return {Quote::Kind::Plain, text[p], p - at, p + 1 - at};
    }
    if (p == at && text.size() - at >= 3 && text[at] == '%' && text[at + 1] == '2' &&
        (text[at + 2] == '2' || text[at + 2] == '7')) {
        return {Quote::Kind::Percent, text[at + 2] == '2' ? '"' : '\'', 0, 3};
    }
    return {};
}

std::size_t SkipSpaces(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    return at;
}

// The length of the separator at `at` (":", "=", "%3A", "%3D"), or 0.
std::size_t SeparatorAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) return 0;
    if (text[at] == ':' || text[at] == '=') return 1;
    if (StartsWithIgnoreCase(text, at, "%3a") || StartsWithIgnoreCase(text, at, "%3d")) return 3;
    return 0;
}

// The first letters of the words that mark a credential's name, in either case.
constexpr Table MakeMarkStarts() {
    Table table{};
    for (unsigned char c : std::string_view("tpsakxTPSAKX")) table[c] = true;
    return table;
}
constexpr Table kMarkStarts = MakeMarkStarts();

[[gnu::always_inline]] inline bool IsCredentialName(std::string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (!kMarkStarts[static_cast<unsigned char>(name[i])]) continue;
        bool marked = false;
        switch (Lower(name[i])) {
            case 't':
                marked = StartsWithIgnoreCase(name, i, "token");
                break;
            case 'p':
                marked = StartsWithIgnoreCase(name, i, "pass");
                break;
            case 's':
                marked =
                    StartsWithIgnoreCase(name, i, "secret") || StartsWithIgnoreCase(name, i, "sig");
                break;
            case 'a':
                marked = StartsWithIgnoreCase(name, i, "auth");
                break;
            case 'k':
                marked = StartsWithIgnoreCase(name, i, "key");
                break;
            case 'x':
                marked = StartsWithIgnoreCase(name, i, "xref");
                break;
            default:
                break;
        }
        if (marked) return true;
    }
    return false;
}

// The first three letters of each word that marks a credential's name, and of "bearer".
constexpr std::array<std::array<unsigned char, 3>, 8> kMarkTriples = {{{'t', 'o', 'k'},
                                                                       {'p', 'a', 's'},
                                                                       {'s', 'e', 'c'},
                                                                       {'s', 'i', 'g'},
                                                                       {'a', 'u', 't'},
                                                                       {'k', 'e', 'y'},
                                                                       {'x', 'r', 'e'},
                                                                       {'b', 'e', 'a'}}};

// Whether one of those three-letter beginnings is anywhere in the text, in any letter case:
// sixteen places at a time where the processor allows. (A byte with its 0x20 bit set is its
// lower case for a letter, and no letter for any other byte.)
bool HoldsMarkTriple(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t at = 0;
#if defined(__SSE2__)
    const __m128i lower = _mm_set1_epi8(0x20);
    const auto load = [&](std::size_t from) {
        return _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + from)), lower);
    };
    // The triples that begin at the sixteen places from `at`, whose last bytes are in the text.
    for (; at + 18 <= size; at += 16) {
        const __m128i first = load(at), second = load(at + 1), third = load(at + 2);
        __m128i found = _mm_setzero_si128();
        for (const auto& triple : kMarkTriples) {
            const __m128i same = _mm_and_si128(
                _mm_and_si128(_mm_cmpeq_epi8(first, _mm_set1_epi8(static_cast<char>(triple[0]))),
                              _mm_cmpeq_epi8(second, _mm_set1_epi8(static_cast<char>(triple[1])))),
                _mm_cmpeq_epi8(third, _mm_set1_epi8(static_cast<char>(triple[2]))));
            found = _mm_or_si128(found, same);
        }
        if (_mm_movemask_epi8(found) != 0) return true;
    }
#endif
    for (; at + 2 < size; ++at) {
        for (const auto& triple : kMarkTriples)
            if ((bytes[at] | 0x20u) == triple[0] && (bytes[at + 1] | 0x20u) == triple[1] &&
                (bytes[at + 2] | 0x20u) == triple[2])
                return true;
    }
    return false;
}

// Whether a word that marks a credential's name, or the scheme word "bearer", is anywhere in the
// text: without one, no word of it names a field to hide.
bool MayNameCredential(std::string_view text) {
    if (!HoldsMarkTriple(text)) return false;
    if (IsCredentialName(text)) return true;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (Lower(text[i]) == 'b' && StartsWithIgnoreCase(text, i, "bearer")) return true;
    return false;
}

bool EqualsIgnoreCase(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() && StartsWithIgnoreCase(text, 0, lower);
}

bool IsAuthorizationScheme(std::string_view word) {
    return EqualsIgnoreCase(word, "bearer") || EqualsIgnoreCase(word, "basic") ||
           EqualsIgnoreCase(word, "digest") || EqualsIgnoreCase(word, "token");
}

// The end of a bare value that starts at `at`: the next delimiter, raw or percent-encoded.
std::size_t BareValueEnd(std::string_view text, std::size_t at) {
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (kDelimiters[c]) return at;
        if (c == '%')
            if (auto byte = HexByte(text, at + 1); byte && kDelimiters[*byte]) return at;
        ++at;
    }
    return at;
}

// The end of a quoted value that starts at `at`, at its closing quote (or the line's end).
std::size_t QuotedValueEnd(std::string_view text, std::size_t at, const Quote& open) {
    if (open.kind == Quote::Kind::Percent) {
        const std::string_view close = open.mark == '"' ? "%22" : "%27";
        std::size_t p = at;
        while (p < text.size() && !StartsWithIgnoreCase(text, p, close)) ++p;
        return p;
    }
    std::size_t p = at;
    std::size_t run = 0;  // backslashes just before p
    while (p < text.size()) {
        const char c = text[p];
        if (c == '\\') {
            ++run;
        } else {
            if (c == open.mark) {
                // Unescaped JSON: a backslash escapes the next character. Escaped JSON text:
                // the quote as escaped as the opening one (or less) closes the value.
                if (open.backslashes == 0 && run % 2 == 0) return p;
                if (open.backslashes > 0 && run <= open.backslashes) return p - run;
            }
            run = 0;
        }
        ++p;
    }
    return p;
}

struct Range {
    std::size_t begin;
    std::size_t end;
};

// The credential of a scheme word ("Bearer") that ends at `at`: the bare word after its spaces.
std::optional<Range> SchemeCredential(std::string_view text, std::size_t at) {
    std::size_t begin = at;
    while (begin < text.size() && text[begin] == ' ') ++begin;
    if (begin == at) return std::nullopt;
    std::size_t end = BareValueEnd(text, begin);
    if (end == begin) return std::nullopt;
    return Range{begin, end};
}

// The value to hide of a field whose name is text[nameBegin, nameEnd), if it is one.
std::optional<Range> FieldValue(std::string_view text, std::size_t nameBegin, std::size_t nameEnd) {
    std::string_view name = text.substr(nameBegin, nameEnd - nameBegin);
    if (EqualsIgnoreCase(name, "bearer")) return SchemeCredential(text, nameEnd);
    std::size_t p = nameEnd + QuoteAt(text, nameEnd).length;
    p = SkipSpaces(text, p);
    std::size_t separator = SeparatorAt(text, p);
    if (separator == 0 || !IsCredentialName(name)) return std::nullopt;
    p = SkipSpaces(text, p + separator);
    Quote open = QuoteAt(text, p);
    const std::size_t begin = p + open.length;
    if (begin >= text.size() || text[begin] == '{' || text[begin] == '[') return std::nullopt;
    std::size_t end = open.kind == Quote::Kind::None ? BareValueEnd(text, begin)
                                                     : QuotedValueEnd(text, begin, open);
    if (end == begin) return std::nullopt;
    if (open.kind == Quote::Kind::None && IsAuthorizationScheme(text.substr(begin, end - begin)))
        if (auto credential = SchemeCredential(text, end)) return credential;
    return Range{begin, end};
}

}  // namespace

bool SecretMask::Add(std::string_view secret) {
    if (secret.size() < kMinSecretBytes || secret.size() > kMaxSecretBytes) return false;
    if (secret.find_first_not_of(" \t\r\n") == std::string_view::npos) return false;
    if (std::find(secrets_.begin(), secrets_.end(), secret) != secrets_.end()) return true;
    secrets_.emplace_back(secret);
    RebuildStarts();
    return true;
}

void SecretMask::Forget(std::string_view secret) {
    std::erase(secrets_, secret);
    RebuildStarts();
}

void SecretMask::RebuildStarts() {
    starts_ = {};
    secretHoldsMaskChar_ = false;
    secretHoldsSpace_ = false;
    secretBytes_ = 0;
    firstBytes_.clear();
    for (const auto& secret : secrets_) {
        const auto first = static_cast<unsigned char>(secret.front());
        if (!starts_[first]) firstBytes_.push_back(static_cast<char>(first));
        starts_[first] = true;
        if (first == ' ') starts_['+'] = true;
        secretHoldsMaskChar_ = secretHoldsMaskChar_ || secret.find('*') != std::string::npos;
        secretHoldsSpace_ = secretHoldsSpace_ || secret.find(' ') != std::string::npos;
        secretBytes_ += secret.size();
    }
    if (!secrets_.empty()) starts_['%'] = starts_['\\'] = true;
    classes_ = Classes(starts_);
}

std::array<unsigned char, 256> SecretMask::Classes(const std::array<bool, 256>& starts) {
    std::array<unsigned char, 256> classes{};
    for (std::size_t c = 0; c < classes.size(); ++c) {
        if (kNameChars[c]) classes[c] |= kWordByte;
        if (starts[c]) classes[c] |= kSecretStart;
        if (kMarkStarts[c]) classes[c] |= kMarkStart;
    }
    return classes;
}

std::size_t SecretMask::SecretEnd(std::string_view line, std::size_t begin) const {
    std::size_t longest = begin;
    for (const auto& secret : secrets_) {
        // A byte that is neither the secret's first nor one that opens an escape of it ends the
        // match at its first step, which costs the one step of work the matcher would spend.
        if (!MayOpen(line[begin], secret.front())) {
            if (work_ == 0 || --work_ == 0) return line.size();
            continue;
        }
        positions_.assign(1, begin);
        for (unsigned char c : secret) {
            nextPositions_.clear();
            for (std::size_t at : positions_) CharEnds(line, at, c, nextPositions_, work_);
            // Out of work on a line built against the matcher: hide the rest of it.
            if (work_ == 0) return line.size();
            if (nextPositions_.size() > 1) {
                std::sort(nextPositions_.begin(), nextPositions_.end());
                nextPositions_.erase(std::unique(nextPositions_.begin(), nextPositions_.end()),
                                     nextPositions_.end());
            }
            positions_.swap(nextPositions_);
            if (positions_.empty()) break;
        }
        if (!positions_.empty())
            longest = std::max(longest, *std::max_element(positions_.begin(), positions_.end()));
    }
    return longest;
}

bool SecretMask::LeftAsItStands(std::string_view line) const {
    if (MayNameCredential(line)) return false;
    if (secrets_.empty()) return true;
    const auto holds = [&](char c) { return std::memchr(line.data(), c, line.size()) != nullptr; };
    if (holds('\\') || holds('%') || (secretHoldsSpace_ && holds('+'))) return false;
    std::size_t startBytes = 0;
    const char* const end = line.data() + line.size();
    for (char first : firstBytes_)
        for (const char* at = line.data();
             (at = static_cast<const char*>(std::memchr(at, first, end - at))) != nullptr; ++at)
            ++startBytes;
    // At each byte a secret may start at, the matcher spends at most each secret's length.
    if (startBytes * secretBytes_ >= kWorkPerByte * (line.size() + 64)) return false;
    for (const auto& secret : secrets_)
        if (line.find(secret) != std::string_view::npos) return false;
    return true;
}

std::string SecretMask::Apply(std::string_view line) const {
    if (LeftAsItStands(line)) return std::string(line);
    return ApplyToPrefix(line, line.size());
}

std::string SecretMask::ApplyToPrefix(std::string_view line, std::size_t inputBytes) const {
    std::string masked = Pass(line, inputBytes);
    // A mask next to a "*" of the line may spell a secret that holds "*": mask until none does.
    // Each round that finds one shortens the text, so this ends.
    if (secretHoldsMaskChar_) {
        for (std::string again = Pass(masked, masked.size()); again != masked;
             again = Pass(masked, masked.size()))
            masked = std::move(again);
    }
    return masked;
}

// Masks line[0, scanLimit) and whatever a match that starts there covers; the rest is dropped.
std::string SecretMask::Pass(std::string_view line, std::size_t scanLimit) const {
    std::string out;
    std::size_t copied = 0;  // line[0, copied) is in `out`
    auto hide = [&](std::size_t begin, std::size_t end) {
        if (out.empty()) out.reserve(line.size());
        out.append(line.substr(copied, begin - copied));
        out.append(kMasked);
        copied = end;
    };
    // Word by word: a word may name a field; a secret may start anywhere, in a word or not.
    const std::size_t limit = std::min(scanLimit, line.size());
    work_ = kWorkPerByte * (line.size() + 64);
    std::size_t i = 0;
    while (i < limit) {
        const unsigned char at = classes_[static_cast<unsigned char>(line[i])];
        if (!(at & kWordByte)) {
            if (at & kSecretStart) {
                if (std::size_t end = SecretEnd(line, i); end > i) {
                    hide(i, end);
                    i = end;
                    continue;
                }
            }
            ++i;
            continue;
        }
        // One look at each byte of the word: whether a secret may start in it, and whether it
        // holds a letter of a credential's mark (without one, it names no field to hide).
        unsigned char seen = 0;
        std::size_t wordEnd = i;
        for (unsigned char c = at; c & kWordByte;) {
            seen |= c;
            if (++wordEnd == line.size()) break;
            c = classes_[static_cast<unsigned char>(line[wordEnd])];
        }
        std::size_t next = wordEnd;
        for (std::size_t p = (seen & kSecretStart) ? i : wordEnd; p < wordEnd; ++p) {
            if (!starts_[static_cast<unsigned char>(line[p])]) continue;
            if (std::size_t end = SecretEnd(line, p); end > p) {
                hide(p, end);
                next = end;
                break;
            }
        }
        if (next == wordEnd && (seen & kMarkStart)) {
            if (auto value = FieldValue(line, i, wordEnd)) {
                // A secret that starts in the value and runs past it is hidden whole.
                std::size_t end = value->end;
                for (std::size_t p = value->begin; p < value->end; ++p)
                    if (starts_[static_cast<unsigned char>(line[p])])
                        end = std::max(end, SecretEnd(line, p));
                hide(value->begin, end);
                next = end;
            }
        }
        i = next;
    }
    // Scanning stopped at a word's end or a match's end: keep up to there.
    const std::size_t end = std::max(i, copied);
    if (copied == 0) return std::string(line.substr(0, end));
    out.append(line.substr(copied, end - copied));
    return out;
}

}  // namespace engine
