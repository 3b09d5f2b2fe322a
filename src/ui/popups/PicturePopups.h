#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/IPopUpMsg.h"
#include "ui/WindowType.h"

// A success notice with a picture downloaded from the address it is given.
class SuccessPopup : public engine::Component, public IPopUpMsg {
  public:
    engine::Ref<engine::GameObject> photo;  // the picture object (layout-set, may be absent)

    // msg: 0 the picture's address.
    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
};

// The small buddy and challenge notification: both players' photos, a text and a picture by the
// kind of answer.
class NotificationSmallPopUp : public engine::Component, public IPopUpMsg {
  public:
    // Layout-set.
    engine::Ref<engine::GameObject> senderPhoto;
    engine::Ref<engine::GameObject> playerPhoto;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<engine::ui::Image> image;
    engine::ui::SpritePtr acceptedSprite;
    engine::ui::SpritePtr declinedSprite;
    engine::Ref<engine::ui::Text> senderName;  // may be absent
    engine::Ref<engine::ui::Text> userName;    // may be absent

    std::string senderId;  // from the data
    bool _isLoaded = false;

    // msg: 0 the other player's photo, 1 own photo, then "" or "pvp_declined" (stored as the
    // sender id when there are exactly three texts), then the other player's name.
    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;

  protected:
    void OnEnable() override;

  private:
    void StartDownloads();
    void Loaded() { _isLoaded = true; }

    std::optional<std::vector<std::string>> _msg;
};

// The promotion popup (News and SpecialOffer): a downloaded picture and a link, which either
// names a popup of the app ("action/...") or a web page.
class SpecialPopup : public engine::Component, public IPopUpMsg {
  public:
    // One action link of a promotion: the popup it opens.
    struct PopupLinks {
        std::string link;
        WindowType window = WindowType::None;
    };

    std::string pic;
    std::string link;
    engine::Ref<engine::ui::Image> picImg;  // layout-set
    engine::ui::SpritePtr localSprite;      // shown when the picture cannot be downloaded
    std::vector<PopupLinks> actions;        // layout-set

    // msg: 0 the promotion's picture, 1 its link.
    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
    // Bound to a button: opens the popup the action link names.
    void OpenPopup();
    // Bound to a button: opens a web link in the system's browser.
    void OpenLink();

  protected:
    void OnEnable() override;

  private:
    engine::Task ShowPicture();

    // InitMessage ran: the picture is known, or known to be missing.
    bool dataArrived_ = false;
};
