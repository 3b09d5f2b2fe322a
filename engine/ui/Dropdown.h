#pragma once

#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// A choice among texts. A tap opens a list of the options below the drop-down (drawn above
// everything else); a tap on an option chooses it and closes the list, a tap outside closes it.
// onValueChanged is raised with the new index on every real change; SetValueWithoutNotify changes
// it silently. captionText shows the chosen option.
class Dropdown : public Selectable {
  public:
    Event<int> onValueChanged;
    std::vector<std::string> options;
    Ref<Text> captionText;
    float itemHeight = 40;
    int fontSize = 20;

    int value() const { return value_; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void RefreshShownValue();

    bool IsExpanded() const { return static_cast<bool>(list_); }
    void Show();
    void Hide();

    void OnPointerClick(const PointerEvent&) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Set(int index, bool notify);
    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace engine::ui
