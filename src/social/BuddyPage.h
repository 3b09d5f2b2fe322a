#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/records/Buddies.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

// One row of the buddies tab.
class BuddyUserBlock : public engine::Component {
  public:
    // Set in the layout ---------------------------------------------------------------------
    engine::Ref<engine::GameObject> photo;
    engine::Ref<engine::ui::Text> my_name;
    engine::Ref<engine::GameObject> deleteButton;
    engine::ui::SpritePtr defaultPhoto;

    std::string user_id;

    void SetDefaultPhoto();
    // The row's delete button: the buddy is removed; the removal's success reloads the tab.
    void DeleteBuddy();
};

// The buddies tab of the profile window: the buddies of the player whose profile is shown, ten
// to a page; the player removes his own buddies from it.
class BuddyPageController : public engine::Component {
  public:
    static constexpr int kPerPage = 10;

    // Set in the layout: the rows, in display order (at least kPerPage).
    std::vector<engine::Ref<engine::GameObject>> frames;

    // The page shown, from 1.
    int page = 1;
    // The last answer, successful or not; none after one that did not read.
    std::optional<Buddies> buddies;

    void GetBuddys();
    void SetBuddiesSearch(const std::string& reply);
    void InitUserBlocks(const Buddies& answer);
    // The page arrows.
    void LeftClick();
    void RightClick();
    // A buddy of the shown player was removed: the page is asked for again.
    void UpdateBuddy(const std::string& playerId, const std::string& targetId, bool add);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool subscribed_ = false;
};

// A button that acts on the player named in the layout, at each tap while it is enabled.
class BuddyButton : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> component;
    std::string playerId;

    virtual void OnClick() = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Sends the player a buddy request.
class InviteBuddyButton : public BuddyButton {
  public:
    void OnClick() override;
};

// Removes the player from the own buddies.
class DeleteBuddy : public BuddyButton {
  public:
    void OnClick() override;
};

// An invite control (social::InviteToApp).
class InviteToApp : public engine::Component {
  public:
    void Click();
};

// An invite control shown only at a table.
class InviteAllButton : public engine::Component {
  protected:
    void Start() override;
};
