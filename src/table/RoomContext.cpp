/*
 * Small steps that pass the room's events on to the event bus and the player holder. Each looks
 * its target up in the context at the moment of the call and keeps nothing between calls.
 */
#include "table/RoomContext.h"

#include <optional>
#include <string>

#include "core/EventManager.h"
#include "core/holders/PlayerHolder.h"
#include "data/Decimal.h"
#include "engine/log/Log.h"
#include "table/TableContext.h"

namespace room {

void SetOwnState(const TableContext& context, UserState state) {
    if (PlayerHolder* holder = context.Holder()) holder->userState = state;
}

void Message(const TableContext& context, const MessageData& message) {
    if (const EventManager* bus = context.Bus()) bus->SendIncomingMessage(message);
}

void Chat(const TableContext& context, const ChatData& line) {
    if (const EventManager* bus = context.Bus()) bus->SendChatMsg(line);
}

void PlayStep(const TableContext& context, ::PlayStep step) {
    if (const EventManager* bus = context.Bus()) bus->SendPlayStep(step);
}

void SetOwnBalance(const TableContext& context, std::string_view balanceText,
                   std::string_view eventName) {
    // Parsed before anything is written, so a bad text cannot leave the event sent and the record
    // unchanged.
    const std::optional<Decimal> balance = Decimal::TryParse(balanceText);
    if (!balance) {
        engine::Log::Warning(std::string(eventName) + ": balance \"" +
                             std::string(balanceText) +
                             "\" is missing or no number: the balance stays as it was");
        return;
    }
    // The event carries the new amount itself and goes out before the record is written, so a
    // listener should use the amount it is given and not read the record.
    if (const EventManager* bus = context.Bus()) bus->UpdateBalance(*balance);
    PlayerHolder* holder = context.Holder();
    if (holder && holder->info) holder->info->balance = *balance;
}

}  // namespace room
