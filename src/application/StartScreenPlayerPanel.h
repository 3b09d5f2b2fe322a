#pragma once

#include "engine/object/Component.h"
#include "net/StartScreenPanel.h"

// The start screen's player panel as the player channel fills it: it sits on the object of the
// panel (StartScreenUserData), is added when the start screen root is built and goes with it.
// Each time the panel is shown it asks for the jackpot, which the panel then shows.
class StartScreenPlayerPanel : public engine::Component, public StartScreenPanel {
  public:
    LevelForm GetLevelForm() const override { return LevelForm::NumberAndName; }
    void Show(const PlayerData& data) override;
    void SetMoneyText(const std::string& text) override;
    void SetCountry(const std::string& country) override;

  protected:
    void OnEnable() override;
};
