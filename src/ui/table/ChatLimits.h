#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest chat text, in characters (code points), that the table shows: a bubble or a dealer
// chat line from the room channel is cut there.
inline constexpr std::size_t kMaxChatMessageLetters = 256;

// The text cut to kMaxChatMessageLetters characters, never inside a character.
std::string LimitChatMessage(std::string_view text);
