#pragma once

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// The options page: the buddy-request and table-gift blocks (account settings, kept by the
// account server), the table chat's block (a stored setting) and the auto-rebuy choice, which
// the table's left panel stores and which cannot be chosen at a Sit'n'Go. The chat block is kept
// in the stored setting that the table's right panel reads ("BlockChat", 1 on, 0 off).
class OptionsViewController : public engine::Component {
  public:
    engine::Ref<engine::ui::Toggle> autoRebuy;
    engine::Ref<engine::ui::Text> autorebutText;
    engine::Ref<engine::ui::Toggle> blockBuddyRequest;
    engine::Ref<engine::ui::Toggle> blockTableGift;
    engine::Ref<engine::ui::Toggle> blockChat;

    static OptionsViewController* Instance() { return instance_.Get(); }

    // Each writes the account settings in memory first, then tells the account server; a
    // failed request is not rolled back.
    static void SaveBlockBuddyRequest(bool isOn);
    static void SaveBlockTableGift(bool isOn);
    static void SaveBlockChat(bool isOn);
    // A stored setting reads false when absent, else whether it is non-zero.
    static bool GetAutorebuy();
    static bool GetBlockChat();
    static bool GetShowMuck();
    static bool GetBlockBuddyRequest();
    static bool GetBlockTableGift();
    void CheckRebuy(bool isOn);
    void CheckBlockBuddyRequest(bool isOn);
    void CheckBlockTableGift(bool isOn);

  protected:
    void Awake() override;
    void Start() override;

  private:
    static inline engine::Ref<OptionsViewController> instance_;
};

// One switch of the options page, bound to its toggle's change.
class OptionsCheckbox : public engine::Component {
  public:
    enum class Ident : std::int32_t { BlockBuddyRequest = 0, BlockTableGift = 1, BlockChat = 2 };

    Ident ident = Ident::BlockBuddyRequest;

    // The block of `ident` set to the toggle's state; the chat block also tells the table's
    // chat listeners, before it is stored.
    void Click(bool isOn);
};
