#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "data/records/TextLimits.h"

// A bubble or a dealer-chat line shows at most kMaxChatLetters characters (code points): the
// longest chat message read from the room channel and the longest the player chat sends. Texts
// that other lines bring (names, announcements) are cut there too.

// The text cut to kMaxChatLetters characters, never inside a character.
std::string LimitChatMessage(std::string_view text);
