/*
 * Flattens the object tree into a back-to-front list of items and hashes single items so that
 * unchanged ones can be recognised. BuildDrawList collects the top objects, and one Walker
 * descends from each, handing every child a Frame with the placement, alpha, clip and layer
 * gathered so far. Items are appended in tree order and then sorted by layer. DrawItemSignature
 * works later on a finished item and reads through its graphic pointer, so the graphic must still
 * exist by then.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// What a subtree inherits while it is walked.
struct Frame {
    Placement placement;
    Vec2 size;
    Vec2 pivot;
    Rect rect;
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    Rect clip;
    // Set once a canvas has been met on the way down; from then on only a canvas with
    // overrideSorting changes the layer.
    bool inCanvas = false;
    int layer = 0;
};

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give a size of zero, never a negative one: spans 0 to 10 and 20
    // to 30 give x0 = 20 and x1 = 10, so the width is max(0, -10) = 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// What a component is to the drawing. Found once for each type, by its type's identity, so that
// the walk of every frame casts nothing.
enum class Role : unsigned char { Other, Rect, Group, Canvas, Mask, Image, Sprite, Text };

// The first matching cast decides. Graphic has to be tested last, because sprite renderers and
// texts are graphics too and would otherwise be taken for images.
Role FindRole(const Component& c) {
    if (dynamic_cast<const RectTransform*>(&c)) return Role::Rect;
    if (dynamic_cast<const CanvasGroup*>(&c)) return Role::Group;
    if (dynamic_cast<const Canvas*>(&c)) return Role::Canvas;
    if (dynamic_cast<const RectMask*>(&c)) return Role::Mask;
    if (dynamic_cast<const SpriteRenderer*>(&c)) return Role::Sprite;
    if (dynamic_cast<const Text*>(&c)) return Role::Text;
    if (dynamic_cast<const Graphic*>(&c)) return Role::Image;
    return Role::Other;
}

// The role depends on the type alone, so a stored answer never goes stale and both tables can live
// as long as the program.
Role RoleOf(const Component& c) {
    // Every component of every frame is asked for: a slot per type identity in front of the map
    // answers nearly all of them without hashing.
    struct Slot {
        const std::type_info* type = nullptr;
        Role role = Role::Other;
    };
    static std::array<Slot, 256> slots;
    static std::unordered_map<const std::type_info*, Role> roles;
    const std::type_info* type = &typeid(c);
    // The lowest four address bits are dropped because alignment makes them vary little. Address
    // 0x1230 becomes 0x123 = 291 and lands in slot 291 % 256 = 35. Types that share a slot push
    // each other out and are then answered by the map.
    Slot& slot = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) % slots.size()];
    if (slot.type == type) return slot.role;
    auto it = roles.find(type);
    if (it == roles.end()) it = roles.emplace(type, FindRole(c)).first;
    slot = {type, it->second};
    return it->second;
}

// The roles of an object's enabled components, found once for both passes over them.
constexpr std::size_t kKeptRoles = 16;

class Walker {
  public:
    Walker(std::vector<DrawItem>& out, bool keepTransparent)
        : out_(out), keepTransparent_(keepTransparent) {}

    // The order inside matters: gather the state of this object, place it, emit its graphics,
    // apply its mask, then visit the children.
    void Visit(const GameObject& object, const Frame& parent) {
        // Returning here leaves out the whole subtree, not just this object.
        if (!object.activeInHierarchy() || object.IsDestroyPending()) return;
        // A copy, so what this object changes reaches its descendants but not its siblings.
        Frame frame = parent;
        const RectTransform* rect = nullptr;
        const RectMask* mask = nullptr;
        const auto& components = object.components();
        std::array<Role, kKeptRoles> roles;
        // One pass over the components for the placement and the group, canvas and mask state.
        for (std::size_t i = 0; i < components.size(); ++i) {
            const auto& c = components[i];
            // Disabled components leave their entry in roles unset, so the second pass must make
            // the same test before it reads one.
            if (!c->enabled()) continue;
            const Role role = RoleOf(*c);
            // Components from the seventeenth on do not fit in the array; the second pass asks
            // RoleOf for them again.
            if (i < kKeptRoles) roles[i] = role;
            switch (role) {
                case Role::Rect:
                    rect = static_cast<const RectTransform*>(c.get());
                    break;
                case Role::Group: {
                    const auto* g = static_cast<const CanvasGroup*>(c.get());
                    // Alphas multiply down the tree: 0.5 inside 0.5 gives 0.25. A group that
                    // ignores its parents starts afresh with its own 0.5.
                    frame.alpha = g->ignoreParentGroups ? g->alpha : frame.alpha * g->alpha;
                    frame.blocks = g->ignoreParentGroups ? g->blocksRaycasts
                                                         : frame.blocks && g->blocksRaycasts;
                    break;
                }
                case Role::Canvas: {
                    const auto* canvas = static_cast<const Canvas*>(c.get());
                    // The outermost canvas sets the layer for everything below it; a nested one
                    // counts only when it overrides the sorting.
                    if (!frame.inCanvas || canvas->overrideSorting)
                        frame.layer = canvas->sortingOrder;
                    frame.inCanvas = true;
                    break;
                }
                case Role::Mask:
                    mask = static_cast<const RectMask*>(c.get());
                    break;
                default:
                    break;
            }
        }
        // Done after the loop and from the parent's values, so the position of the RectTransform
        // among the components does not matter. An object without one keeps its parent's
        // placement, size and rectangle.
        if (rect) {
            frame.placement =
                RectTransform::ChildPlacement(parent.placement, parent.size, parent.pivot, *rect);
            // The anchors take a share of the parent and sizeDelta is added to it: a parent 200
            // wide with anchors 0 and 1 and a delta of -20 gives 180. With equal anchors the size
            // is sizeDelta alone.
            frame.size = parent.size * (rect->anchorMax - rect->anchorMin) + rect->sizeDelta;
            frame.pivot = rect->pivot;
            // The local origin lies at the pivot, so the lower-left corner is the negative pivot
            // share of the size: pivot 0.5, 0.5 and size 100 by 40 give -50, -20 before the
            // placement is applied.
            const Vec2 min = frame.placement.Apply(Vec2{0, 0} - rect->pivot * frame.size);
            const Vec2 size = frame.size * frame.placement.scale;
            frame.rect = {min.x, min.y, size.x, size.y};
        }
        // Emitting waits for a second pass so that a group or canvas listed after a graphic on the
        // same object still affects it.
        for (std::size_t i = 0; i < components.size(); ++i) {
            const auto& c = components[i];
            if (!c->enabled()) continue;
            const Role role = i < kKeptRoles ? roles[i] : RoleOf(*c);
            if (role == Role::Image || role == Role::Sprite || role == Role::Text)
                Emit(static_cast<const Graphic&>(*c), role, frame);
        }
        // Applied after emitting, so a mask clips the descendants but not the graphics on its own
        // object. Nested masks can only narrow the clip.
        if (mask) {
            frame.clip = frame.clipped ? Intersect(frame.clip, frame.rect) : frame.rect;
            frame.clipped = true;
        }
        // Children come after their parent's graphics and so lie above them within a layer.
        for (const GameObject* child : object.children()) Visit(*child, frame);
    }

  private:
    void Emit(const Graphic& graphic, Role role, const Frame& frame) {
        DrawItem item;
        item.graphic = &graphic;
        item.rect = frame.rect;
        item.clipped = frame.clipped;
        item.clip = frame.clip;
        item.color = graphic.color.WithAlpha(graphic.color.a * frame.alpha);
        item.angle = frame.placement.angle;
        item.blocksRaycasts = frame.blocks;
        item.layer = frame.layer;
        if (role == Role::Sprite) {
            item.kind = DrawItem::Kind::Sprite;
            // Replaces the layer inherited from a canvas, even when the sprite sits below one.
            item.layer = static_cast<const SpriteRenderer&>(graphic).sortingOrder;
        } else if (role == Role::Text) {
            item.kind = DrawItem::Kind::Text;
            if (static_cast<const Text&>(graphic).text.empty() && !keepTransparent_) return;
        } else {
            item.kind = DrawItem::Kind::Image;
        }
        // Dropped items return before a sequence number is taken, so the numbers of the kept items
        // have no gaps.
        if (item.color.a <= 0 && !keepTransparent_) return;
        item.sequence = sequence_++;
        out_.push_back(item);
    }

    std::vector<DrawItem>& out_;
    bool keepTransparent_;
    int sequence_ = 0;
};

}  // namespace

void BuildDrawList(const World& world, std::vector<DrawItem>& out, bool keepTransparent) {
    out.clear();
    std::vector<const GameObject*> roots;
    // An object's components mostly come one after another: its top object is looked for once.
    const GameObject* last = nullptr;
    for (const Component* c : world.FindObjectsOfType<Component>()) {
        const GameObject* root = &c->gameObject();
        if (root == last) continue;
        // Holds the component's own object, not its top object, since root climbs only afterwards.
        last = root;
        while (root->parent()) root = root->parent();
        // The search keeps each top object once, in the order of first sight, which becomes the
        // drawing order within a layer.
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    Frame screen;
    screen.size = LogicalResolution();
    screen.rect = {0, 0, screen.size.x, screen.size.y};
    // One walker serves all top objects, so sequence numbers run on from one tree to the next.
    Walker walker(out, keepTransparent);
    for (const GameObject* root : roots) walker.Visit(*root, screen);
    // The sort must be stable to keep tree order within a layer: layers 0, 5, 0 come out as the
    // first, third and second item.
    std::stable_sort(out.begin(), out.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.layer < b.layer; });
}

namespace {

// A 64-bit mix of each value, a word at a time.
class Fingerprint {
  public:
    template <class T>
    void Add(const T& value) {
        // A value must fit into one word and be copyable byte by byte.
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= 8);
        // Zeroed first, so that the bytes a short value does not fill are the same every time.
        std::uint64_t word = 0;
        std::memcpy(&word, &value, sizeof(T));
        Mix(word);
    }
    void Add(const std::string& text) {
        // The length goes in first because the last word is padded with zeros, which alone could
        // not tell a short text from one ending in zero bytes. A text of 11 bytes mixes its
        // length, one full word and a word with the remaining 3 bytes.
        Mix(text.size());
        std::size_t at = 0;
        for (; at + 8 <= text.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + at, 8);
            Mix(word);
        }
        std::uint64_t rest = 0;
        std::memcpy(&rest, text.data() + at, text.size() - at);
        Mix(rest);
    }
    std::uint64_t Value() const { return hash_ ^ (hash_ >> 29); }

  private:
    void Mix(std::uint64_t word) {
        // Each step works on the result of the one before, so the same values in another order
        // give another hash. The shift brings the high bits back down, where the multiplication
        // alone would not carry them.
        hash_ = (hash_ ^ word) * 0x9E3779B97F4A7C15ull;
        hash_ ^= hash_ >> 32;
    }
    std::uint64_t hash_ = 14695981039346656037ull;
};

void AddRect(Fingerprint& print, const Rect& rect) {
    print.Add(rect.x);
    print.Add(rect.y);
    print.Add(rect.width);
    print.Add(rect.height);
}

}  // namespace

// A new property that changes how an item looks has to be added here, or a change to it goes
// unnoticed. The sequence and blocksRaycasts are left out, as neither alters the item's own
// picture.
std::uint64_t DrawItemSignature(const DrawItem& item) {
    Fingerprint print;
    print.Add(item.kind);
    AddRect(print, item.rect);
    print.Add(item.clipped);
    if (item.clipped) AddRect(print, item.clip);
    print.Add(item.color.r);
    print.Add(item.color.g);
    print.Add(item.color.b);
    print.Add(item.color.a);
    print.Add(item.layer);
    print.Add(item.angle);
    // The address itself is hashed, so two graphics with equal content differ, and values are
    // comparable only within one run.
    print.Add(item.graphic);
    const auto spriteId = [](const SpritePtr& sprite) -> std::uint64_t {
        return sprite ? sprite->id() : 0;
    };
    // The kind set by Walker::Emit decides the cast, so the two must agree.
    switch (item.kind) {
        case DrawItem::Kind::Image: {
            const auto& image = static_cast<const Image&>(*item.graphic);
            print.Add(spriteId(image.sprite));
            print.Add(image.material);
            print.Add(image.type);
            print.Add(image.fillMethod);
            print.Add(image.fillOrigin);
            print.Add(image.fillAmount);
            print.Add(image.fillClockwise);
            AddRect(print, image.clipRect);
            print.Add(image.preserveAspect);
            break;
        }
        case DrawItem::Kind::Sprite: {
            const auto& sprite = static_cast<const SpriteRenderer&>(*item.graphic);
            print.Add(spriteId(sprite.sprite));
            print.Add(sprite.material);
            print.Add(sprite.flipX);
            print.Add(sprite.flipY);
            break;
        }
        case DrawItem::Kind::Text: {
            const auto& text = static_cast<const Text&>(*item.graphic);
            print.Add(text.text);
            print.Add(text.fontSize);
            print.Add(text.bold);
            print.Add(text.alignment);
            print.Add(text.richText);
            print.Add(text.bestFit);
            print.Add(text.minSize);
            print.Add(text.maxSize);
            print.Add(text.horizontalOverflow);
            print.Add(text.verticalOverflow);
            print.Add(text.lineSpacing);
            break;
        }
    }
    return print.Value();
}

}  // namespace engine::ui
