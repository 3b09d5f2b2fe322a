#pragma once

#include <memory>

#include "engine/object/Component.h"
#include "table/TableContext.h"

namespace engine {
class World;
}

namespace table {

// Where the table screen keeps the context it was handed, for the windows opened over it.
class TableScope : public engine::Component {
  public:
    std::shared_ptr<const TableContext> context;
};

// The context of a window that the popups build over the table, read once when it awakes: the
// open table screen's, or, with no table screen open, the main scene's services alone.
std::shared_ptr<const TableContext> ContextForWindow(engine::World& world);

}  // namespace table
