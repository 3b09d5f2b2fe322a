#pragma once

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "ui/TableInterfaces.h"

namespace lobby {

// The most possible prizes a Spin'n'Go start is read with; the rest are dropped.
inline constexpr std::size_t kMostPossiblePrizes = 64;

// The possible prizes of a Spin'n'Go start: a JSON array of amounts, each a string or a number.
// None (logged) for a text that is no such array; entries past kMostPossiblePrizes are dropped.
std::vector<std::string> ReadPossiblePrizes(std::string_view json);

// The letter each of `cells` cells shows for a text: its characters from the left, then empty
// letters; characters beyond the last cell are not shown.
std::vector<std::string> CellLetters(std::string_view text, std::size_t cells);

// One character picture of the spinner: the letter it draws (empty: a blank cell).
struct DictionaryElements {
    engine::ui::SpritePtr image;
    std::string letter;
};

class SpinnerController;

// One reel: a row of character cells showing one amount in the short money form.
class SpinnerElement : public engine::Component {
  public:
    std::vector<engine::Ref<engine::ui::Image>> images;  // layout: the cells, left to right
    engine::Ref<SpinnerController> controller;           // its spinner (set by it when unset)

    void SetValue(const std::string& value);
    // The amount the reel shows now (for the tests and the log).
    const std::string& Shown() const { return shown_; }

  private:
    std::string shown_;
};

// The Spin'n'Go prize spinner: a copy is made for each start, given the possible prizes and the
// prize drawn; its reels spin through random possible prizes, stop one after the other on the
// prize drawn, and the copy goes away.
class SpinnerController : public engine::Component, public PrizeSpinner {
  public:
    std::vector<engine::Ref<SpinnerElement>> elements;  // layout: the reels, in order
    // Layout: the character pictures, one child each, named by its letter ("Blank" for the
    // empty letter), whose image's sprite is the picture.
    engine::Ref<engine::GameObject> letters;
    // Layout: the animation's times in seconds: one random step, the first reel's stop, the
    // time between two reels' stops, and how long the prize stays before the spinner goes.
    float spinStep = 0.08f;
    float firstStop = 1.5f;
    float nextStop = 0.6f;
    float hold = 2.0f;

    std::vector<std::string> possibleValues;
    std::string realValue;
    std::vector<DictionaryElements> dict;

    // With no possible prize, every reel shows the prize drawn from the start.
    void SetValues(const std::string& possibleValuesjson, const std::string& value) override;
    void SetRandomValue(int index);
    void SetRealValue(int index);
    void PlaySpinSound();
    void StopSound();
    // Destroys the spinner one second later.
    void DestroySpinner();
    // The picture of the first entry with that letter; the first entry's when none has it.
    engine::ui::SpritePtr GetImageByLetter(const std::string& letter);

  protected:
    void Start() override;

  private:
    void ReadLetters();
    SpinnerElement* Reel(int index) const;
    engine::Task Spin();
    engine::Task DestroyLater();

    std::mt19937 random_{std::random_device{}()};
};

}  // namespace lobby
