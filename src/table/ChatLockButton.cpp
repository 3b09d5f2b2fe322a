/*
 * Sends the opposite of the table's LockChat flag over the event bus; with no table it asks for
 * the lock.
 */
#include "table/ChatLockButton.h"

#include "core/EventManager.h"
#include "table/RoomGameManager.h"

void ChatLockButton::Click() {
    const EventManager* bus = context().Bus();
    if (!bus) return;
    const RoomGameManager* table = context().Table();
    bus->LockChat(!(table && table->LockChat));
}
