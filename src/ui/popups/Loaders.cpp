/*
 * Drives the loaders: a worded message, two bars animated once a frame and a time-out. The bars
 * run endless coroutines that advance by the frame's delta time, so their speed does not depend on
 * the frame rate. The time-out runs once from Start and ends by swapping the loader for an error
 * popup.
 */
#include "ui/popups/Loaders.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/RectTransform.h"
#include "ui/PopupViewManager.h"

void SimpleLoader::Start() {
    if (message) _message = message->text;
}

void SimpleLoader::SetText(const std::string& newMessage) {
    if (message) message->SetText(newMessage + "...");
    _message = newMessage;
    dotCount = 3;
}

namespace VelmoraPoker {

void LoaderMove::Start() {
    sprite = GetComponent<engine::ui::Image>();
    engine::ui::RectTransform* bar = sprite ? engine::ui::RectOf(sprite->gameObject()) : nullptr;
    if (!bar) {
        engine::Log::Error("no sliced sprite on " + gameObject().name() +
                           ": the bar stays as it is");
        return;
    }
    // Read before Grow changes the width, because each new round returns to this value.
    minValue = bar->Size().x;
    StartCoroutine(Grow(), "Grow");
}

engine::Task LoaderMove::Grow() {
    for (;;) {
        // Waiting at the top of the loop means the continue below still gives up the frame instead
        // of spinning.
        co_await engine::EndOfFrame();
        engine::ui::Image* image = sprite.Get();
        engine::ui::RectTransform* bar = image ? engine::ui::RectOf(image->gameObject()) : nullptr;
        if (!bar) continue;
        engine::ui::Vec2 size = bar->Size();
        // The check comes before the step, so the bar can pass maxValue by up to one step for a
        // frame.
        if (size.x >= static_cast<float>(maxValue)) {
            size.x = minValue;
        } else {
            size.x += static_cast<float>(world().clock().DeltaTime()) * moveSpeed;
        }
        bar->SetSize(size);
    }
}

}  // namespace VelmoraPoker

void ClippedLoader::OnEnable() {
    length = 0;
    if (!sprite) sprite = GetComponent<engine::ui::Image>();
    // Without the stop, enabling again could leave two loops advancing length, filling the bar
    // twice as fast.
    StopCoroutine("Fill");
    StartCoroutine(Fill(), "Fill");
}

engine::Task ClippedLoader::Fill() {
    for (;;) {
        co_await engine::EndOfFrame();
        if (length > 1) length = 0;
        if (engine::ui::Image* image = sprite.Get()) image->clipRect.width = length;
        // A sixth of the elapsed seconds: a 0.06 s frame adds 0.01, so 100 such frames fill the
        // bar.
        length += static_cast<float>(world().clock().DeltaTime()) / 6;
    }
}

void RequestLoaderLogic::Start() {
    StartCoroutine(TimeOut(), "TimeOut");
}

engine::Task RequestLoaderLogic::TimeOut() {
    co_await engine::WaitSeconds(kTimeOutSeconds);
    PopupViewManager* popups = PopupViewManager::Instance();
    if (!popups) co_return;
    popups->OpenPopup(WindowType::ConnectionError);
    // Comes last because hiding the loader ends this wait.
    popups->OpenRequestLoader(false);
}
