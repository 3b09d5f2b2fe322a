#pragma once

#include <string>
#include <vector>

#include "data/records/Achievements.h"
#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

// One tile of the achievements page.
class AchievementFrame : public engine::Component {
  public:
    static constexpr double kDescriptionSeconds = 2.0;

    // Set in the layout ---------------------------------------------------------------------
    engine::Ref<engine::ui::Button> frameButton;
    engine::Ref<engine::GameObject> descriptionObject;
    engine::Ref<engine::ui::Text> my_name;
    engine::Ref<engine::ui::Image> photo;
    engine::ui::SpritePtr defaultPhoto;

    // The catalogue id shown.
    int id = 0;

    // The tile's button: the description shows for kDescriptionSeconds, taps not taken meanwhile.
    void ShowDescription();

  private:
    engine::Task DescriptionTask();
};

// The achievements tab of the profile window: the game's catalogue ten tiles to a page, the
// ones the shown player has earned tinted. A page fills one tile a frame; the arrows wait for it.
class AchievementsPage : public engine::Component {
  public:
    static constexpr int kPerPage = 10;
    static constexpr const char* kGame = "QZ_POKER";
    static constexpr const char* kImageSize = "256x256/";

    // Set in the layout ---------------------------------------------------------------------
    std::vector<engine::Ref<AchievementFrame>> frames;
    engine::ui::Color defaultColor = engine::ui::Color::White();
    engine::ui::Color activeColor = engine::ui::Color::White();

    // The icons' base address: the last "achievements" address of the configuration.
    std::string urlPath;
    // The catalogue's entries of this game, in catalogue order.
    std::vector<Achievements::Achievement> achievements;
    int page = 1;
    // A page is being filled: the arrows do nothing.
    bool blockClick = false;

    void LeftClick();
    void RightClick();

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    void Fill(int start);
    engine::Task FillTask(int start);
    void TintEarned();

    bool started_ = false;
};
