/*
 * Plays the prize draw: reels flicker through possible prizes and stop one after another on the
 * prize already drawn. SetValues stores both and fills the reels; Start launches Spin, which rolls
 * the running reels at each step, settles them in index order, holds the result and then destroys
 * the object. Each value is formatted as money and split into cells, whose sprites come from a
 * table read once from the children of `letters`. The random picks affect only what flashes by,
 * never the result, and SetValues has to run before the first reel stops.
 */
#include "lobby/SpinnerController.h"

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/Helper.h"
#include "core/Services.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

using engine::Log;

namespace lobby {
namespace {

constexpr const char* kBlankLetter = "Blank";

}  // namespace

std::vector<std::string> ReadPossiblePrizes(std::string_view json) {
    // With exceptions off, malformed text yields a discarded value, which is no array and so ends
    // as an empty list.
    const auto list = nlohmann::json::parse(json, nullptr, false);
    std::vector<std::string> prizes;
    if (!list.is_array()) {
        Log::Warning("the possible prizes are no list: the prize drawn is shown alone");
        return prizes;
    }
    for (const auto& entry : list) {
        if (prizes.size() == kMostPossiblePrizes) {
            Log::Warning("more than " + std::to_string(kMostPossiblePrizes) +
                         " possible prizes: the rest are dropped");
            break;
        }
        // A string is kept as it is and an integer becomes its digits, 500 giving "500". A
        // fraction such as 2.5, a null or an object is skipped and does not count towards the
        // limit.
        if (entry.is_string())
            prizes.push_back(entry.get<std::string>());
        else if (entry.is_number_integer() || entry.is_number_unsigned())
            prizes.push_back(entry.dump());
        else
            Log::Warning("a possible prize that is no amount: " + entry.dump());
    }
    return prizes;
}

std::vector<std::string> CellLetters(std::string_view text, std::size_t cells) {
    // The result has exactly `cells` entries: "$50" in five cells gives "$", "5", "0" and two
    // empty ones, while "12500" in three is cut to "1", "2", "5". A cell takes one byte, so a
    // multi-byte character would be split.
    std::vector<std::string> letters(cells);
    for (std::size_t i = 0; i < cells && i < text.size(); ++i) letters[i] = text.substr(i, 1);
    return letters;
}

void SpinnerElement::SetValue(const std::string& value) {
    shown_ = value;
    SpinnerController* owner = controller.Get();
    if (!owner) return;
    const std::string text = services::FormatterOrPlain().ConvertMoney(value, 0, false);
    const std::vector<std::string> cells = CellLetters(text, images.size());
    for (std::size_t i = 0; i < images.size(); ++i)
        if (engine::ui::Image* cell = images[i].Get())
            cell->sprite = owner->GetImageByLetter(cells[i]);
}

// Fills the table on first use and leaves one that has entries alone. The child named by
// kBlankLetter is stored under the empty string, the value CellLetters gives to unused cells.
void SpinnerController::ReadLetters() {
    if (!dict.empty() || !letters) return;
    for (engine::GameObject* child : letters->children()) {
        const auto* picture = child->GetComponent<engine::ui::Image>();
        if (!picture) continue;
        dict.push_back({picture->sprite, child->name() == kBlankLetter ? "" : child->name()});
    }
}

engine::ui::SpritePtr SpinnerController::GetImageByLetter(const std::string& letter) {
    ReadLetters();
    if (dict.empty()) return nullptr;
    for (const DictionaryElements& element : dict)
        if (element.letter == letter) return element.image;
    // A character without a picture gets the first entry's image, so the order of the children
    // matters.
    return dict.front().image;
}

void SpinnerController::SetValues(const std::string& possibleValuesjson, const std::string& value) {
    possibleValues = ReadPossiblePrizes(possibleValuesjson);
    realValue = value;
    // Must come before the first values are set, because a reel without a controller stores its
    // value but draws nothing. A controller already assigned is kept.
    for (const auto& reel : elements)
        if (reel && !reel->controller) reel->controller = this;
    for (std::size_t i = 0; i < elements.size(); ++i) SetRandomValue(static_cast<int>(i));
}

SpinnerElement* SpinnerController::Reel(int index) const {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= elements.size()) return nullptr;
    return elements[static_cast<std::size_t>(index)].Get();
}

void SpinnerController::SetRandomValue(int index) {
    SpinnerElement* reel = Reel(index);
    if (!reel) return;
    // With no list the running reels show the drawn prize from the start. The test also protects
    // the next line, where size() - 1 would wrap on an empty list.
    if (possibleValues.empty()) return reel->SetValue(realValue);
    std::uniform_int_distribution<std::size_t> pick(0, possibleValues.size() - 1);
    reel->SetValue(possibleValues[pick(random_)]);
}

void SpinnerController::SetRealValue(int index) {
    if (SpinnerElement* reel = Reel(index)) reel->SetValue(realValue);
}

void SpinnerController::PlaySpinSound() {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX_WithStop(AudioClipName::SpinSound);
}

void SpinnerController::StopSound() {
    if (AudioManager* audio = AudioManager::Instance()) audio->StopSFX(AudioClipName::SpinSound);
}

void SpinnerController::DestroySpinner() {
    StartCoroutine(DestroyLater(), "DestroyLater");
}

engine::Task SpinnerController::DestroyLater() {
    co_await engine::WaitSeconds(1.0);
    world().Destroy(gameObject());
}

void SpinnerController::Start() {
    StartCoroutine(Spin(), "Spin");
}

engine::Task SpinnerController::Spin() {
    PlaySpinSound();
    const std::size_t reels = elements.size();
    std::size_t stopped = 0;
    double elapsed = 0;
    while (stopped < reels) {
        co_await engine::WaitSeconds(spinStep);
        elapsed += spinStep;
        // Reel n stops at firstStop + nextStop * n, counted in nominal steps. With a spinStep of
        // 0.25, a firstStop of 1 and a nextStop of 0.5, reels 0, 1 and 2 stop on steps 4, 6 and 8.
        // The inner loop lets several stop in one step when nextStop is shorter than spinStep.
        while (stopped < reels && elapsed >= firstStop + nextStop * static_cast<double>(stopped))
            SetRealValue(static_cast<int>(stopped++));
        // Starts at `stopped`, so a settled reel is not rolled again.
        for (std::size_t i = stopped; i < reels; ++i) SetRandomValue(static_cast<int>(i));
    }
    StopSound();
    co_await engine::WaitSeconds(hold);
    DestroySpinner();
}

}  // namespace lobby
