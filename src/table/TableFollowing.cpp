/*
 * Moves one listener from table to table, ending the old following first; table_ and id_ change
 * together, so a repeated Stop does nothing.
 */
#include "table/TableFollowing.h"

#include "table/RoomGameManager.h"

void TableFollowing::Follow(RoomGameManager* table, TableState::Listener listener) {
    if (table && table == table_.Get()) return;
    Stop();
    if (!table) return;
    id_ = table->State().FollowTable(std::move(listener));
    table_ = table;
}

void TableFollowing::Stop() {
    if (RoomGameManager* table = table_.Get()) table->State().Unfollow(id_);
    table_ = nullptr;
    id_ = 0;
}
