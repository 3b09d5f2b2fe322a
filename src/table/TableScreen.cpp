#include "table/TableScreen.h"

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Layout.h"
#include "table/TableContext.h"
#include "table/WindowContext.h"

namespace table {

engine::GameObject* BuildTableScreen(
    engine::World& world, const std::shared_ptr<const engine::ui::LayoutDocument>& document,
    std::string* error) {
    if (!document) {
        if (error) *error = "no table layout";
        return nullptr;
    }
    engine::World::BuildScope scope(world);
    engine::GameObject* root = engine::ui::Instantiate(world, document, nullptr, error);
    if (!root) return nullptr;
    root->AddComponent<TableScope>().context = HandTableContext(world, *root);
    return root;
}

engine::GameObject* CloneTablePart(engine::GameObject& original, engine::GameObject* parent) {
    std::shared_ptr<const TableContext> context;
    for (const engine::GameObject* object = &original; object && !context;
         object = object->parent())
        if (const auto* scope = object->GetComponent<TableScope>()) context = scope->context;
    engine::World::BuildScope scope(original.world());
    engine::GameObject* copy = engine::ui::Clone(original, parent);
    if (!copy || !context) return copy;
    for (TableContextUser* user : copy->GetComponentsInChildren<TableContextUser>(true))
        user->UseTableContext(context);
    return copy;
}

}  // namespace table
