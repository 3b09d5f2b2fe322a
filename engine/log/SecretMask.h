#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the log hides in every line, each hidden value reading "***":
// - the values registered as secrets, as they stand or escaped in the ways a line carries them:
//   JSON string escapes (\", \/, \u0041) and URL percent-encoding (%41, %2541; "+" for a space),
//   each to any depth and mixed, except that the "u" and the digits of a \u escape and the
//   digits of a %XX are taken as they stand;
// - the values of fields whose name marks a credential: a name that contains "token", "pass",
//   "secret", "sig", "auth", "key" or "xref" in any letter case, then ":" or "=" (or "%3A",
//   "%3D"), then a value. The value is quoted (", ', an escaped quote such as \" for JSON text
//   held in a string, or %22 and %27) or bare up to the next delimiter; an object or array
//   value is left to the fields inside it. An authorisation scheme keeps its word and loses its
//   credential: "Authorization: Bearer ***", and "Bearer ***" anywhere.
// Not thread-safe: the log calls it under its lock.
class SecretMask {
  public:
    static constexpr std::string_view kMasked = "***";
    // Shorter values are not taken: hiding them would hide ordinary text.
    static constexpr std::size_t kMinSecretBytes = 4;
    // Longer values are not taken: no credential is that long.
    static constexpr std::size_t kMaxSecretBytes = 4096;
    // The matcher's steps allowed per byte of a line. Escapes make many ways of reading a text
    // (a run of backslashes, "%25" chains); a line that takes more than this (only one built
    // against the matcher does) is hidden from where the work ran out.
    static constexpr std::size_t kWorkPerByte = 64;

    // False (and nothing registered) when the value is shorter or longer than the limits, or
    // only blanks: no credential is, and hiding it would hide the spacing of ordinary text.
    bool Add(std::string_view secret);
    void Forget(std::string_view secret);
    std::size_t SecretCount() const { return secrets_.size(); }

    std::string Apply(std::string_view line) const;
    // The masked form of the line's beginning, for a line that is shown shortened: the line is
    // read to about `inputBytes` (and as far past them as a secret or a value that starts before
    // runs), and what lies beyond is left out unread.
    std::string ApplyToPrefix(std::string_view line, std::size_t inputBytes) const;

  private:
    // Whether Pass would give the line back as it stands, found without the matcher: it names no
    // credential's field, and no registered secret is written in it. A line that holds none of
    // the escapes a secret may hide behind ("\", "%", and "+" for a space) can show a secret only
    // as it stands, where a plain search finds it; the matcher's work on it is bounded, so that
    // the shortcut is taken only where that work could not have run out.
    bool LeftAsItStands(std::string_view line) const;
    std::string Pass(std::string_view line, std::size_t scanLimit) const;
    // The end of the longest registered secret written at `begin`, or `begin` for none.
    std::size_t SecretEnd(std::string_view line, std::size_t begin) const;
    void RebuildStarts();
    static std::array<unsigned char, 256> Classes(const std::array<bool, 256>& starts);

    std::vector<std::string> secrets_;
    // The bytes at which a registered secret may begin, escaped or not.
    std::array<bool, 256> starts_{};
    // What each byte is to the scan, one look a byte: a byte of a word (kWordByte), one at which
    // a secret may begin (kSecretStart), the first letter of a credential's mark (kMarkStart).
    static constexpr unsigned char kWordByte = 1, kSecretStart = 2, kMarkStart = 4;
    std::array<unsigned char, 256> classes_ = Classes({});
    // A secret holding the mask's own "*" may be formed anew by a mask next to it.
    bool secretHoldsMaskChar_ = false;
    // A secret holding a space may be written with "+" for it.
    bool secretHoldsSpace_ = false;
    std::size_t secretBytes_ = 0;   // of all secrets together
    std::string firstBytes_;        // each secret's first byte, once
    mutable std::size_t work_ = 0;  // left for the line being masked
    mutable std::vector<std::size_t> positions_;
    mutable std::vector<std::size_t> nextPositions_;
};

}  // namespace engine
