#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/records/SitNGoWinner.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "table/TableContext.h"
#include "ui/TableInterfaces.h"

// The Sit'n'Go result popup: the finishing place with its medal, the player's name, the chips won
// and his photo. When it is first shown it takes the oldest queued result, so stacked popups show
// the results in the order they arrived.
class SNG_Winner : public engine::Component, public SitNGoWinnerPopup, public TableContextUser {
  public:
    engine::Ref<engine::ui::Text> winnerName;   // layout-set
    engine::Ref<engine::ui::Text> place;        // layout-set
    engine::Ref<engine::ui::Text> chipsCount;   // layout-set
    engine::Ref<engine::ui::Text> title;        // layout-set
    engine::Ref<engine::GameObject> photo;      // layout-set
    engine::Ref<engine::ui::Image> placeImage;  // layout-set
    std::vector<engine::ui::SpritePtr> places;  // layout-set: medals of places 1, 2 and 3
    bool isLoaded = false;
    std::optional<SitNGoWinner> winner;

    // Photo callback.
    void SetPhotoVisible() { isLoaded = true; }
    // Leaves the room after the first place.
    void LeaveRoom();

  protected:
    // The popup takes the context of the table it opens over.
    void Awake() override;
    void Start() override;
    void OnEnable() override;

  private:
    void SetUp();
    void LoadPhoto();
};

// The close button of the Sit'n'Go result popup: shows the next stacked result; closing the
// first place also leaves the room.
class CloseSNGPopUp_Button : public engine::Component, public TableContextUser {
  public:
    engine::Ref<engine::ui::Button> component;  // layout-set: the button on this object

    void OnClick();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
