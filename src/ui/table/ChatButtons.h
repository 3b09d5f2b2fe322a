#pragma once

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"

class EventManager;

// The table's button that toggles the dealer chat.
class OpenDealerChatButton : public engine::Component {
  public:
    void Click();
};

// The table's button that toggles the player chat (refused while chat is locked).
class OpenPlayerChatButton : public engine::Component {
  public:
    void Click();
};

// A tap catcher that follows one chat panel: it takes taps exactly while its panel is shown.
class ChatCollider : public engine::Component {
  public:
    enum class Chat : std::int32_t { Player = 0, Dealer = 1 };

    engine::Ref<engine::ui::Graphic> boxCollider;  // the tap target on this object
    Chat chat = Chat::Player;                      // layout-set

    void OnShowChatHandler(bool enable);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    EventManager* bus_ = nullptr;
};
