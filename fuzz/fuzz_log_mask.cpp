// The log's masking: a registered secret never appears in a masked line, whole or shortened, in
// any of the escapings a line may carry it in. The input gives the secret, how it is written
// into the line, and the text around it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/SecretMask.h"

namespace {

const char kHex[] = "0123456789ABCDEF";
const char kLowerHex[] = "0123456789abcdef";
const char kTokenCharacters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~+/=";

bool IsUnreserved(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

enum Escaping : std::uint8_t {
    kRaw,
    kJson,          // " and \ escaped
    kJsonSlash,     // also / as \/
    kJsonUnicode,   // every byte as \u00XX
    kPercent,       // what a query escapes, upper-case hex
    kPercentLower,  // the same, lower-case hex
    kPercentAll,    // every byte
    kForm,          // as kPercent, with "+" for a space
    kEscapings
};

std::string Escape(std::string_view text, Escaping how) {
    std::string out;
    for (unsigned char c : text) {
        switch (how) {
            case kRaw:
                out += static_cast<char>(c);
                break;
            case kJson:
            case kJsonSlash:
                if (c == '"' || c == '\\' || (how == kJsonSlash && c == '/')) out += '\\';
                out += static_cast<char>(c);
                break;
            case kJsonUnicode:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
                break;
            case kForm:
                if (c == ' ') {
                    out += '+';
                    break;
                }
                [[fallthrough]];
            case kPercent:
            case kPercentLower:
            case kPercentAll:
                if (how != kPercentAll && IsUnreserved(c)) {
                    out += static_cast<char>(c);
                    break;
                }
                out += '%';
                out += (how == kPercentLower ? kLowerHex : kHex)[c >> 4];
                out += (how == kPercentLower ? kLowerHex : kHex)[c & 15];
                break;
            case kEscapings:
                break;
        }
    }
    return out;
}

// Whether the mask reads this escaping of that one: all pairs but those that escape the "u" or
// the digits of a \u escape, or the digits of a %XX.
bool Masked(Escaping inner, Escaping outer) {
    if (outer == kJsonUnicode || outer == kPercentAll)
        return inner == kRaw || inner == kJson || inner == kJsonSlash;
    return true;
}

// Every way of writing the secret that the check looks for.
std::vector<std::string> Forms(const std::string& secret) {
    std::vector<std::string> forms;
    for (int outer = 0; outer < kEscapings; ++outer)
        for (int inner = 0; inner < kEscapings; ++inner)
            if (Masked(static_cast<Escaping>(inner), static_cast<Escaping>(outer)))
                forms.push_back(Escape(Escape(secret, static_cast<Escaping>(inner)),
                                       static_cast<Escaping>(outer)));
    return forms;
}

void Check(const std::string& masked, const std::vector<std::string>& forms, const char* what) {
    for (const auto& form : forms) {
        if (masked.find(form) != std::string::npos) {
            std::fprintf(stderr, "%s shows the secret as \"%s\":\n%s\n", what, form.c_str(),
                         masked.c_str());
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    // The secret: the characters of tokens and signatures (letters, digits and the symbols of
    // base64 and of URL-safe tokens). A secret made of the mask's own "*" or of escape characters
    // ("\", "%") can be formed again by a mask or an escape beside it, so that the check would
    // find it in a line that shows nothing of it.
    const std::size_t secretBytes = engine::SecretMask::kMinSecretBytes + data[0] % 29;
    const auto inner = static_cast<Escaping>(data[1] % kEscapings);
    const auto outer = static_cast<Escaping>(data[2] % kEscapings);
    if (!Masked(inner, outer)) return 0;
    const std::size_t split = data[3];
    data += 4;
    size -= 4;
    if (size < secretBytes) return 0;
    std::string secret;
    for (std::size_t i = 0; i < secretBytes; ++i)
        secret += kTokenCharacters[data[i] % (sizeof kTokenCharacters - 1)];
    std::string_view around(reinterpret_cast<const char*>(data) + secretBytes, size - secretBytes);
    const std::size_t cut = std::min(split * 4, around.size());

    std::string line(around.substr(0, cut));
    line += Escape(Escape(secret, inner), outer);
    line += around.substr(cut);

    engine::SecretMask mask;
    if (!mask.Add(secret)) return 0;
    const std::vector<std::string> forms = Forms(secret);
    Check(mask.Apply(line), forms, "the masked line");
    Check(mask.ApplyToPrefix(line, cut + 8), forms, "the masked beginning");
    return 0;
}
