#pragma once

#include <string_view>

#include "data/records/RoomMessageData.h"

// The room chain: each table event of a "RoomEvent" batch goes to the handler of its event,
// chosen by a visit of its record; the two records that two events share ("RaiseEvent" and
// "BetEvent", "SitOutEvent" and "SitBackEvent") are told apart by the event's type. An event of
// a type that the chain does not know is passed over. The table's room handler is the one
// registered (RoomEvents); while there is none, its events are dropped with a log line.
namespace room_chain {

// Applies one event of a batch read from `text`, where its payload lies. False when the batch
// ends here: the event's payload was refused by its record, and the events after it are not to
// be applied.
bool Apply(const RoomData& event, std::string_view text);

}  // namespace room_chain
