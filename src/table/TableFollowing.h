#pragma once

#include "engine/object/Ref.h"
#include "table/TableState.h"

class RoomGameManager;

// A component's following of the table's part of a table manager's state. It ends when it is
// dropped, when another table is followed, or with the table manager: a table that has gone is
// neither told nor touched again.
class TableFollowing {
  public:
    TableFollowing() = default;
    TableFollowing(const TableFollowing&) = delete;
    TableFollowing& operator=(const TableFollowing&) = delete;
    ~TableFollowing() { Stop(); }

    // Follows the state of that table (none: follows nothing). Following the table followed
    // already keeps the listener it has.
    void Follow(RoomGameManager* table, TableState::Listener listener);
    void Stop();

  private:
    engine::Ref<RoomGameManager> table_;
    int id_ = 0;
};
