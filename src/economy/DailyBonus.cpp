/*
 * Shows a collected daily bonus once and applies the level and XP that came with it. On Start the
 * window takes the bonus from the shared user details, fills one frame for each part, updates the
 * player's info, starts the slider and the sound, and then clears the bonus. A frame switches
 * between an earned and a greyed look and remembers its title's colour so that it can return to
 * it.
 */
#include "economy/DailyBonus.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/AudioManager.h"
#include "core/Helper.h"
#include "core/Services.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "data/Decimal.h"
#include "engine/log/Log.h"
#include "engine/ui/ComponentRegistry.h"
#include "ui/PopupViewManager.h"

namespace {

// The whole text has to be an int: "12" gives 12, while an empty text, "12a", "+5" or a number too
// large for int gives nothing.
std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool Earned(const std::string& part) {
    // The comparison is on text, so only an empty part or exactly "0" counts as not earned.
    return !part.empty() && part != "0";
}

}  // namespace

// DailyBonusFrame -------------------------------------------------------------------------------

void DailyBonusFrame::Awake() {
    // The colour has to be saved before SetInActive first greys the title, or SetActive would have
    // only the default white to restore.
    if (const engine::ui::Text* text = title.Get()) _titleColor = text->color;
}

void DailyBonusFrame::SetActive(const std::string& bonus) {
    for (const auto& blocker : blockers)
        if (engine::GameObject* object = blocker.Get()) object->SetActive(false);
    if (engine::ui::Text* text = title.Get()) text->color = _titleColor;
    // Parsed after the blockers and title are switched, so a part with an unreadable amount still
    // looks earned.
    const std::optional<Decimal> amount = Decimal::TryParse(bonus);
    if (!amount) {
        engine::Log::Warning("a daily bonus part that is no amount: " + bonus);
        return;
    }
    if (engine::ui::Text* text = count.Get())
        text->SetText(services::FormatterOrPlain().ConvertMoney(*amount, 0, false));
}

void DailyBonusFrame::SetInActive(const engine::ui::Color& inActivColor) {
    for (const auto& blocker : blockers)
        if (engine::GameObject* object = blocker.Get()) object->SetActive(true);
    if (engine::ui::Text* text = title.Get()) text->color = kGrey;
    if (engine::ui::Text* text = count.Get()) {
        // The colour's alpha is taken as a byte: any alpha above 0 is opaque.
        text->color = kGrey.WithAlpha(inActivColor.a > 0 ? 1.0f : 0.0f);
        text->SetText("0");
    }
}

// DailyBonus ------------------------------------------------------------------------------------

std::pair<float, float> DailyBonus::SliderRange(int dayIndex) {
    switch (dayIndex) {
        case 1: return {0.0f, 0.1f};
        case 2: return {0.1f, 0.3f};
        case 3: return {0.3f, 0.5f};
        case 4: return {0.5f, 0.7f};
        case 5: return {0.5f, 1.0f};
        default: return {0.0f, 0.0f};
    }
}

void DailyBonus::CheckDailyBonus() {
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    // Each link is tested before the next is followed; ShowBonus relies on this result when it
    // walks the same chain without checks.
    dailyBonusExist = directory && directory->userData && directory->userData->bonuses &&
                      directory->userData->bonuses->daily_bonus.has_value();
}

void DailyBonus::Start() {
    ShowBonus();
    // Runs after ShowBonus so that the corrector works on the final texts.
    if (TextSizeCorrector* corrector = textCorrector.Get()) corrector->Correct();
}

void DailyBonus::ShowPart(const engine::Ref<DailyBonusFrame>& frame, const std::string& bonus,
                          const engine::ui::Color& inactive) {
    DailyBonusFrame* part = frame.Get();
    if (!part) return;
    if (Earned(bonus)) {
        part->SetActive(bonus);
    } else {
        part->SetInActive(inactive);
    }
}

bool DailyBonus::ShowBonus() {
    CheckDailyBonus();
    if (!dailyBonusExist) return false;
    // A reference into the shared user details, not a copy: resetting it below is what keeps the
    // bonus from being shown again.
    std::optional<Bonuses::DailyBonus>& daily = DirectoryHolder::Instance()->userData->bonuses->daily_bonus;
    if (!daily->collected) {
        // The window opens only for a collected bonus; one without is cleared, not waited for.
        engine::Log::Error("a daily bonus without its collected part: nothing to show");
        daily.reset();
        return false;
    }
    // Copied so that the values do not depend on the optional that is reset at the end.
    const Bonuses::Collected collected = *daily->collected;
    // The base part skips the Earned test and is shown as active whatever its amount; the other
    // three go through ShowPart.
    if (DailyBonusFrame* base = baseDailyChips.Get()) base->SetActive(collected.basic);
    ShowPart(friendsDailyBonus, collected.buddy, bonusInactivColor);
    ShowPart(daysInRowBonus, collected.days, bonusInactivColor);
    ShowPart(vipBonus, collected.vip, bonusInactivColor);
    if (engine::ui::Text* total = dailyTotal.Get())
        total->SetText(services::FormatterOrPlain().ConvertMoney(collected.amount, 0, false));
    if (collected.xp) {
        if (collected.xp->bonus != "0" && xpBonus) xpBonus->SetText(collected.xp->bonus);
        PlayerHolder* holder = PlayerHolder::Instance();
        const std::optional<int> level = WholeNumber(collected.xp->level);
        const std::optional<int> xp = WholeNumber(collected.xp->xp);
        // An XP of "0" means no change and is not parsed as an error, whereas an unreadable level
        // is always reported.
        if (!level || (collected.xp->xp != "0" && !xp))
            engine::Log::Warning("the daily bonus's level or XP is not a whole number");
        // The level only goes up: with the player at 7, a bonus level of 8 is stored and saved as
        // a level-up, while 7 or 6 changes nothing.
        if (holder && holder->info && level && *level > holder->info->level) {
            holder->info->level = *level;
            if (PopupViewManager* popups = PopupViewManager::Instance()) popups->SaveLevelUp(*level);
        }
        // Unlike the level, the XP is replaced without a comparison, so it may also go down.
        if (holder && holder->info && collected.xp->xp != "0" && xp) holder->info->xp = *xp;
    }
    // The day index is passed by value, so the animation keeps its number after the bonus is
    // cleared and this function has returned.
    StartCoroutine(SliderAnimation(collected.index, kSliderTime, kSliderSmooth), kSliderTask);
    StartCoroutine(PlaySound(), "PlaySound");
    daily.reset();
    return true;
}

engine::Task DailyBonus::SliderAnimation(int dayIndex, float time, float smooth) {
    const auto [start, end] = SliderRange(dayIndex);
    // With 2 seconds and 50 steps each wait is 0.04 seconds. smooth must be positive, since a
    // negative step would never bring the timer up to time.
    const float step = time / smooth;
    for (float timer = 0; timer < time; timer += step) {
        // The slider is looked up on each pass because it may disappear during a wait. The timer
        // itself is the fraction, capped at 1: for day 3, running from 0.3 to 0.5, a timer of 0.2
        // gives 0.34.
        if (engine::ui::Slider* slider = daySlider.Get())
            slider->SetValue(start + (end - start) * std::clamp(timer, 0.0f, 1.0f));
        co_await engine::WaitSeconds(step);
    }
}

engine::Task DailyBonus::PlaySound() {
    // Puts the sound off until the frame that fills the window has ended.
    co_await engine::EndOfFrame();
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX_WithoutStop(AudioClipName::Blank3);
}

void RegisterDailyBonusComponents() {
    using engine::ui::ComponentRegistry;
    // The quoted names tie layout values to members, so renaming one here means changing the
    // layouts that use it. Both components have to be registered before a layout with them is
    // loaded.
    ComponentRegistry::Register<DailyBonusFrame>("DailyBonusFrame", [](auto& b) {
        b.Field("count", &DailyBonusFrame::count);
        b.Field("title", &DailyBonusFrame::title);
        b.Field("blockers", &DailyBonusFrame::blockers);
    });
    ComponentRegistry::Register<DailyBonus>("DailyBonus", [](auto& b) {
        b.Field("textCorrector", &DailyBonus::textCorrector);
        b.Field("baseDailyChips", &DailyBonus::baseDailyChips);
        b.Field("friendsDailyBonus", &DailyBonus::friendsDailyBonus);
        b.Field("daysInRowBonus", &DailyBonus::daysInRowBonus);
        b.Field("vipBonus", &DailyBonus::vipBonus);
        b.Field("daySlider", &DailyBonus::daySlider);
        b.Field("dailyTotal", &DailyBonus::dailyTotal);
        b.Field("xpBonus", &DailyBonus::xpBonus);
        b.Field("bonusActivColor", &DailyBonus::bonusActivColor);
        b.Field("bonusInactivColor", &DailyBonus::bonusInactivColor);
    });
}
