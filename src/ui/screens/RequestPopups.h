#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/IPopUpMsg.h"

// A buddy request from another player. The popup manager compares `senderId` to remove the
// request of a player who has answered it elsewhere.
class BuddyRequestPopUp : public engine::Component, public IPopUpMsg {
  public:
    std::string senderId;

    // msg: 0 sender photo, 1 own photo, 2 sender id, 3 own name, 4 sender name.
    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
};

// A one-to-one challenge from another player: both photos, and the answers. The accept button
// accepts; the ignore button, the close button and a tap on the background refuse. The answer
// goes once, on the bus (the player channel's handler sends it), and closes the popup. The popup
// manager searches `receivers` to remove the challenge of a given sender.
class PvpGameRequestPopUp : public engine::Component, public IPopUpMsg {
  public:
    // Layout-set; each may be absent.
    engine::Ref<engine::GameObject> senderPhoto;
    engine::Ref<engine::GameObject> playerPhoto;
    engine::Ref<engine::ui::Button> ignoreButton;
    engine::Ref<engine::ui::Button> acceptButton;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Button> bgButton;

    std::vector<std::string> receivers;
    std::string aaid;

    // msg: 0 challenger photo, 1 own photo, 2 the challenge's id, 3 challenger id.
    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
    void AcceptButton_OnClick() { Answer(true); }
    void IgnoreButton_OnClick() { Answer(false); }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Answer(bool accepted);
    bool answered_ = false;
};

// The challenger's wait for the answer: both photos; its cancel button is a PvpFailButton.
class PvpGameRequestWaitPopUp : public engine::Component, public IPopUpMsg {
  public:
    // Layout-set.
    engine::Ref<engine::GameObject> senderPhoto;
    engine::Ref<engine::GameObject> playerPhoto;

    // msg: 0 own photo, 1 the challenged player's photo.
    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
};

// The wait popup's cancel: the challenge is given up (a late acceptance is then answered with
// its end) and the popup closes. Nothing is sent at that moment.
class PvpFailButton : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> component;  // its own object's when not set

    void OnClick();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// An invitation to play at another player's table: who invites, to which game and room, and his
// photo. Nothing in the client sends or receives one yet, so both answers only close the popup.
class PlayInvitePopUp : public engine::Component, public IPopUpMsg {
  public:
    // Layout-set; each may be absent.
    engine::Ref<engine::ui::Text> senderName;
    engine::Ref<engine::ui::Text> gameType;
    engine::Ref<engine::ui::Text> roomType;
    engine::Ref<engine::GameObject> photo;
    engine::Ref<engine::ui::Button> ignoreButton;
    engine::Ref<engine::ui::Button> acceptButton;

    // msg: 0 inviter name, 1 game name, 2 room name, 3 inviter photo address, 4 the invite's id.
    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Answered();
};
