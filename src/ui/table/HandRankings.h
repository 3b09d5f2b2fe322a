#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The close button of the hand rankings panel: it toggles the panel away.
class CloseHandRankingsButton : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> component;  // layout-set: the button on this object

    void OnClick();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Put on a combinations row's count label: the row's combination code ("FH").
class CombinationInit : public engine::Component {
  public:
    std::string init;  // layout-set
};

// One row of the combinations page.
class CombinationPageData : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> countView;  // layout-set
    engine::Ref<engine::ui::Text> bonus;      // layout-set, optional
};

// The combinations page of a profile: for each hand combination, how many hands the shown
// player has won with it and the experience such a win earns. Filled each time it is shown.
class CombinationPage : public engine::Component {
  public:
    std::vector<engine::Ref<CombinationPageData>> combinationList;  // layout-set

    // The shown profile's count of wins with that combination, "0" when it has none.
    std::string GetData(const std::string& code) const;
    // The experience of a win with that combination, "0" when the configuration has none.
    std::string GetXpData(const std::string& code) const;
    void Fill();

  protected:
    void OnEnable() override { Fill(); }
};
