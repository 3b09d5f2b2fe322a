#pragma once

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "ui/screens/RequestPopups.h"

// The popup that answers a buddy request: both players' pictures and names, accept and decline.
// Either answer drops the pending request and closes the popup at once, without waiting for
// the server.
class BuddyRequestWindow : public BuddyRequestPopUp {
  public:
    // Set in the layout; a missing one is skipped ------------------------------------------
    engine::Ref<engine::GameObject> senderPhoto;
    engine::Ref<engine::GameObject> playerPhoto;
    engine::Ref<engine::ui::Text> playerName;
    engine::Ref<engine::ui::Text> senderName;

    // msg: 0 sender photo, 1 own photo, 2 sender id, 3 own name, 4 sender name.
    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
    void AcceptButtonClick();
    void DeclineButtonClick();
    // A picture has loaded.
    void Loaded() { isLoaded_ = true; }

  protected:
    // Shown again from the popup stack before a picture had loaded: both loads start again.
    void OnEnable() override;

  private:
    void LoadPictures();

    std::vector<std::string> msg_;
    bool isLoaded_ = false;
};
