#include "social/LeaderboardList.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "social/LeaderboardFrame.h"

using engine::ui::RectTransform;

namespace {

void PlaceX(engine::GameObject& object, float x) {
    if (auto* transform = object.GetComponent<RectTransform>()) {
        auto position = transform->LocalPosition();
        position.x = x;
        transform->SetLocalPosition(position);
    }
}

}  // namespace

const std::vector<engine::Ref<LeaderboardFrame>>& LeaderboardList::Frames() {
    if (!built_) Build();
    return frames_;
}

void LeaderboardList::Build() {
    built_ = true;
    if (!content || !frame) {
        engine::Log::Warning("the leaderboard's row has no content or no frame template");
        return;
    }
    for (int i = 0; i <= playerCount; ++i) {
        engine::GameObject* copy = engine::ui::Clone(*frame, content.Get());
        if (!copy) continue;
        copy->SetName("Frame" + std::to_string(i));
        copy->SetActive(true);
    }
    if (auto* transform = content->GetComponent<RectTransform>())
        contentStartX_ = transform->LocalPosition().x;
    Rebuild();
    ToStartPosition();
}

// The frames in the order of the content's children, each placed at its slot.
void LeaderboardList::Rebuild() {
    frames_.clear();
    if (!content) return;
    for (engine::GameObject* child : content->children()) {
        auto* entry = child->GetComponent<LeaderboardFrame>();
        if (!entry) continue;
        PlaceX(*child, frameWidth * static_cast<float>(frames_.size()));
        frames_.emplace_back(entry);
    }
}

void LeaderboardList::SetPosition(float position) {
    if (!built_) Build();
    position_ = std::clamp(position, 0.0f, 1.0f);
    if (content) PlaceX(*content, contentStartX_ - position_ * frameWidth);
}

void LeaderboardList::MoveElements(int direction) {
    if (!built_) Build();
    StartCoroutine(Slide(direction > 0 ? 1 : -1), "MoveElements");
}

engine::Task LeaderboardList::Slide(int direction) {
    moving_ = true;
    if (tabsBlock) tabsBlock->SetActive(true);
    if (profileBlock) profileBlock->SetActive(true);
    // The frame that left view at one end goes to the other, and the row steps back by one
    // frame: the same frames stay in view, and the slide brings in the moved one.
    const auto rounded = static_cast<int>(std::lround(position_));
    if (content && !content->children().empty()) {
        auto& children = content->children();
        if (rounded == 1 && direction == 1) {
            children.front()->SetSiblingIndex(children.size());
            Rebuild();
        } else if (rounded == 0 && direction == -1) {
            children.back()->SetSiblingIndex(0);
            Rebuild();
        }
    }
    for (const auto& entry : frames_)
        if (entry && entry->photo) entry->photo->SetTag("WithoutLoading");
    const float start = direction == 1 ? 0.0f : 1.0f;
    const float end = 1.0f - start;
    slideEnd_ = end;
    const int steps = std::max(1, smooth);
    const double step = timer / steps;
    for (int i = 0; i < steps; ++i) {
        SetPosition(start + (end - start) * static_cast<float>(i) / static_cast<float>(steps));
        co_await engine::WaitSeconds(step);
    }
    EndSlide();
}

void LeaderboardList::EndSlide() {
    if (!moving_) return;
    SetPosition(slideEnd_);
    moving_ = false;
    if (tabsBlock) tabsBlock->SetActive(false);
    if (profileBlock) profileBlock->SetActive(false);
}

// Hidden in the middle of a slide, the row loses its frame task: it ends the slide at once, so
// the swipes are never left locked.
void LeaderboardList::OnDisable() { EndSlide(); }
