/*
 * Scrolls by moving the content's RectTransform; the scroll position is not stored but computed
 * from the screen rectangles of viewport and content. Drags and the wheel go through MoveContent,
 * direct settings through SetNormalizedPosition. Both keep the content within the slack and raise
 * onValueChanged only after a move.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace engine::ui {
namespace {

Rect ContentRect(const RectTransform& content) {
    return content.WorldRect();
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject().GetComponent<RectTransform>();
}

Vec2 ScrollRect::Slack() const {
    const RectTransform* view = Viewport();
    const RectTransform* c = content.Get();
    if (!view || !c) return {};
    const Rect v = view->WorldRect();
    const Rect r = ContentRect(*c);
    // How far the content exceeds the viewport on each axis; content that fits gives 0, which pins
    // it to the left and top edges.
    return {std::max(0.0f, r.width - v.width), std::max(0.0f, r.height - v.height)};
}

Vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* view = Viewport();
    const RectTransform* c = content.Get();
    if (!view || !c) return {0, 1};
    const Rect v = view->WorldRect();
    const Rect r = ContentRect(*c);
    const Vec2 slack = Slack();
    const float x = slack.x > 0 ? (v.x - r.x) / slack.x : 0;
    // 1 is the top and 0 the bottom. With a viewport 100 high and content 300 high the slack is
    // 200; a content top 50 above the viewport's gives 1 - 50 / 200 = 0.75.
    const float y = slack.y > 0 ? 1 - (r.max().y - v.max().y) / slack.y : 1;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    RectTransform* view = Viewport();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    const Rect v = view->WorldRect();
    const Rect r = ContentRect(*c);
    const Vec2 slack = Slack();
    const float left = v.x - Clamp01(position.x) * slack.x;
    // Inverse of normalizedPosition(): 0.75 with a slack of 200 puts the content's top 50 above
    // the viewport's.
    const float top = v.max().y + (1 - Clamp01(position.y)) * slack.y;
    const Vec2 delta{left - r.x, top - r.max().y};
    if (delta == Vec2{}) return;
    c->SetPosition(c->Position() + delta);
    onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    // Passes the current y back in, so the other axis keeps its place.
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* view = Viewport();
    RectTransform* c = content.Get();
    if (!view || !c) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    const Rect v = view->WorldRect();
    const Rect r = ContentRect(*c);
    const Vec2 slack = Slack();
    // The content's left edge stays within [left − slack, left], its top within [top, top + slack].
    const float left = std::clamp(r.x + delta.x, v.x - slack.x, v.x);
    const float top = std::clamp(r.max().y + delta.y, v.max().y, v.max().y + slack.y);
    // The clamp alone can shift content that lies outside its range, for instance after a resize,
    // so a disabled axis is masked here too and not only in delta.
    const Vec2 moved{horizontal ? left - r.x : 0, vertical ? top - r.max().y : 0};
    if (moved == Vec2{}) return;
    c->SetPosition(c->Position() + moved);
    onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    MoveContent(e.delta);
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(Vec2 delta) {
    // The sign is reversed compared with a drag: a positive y moves the content down, towards
    // showing its top.
    MoveContent(Vec2{-delta.x, -delta.y} * scrollSensitivity);
}

}  // namespace engine::ui
