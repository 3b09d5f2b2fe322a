/*
 * Cuts a text by code points and returns its own copy.
 */
#include "ui/table/ChatLimits.h"

#include "engine/ui/Utf8.h"

std::string LimitChatMessage(std::string_view text) {
    return std::string(engine::ui::FirstCodePoints(text, kMaxChatLetters));
}
