#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace engine::ui {

// A drawing layer. Everything below it draws in tree order; canvases draw by sorting order
// (lower first, equal orders in tree order). A canvas inside another one keeps the outer order
// unless it overrides the sorting.
class Canvas : public Component {
  public:
    int sortingOrder = 0;
    bool overrideSorting = false;
};

// The nearest canvas at or above the object, or null.
Canvas* NearestCanvas(const GameObject& object);

// Alpha, taps and interaction for a whole subtree. Groups multiply down the tree until one
// ignores its parents.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// What the canvas groups at and above an object allow.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& object);

}  // namespace engine::ui
