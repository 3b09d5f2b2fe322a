#pragma once

#include <string_view>

#include "core/AudioClipName.h"
#include "core/EventTypes.h"
#include "core/UserState.h"

class TableContext;

// What the room handler's steps raise around the table through the table's context: the seats'
// messages, the dealer chat and the hand's steps on the event bus, and the own player's state
// and balance in the player holder. Each does nothing while what it writes to is absent.
namespace room {

void SetOwnState(const TableContext& context, UserState state);
void Message(const TableContext& context, const MessageData& message);
void Chat(const TableContext& context, const ChatData& line);
void PlayStep(const TableContext& context, ::PlayStep step);

// The new balance of the own player: the balance event and the player's record. A balance that
// is missing or no number leaves both unchanged and says so in the log, naming the event.
void SetOwnBalance(const TableContext& context, std::string_view balanceText,
                   std::string_view eventName);

}  // namespace room
