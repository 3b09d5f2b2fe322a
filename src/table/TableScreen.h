#pragma once

#include <memory>
#include <string>

namespace engine {
class GameObject;
class World;
namespace ui {
class LayoutDocument;
}
}  // namespace engine

namespace table {

// The handlers of the action row's, the amount panels' and the camera's buttons, added to the
// buttons that the layout places at their paths below the table screen's root.
void WireTableButtons(engine::GameObject& root);

// The table screen built from its layout in one build step: the layout's tree is made, the
// action row's and the amount panels' buttons are wired, the table's context is gathered and handed
// to the components that use it, and only then do the components awake. Null, with the reason in
// `error`, when the layout does not build.
engine::GameObject* BuildTableScreen(
    engine::World& world, const std::shared_ptr<const engine::ui::LayoutDocument>& document,
    std::string* error = nullptr);

// A copy of a part of the table screen (engine::ui::Clone), whose components are handed the
// table screen's context before they awake; null, with a log line, for an object that no layout
// built.
engine::GameObject* CloneTablePart(engine::GameObject& original, engine::GameObject* parent);

}  // namespace table
