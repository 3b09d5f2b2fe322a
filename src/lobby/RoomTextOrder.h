#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lobby {

// The order in which the room list compares its texts (room names, player counts): the
// case-insensitive alphabetical order of US English. Letters compare by their base letter first
// (accents and case ignored: "émile" sits with "emile", before "f"), then by accent (the plain
// letter first), then by case (lower case first), then by the bytes. Blanks and punctuation come
// before digits, digits before letters, letters of other scripts after the Latin ones. Digits
// compare as characters, so "10" comes before "9". Text that is not UTF-8 is compared byte by
// byte where it breaks.
class RoomTextKey {
  public:
    RoomTextKey() = default;  // the key of the empty text
    explicit RoomTextKey(std::string_view text);

    friend std::strong_ordering operator<=>(const RoomTextKey&, const RoomTextKey&) = default;
    friend bool operator==(const RoomTextKey&, const RoomTextKey&) = default;

  private:
    std::vector<std::uint32_t> primary_;
    std::vector<std::uint32_t> accents_;
    std::vector<std::uint8_t> cases_;
    std::string bytes_;
};

std::strong_ordering CompareRoomText(std::string_view a, std::string_view b);

}  // namespace lobby
