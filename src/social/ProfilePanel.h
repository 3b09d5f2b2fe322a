#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/IPopUpMsg.h"

namespace VelmoraPoker {

// The older profile panel: the viewed profile's name, first day, best gain, the own balance,
// level, buddies, country and experience, filled once when it starts. Its three tab buttons
// lead nowhere. A popup layout may carry it; its message changes nothing.
class Profile : public engine::Component, public IPopUpMsg {
  public:
    // Layout-set; any may be absent.
    engine::Ref<engine::ui::Text> playerName;
    engine::Ref<engine::ui::Text> playerSince;
    engine::Ref<engine::ui::Text> maxGain;
    engine::Ref<engine::ui::Text> maxChips;
    engine::Ref<engine::ui::Text> level;
    engine::Ref<engine::ui::Text> buddies;
    engine::Ref<engine::ui::Text> country;
    engine::Ref<engine::ui::Text> chips;  // not filled
    engine::Ref<engine::ui::Text> exp;
    engine::Ref<engine::ui::Button> achievementButton;
    engine::Ref<engine::ui::Button> giftsButton;
    engine::Ref<engine::ui::Button> combinationsButton;
    engine::Ref<engine::GameObject> photo;

    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
    void OnAchievementButtonClick() {}
    void OnGiftsButtonClick() {}
    void OnCombinationsButtonClick() {}

    // A moment in seconds since 1970 as the short date the panel shows ("12/27/2026", in UTC).
    static std::string ShortDate(long long seconds);

  protected:
    void Start() override;
};

}  // namespace VelmoraPoker
