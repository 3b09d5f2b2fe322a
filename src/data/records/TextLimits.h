#pragma once

#include <cstdint>

#include "data/json/JsonLimits.h"

// The longest texts the client takes from the servers, in characters (code points). Each record
// binds its texts to one of these (core::json::Text); a longer text is cut to its limit as the
// record is read, never inside a character. Screens cut them shorter where they show less (names
// to 10, 12 or 20 characters, a seat to the first word).
//
// A name: of a player, a room, a club, a gift, an achievement, a country.
inline constexpr std::uint32_t kMaxNameLetters = 64;
// A chat message. The player chat takes no longer message, and the dealer chat and the seats'
// bubbles show no longer line.
inline constexpr std::uint32_t kMaxChatLetters = 256;
// A description, a server's reason or message, a notice.
inline constexpr std::uint32_t kMaxDescriptionLetters = 1024;
// Every other text: ids, addresses, tokens, states.
inline constexpr std::uint32_t kMaxTextLetters = core::json::kMaxTextLetters;
