/*
 * Shares the open table's context with a window, or gathers a new one on each call when no scope
 * holds any.
 */
#include "table/WindowContext.h"

#include "engine/object/World.h"

namespace table {

std::shared_ptr<const TableContext> ContextForWindow(engine::World& world) {
    if (const TableScope* scope = world.FindObjectOfType<TableScope>(); scope && scope->context)
        return scope->context;
    return std::make_shared<const TableContext>(TableContext::Gather(world, nullptr));
}

}  // namespace table
