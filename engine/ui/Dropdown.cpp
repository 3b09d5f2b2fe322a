/*
 * Keeps a chosen index, mirrors it in a caption and builds the open list out of ordinary scene
 * objects each time it is shown. Every change of the index goes through Set, which clamps it,
 * refreshes the caption and then notifies. Show creates a screen-wide catcher and the list; a tap
 * on an item leads to Set and Hide, a tap on the catcher to Hide alone. The reference list_
 * doubles as the open state.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Sorting orders of an open list and of the tap catcher below it: above every popup.
constexpr int kListOrder = 30000;

RectTransform& AddRect(GameObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                       Vec2 position, Vec2 size) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

}  // namespace

void Dropdown::SetValue(int index) {
    Set(index, true);
}
void Dropdown::SetValueWithoutNotify(int index) {
    Set(index, false);
}

void Dropdown::Set(int index, bool notify) {
    // Without options the only index is 0. With three options, 7 becomes 2 and -5 becomes 0.
    const int last = std::max(0, static_cast<int>(options.size()) - 1);
    index = std::clamp(index, 0, last);
    const bool changed = index != value_;
    value_ = index;
    // Runs even when the index stays the same, since the option's text may have changed. It comes
    // before the event, so listeners find the new value and caption in place.
    RefreshShownValue();
    if (changed && notify) onValueChanged.Raise(index);
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.Get();
    if (!caption) return;
    // The options are public and may have shrunk since the index was set; the caption is then
    // empty.
    const std::string shown =
        value_ < static_cast<int>(options.size()) ? options[static_cast<std::size_t>(value_)] : "";
    caption->text = caption->richText ? EscapeRichText(shown) : shown;
}

void Dropdown::Show() {
    if (IsExpanded() || !IsInteractable()) return;
    World& w = world();
    // The catcher covers the screen below the list: a tap outside the list closes it.
    GameObject& catcher = w.CreateObject("Dropdown Blocker");
    AddRect(catcher, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto& catcherCanvas = catcher.AddComponent<Canvas>();
    // One below the list, so that the items lie above the catcher.
    catcherCanvas.sortingOrder = kListOrder - 1;
    catcherCanvas.overrideSorting = true;
    // Invisible, yet still a raycast target, which is what lets it take taps.
    catcher.AddComponent<Image>().color = Color::Clear();
    catcher.AddComponent<Button>().onClick.Add(this, &Dropdown::Hide);
    blocker_ = &catcher;

    GameObject& list = w.CreateObject("Dropdown List", &gameObject());
    const float height = itemHeight * static_cast<float>(options.size());
    // Anchored to the bottom edge with the pivot at the top, so the list hangs below the drop-down
    // at its full width. Three options of 40 make it 120 high.
    AddRect(list, {0, 0}, {1, 0}, {0.5f, 1}, {}, {0, height});
    auto& canvas = list.AddComponent<Canvas>();
    canvas.sortingOrder = kListOrder;
    // The list is a child of the drop-down and would otherwise stay in the layer of the canvas
    // around it.
    canvas.overrideSorting = true;
    list.AddComponent<Image>().color = Color{0.15f, 0.15f, 0.18f, 1};
    list_ = &list;
    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject& item = w.CreateObject("Item " + std::to_string(i), &list);
        // Items stack downwards from the list's top edge: with a height of 40 the third one sits
        // at -80.
        AddRect(item, {0, 1}, {1, 1}, {0.5f, 1}, {0, -itemHeight * static_cast<float>(i)},
                {0, itemHeight});
        item.AddComponent<Image>().color = static_cast<int>(i) == value_
                                               ? Color{0.3f, 0.3f, 0.38f, 1}
                                               : Color{0.2f, 0.2f, 0.24f, 1};
        const int index = static_cast<int>(i);
        // The handler holds a reference it can test, instead of a bare this, in case the drop-down
        // is gone when the tap comes.
        Ref<Dropdown> self(this);
        item.AddComponent<Button>().onClick.Add([self, index] {
            if (!self) return;
            self->Set(index, true);
            self->Hide();
        });
        GameObject& label = w.CreateObject("Item Label", &item);
        AddRect(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, 0});
        auto& text = label.AddComponent<Text>();
        text.text = options[i];
        text.richText = false;
        text.fontSize = fontSize;
        text.alignment = TextAnchor::MiddleLeft;
        // Lets taps on the words reach the item's button underneath.
        text.raycastTarget = false;
    }
}

void Dropdown::Hide() {
    if (GameObject* list = list_.Get()) world().Destroy(*list);
    // The catcher is not a child of the drop-down, so it has to be destroyed on its own. Both
    // references may be empty, which makes a repeated Hide harmless.
    if (GameObject* catcher = blocker_.Get()) world().Destroy(*catcher);
    list_.Reset();
    blocker_.Reset();
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (IsExpanded()) {
        Hide();
    } else {
        Show();
    }
}

void Dropdown::OnEnable() {
    // Brings the index into the range of the current options and fills the caption without raising
    // the event.
    Set(value_, false);
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // An open catcher would otherwise stay behind and keep taking taps over the whole screen.
    Hide();
}

void Dropdown::OnDestroy() {
    Hide();
}

}  // namespace engine::ui
