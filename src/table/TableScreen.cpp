/*
 * Builds the table screen from its layout and copies parts of it later on. BuildTableScreen makes
 * the tree, wires the buttons by path, hands out the context and leaves it in a TableScope on the
 * root. CloneTablePart climbs from the original to find that scope and gives the copy the same
 * context. Both keep a BuildScope open meanwhile, so that components awake with their context
 * already in place.
 */
#include "table/TableScreen.h"

#include <algorithm>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Layout.h"
#include "table/ActionButton.h"
#include "table/AmountButton.h"
#include "table/BarButton.h"
#include "table/TableContext.h"
#include "table/WindowContext.h"

namespace table {
namespace {

struct ActionWire {
    std::string_view path;
    ActionButton::Kind kind;
};
// All-in has three buttons, one in the action row and one in each amount panel, and each gets its
// own component of the same kind.
constexpr ActionWire kActionButtons[] = {
    {"GameUI/Fold", ActionButton::Kind::Fold},
    {"GameUI/Check", ActionButton::Kind::Check},
    {"GameUI/Call", ActionButton::Kind::Call},
    {"GameUI/AllIn", ActionButton::Kind::AllIn},
    {"GameUI/RaisePanel/AllIn", ActionButton::Kind::AllIn},
    {"GameUI/BetPanel/AllIn", ActionButton::Kind::AllIn},
};

struct AmountWire {
    std::string_view path;
    AmountButton::Kind kind;
};
constexpr AmountWire kAmountButtons[] = {
    {"GameUI/RaisePanel/Raise", AmountButton::Kind::Raise},
    {"GameUI/BetPanel/Bet", AmountButton::Kind::Bet},
    {"GameUI/BetPanel/Pots/Pot", AmountButton::Kind::Pot},
    {"GameUI/BetPanel/Pots/HalfPot", AmountButton::Kind::HalfPot},
};

struct BarWire {
    std::string_view path;
    BarButton::Kind kind;
};
constexpr BarWire kBarButtons[] = {
    {"Camera", BarButton::Kind::ScreenShot},
};

// The object at a path of child names below the root; null, with a log line, when the layout
// has none there.
engine::GameObject* ButtonAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = &root;
    // For "GameUI/Fold" (11 characters) the first slash is at 6, so "GameUI" is looked up and
    // start becomes 7. No slash follows, so end is 11, "Fold" is looked up, and start 12 ends the
    // loop. A missing child ends it early with null.
    for (std::size_t start = 0; object && start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        object = object->FindChild(path.substr(start, end - start));
        start = end + 1;
    }
    if (!object)
        engine::Log::Warning("no button at " + std::string(path) +
                             ": it does nothing");
    return object;
}

}  // namespace

void WireTableButtons(engine::GameObject& root) {
    for (const ActionWire& wire : kActionButtons)
        if (engine::GameObject* button = ButtonAt(root, wire.path))
            button->AddComponent<ActionButton>().kind = wire.kind;
    for (const AmountWire& wire : kAmountButtons)
        if (engine::GameObject* button = ButtonAt(root, wire.path))
            button->AddComponent<AmountButton>().kind = wire.kind;
    for (const BarWire& wire : kBarButtons)
        if (engine::GameObject* button = ButtonAt(root, wire.path))
            button->AddComponent<BarButton>().kind = wire.kind;
}

engine::GameObject* BuildTableScreen(
    engine::World& world, const std::shared_ptr<const engine::ui::LayoutDocument>& document,
    std::string* error) {
    if (!document) {
        if (error) *error = "no table layout";
        return nullptr;
    }
    // Opened before the tree is made, so nothing in it awakes until this function is done.
    engine::World::BuildScope scope(world);
    engine::GameObject* root = engine::ui::Instantiate(world, document, nullptr, error);
    if (!root) return nullptr;
    // Must come before HandTableContext, which reaches the components present at that moment; a
    // button component added later would be missed.
    WireTableButtons(*root);
    root->AddComponent<TableScope>().context = HandTableContext(world, *root);
    return root;
}

engine::GameObject* CloneTablePart(engine::GameObject& original, engine::GameObject* parent) {
    std::shared_ptr<const TableContext> context;
    // The search starts at the original itself and stops at the nearest scope that holds a
    // context.
    for (const engine::GameObject* object = &original; object && !context;
         object = object->parent())
        if (const auto* scope = object->GetComponent<TableScope>()) context = scope->context;
    engine::World::BuildScope scope(original.world());
    engine::GameObject* copy = engine::ui::Clone(original, parent);
    // An original outside any table screen still gives a copy; its components then read the empty
    // context.
    if (!copy || !context) return copy;
    for (TableContextUser* user : copy->GetComponentsInChildren<TableContextUser>(true))
        user->UseTableContext(context);
    return copy;
}

}  // namespace table
