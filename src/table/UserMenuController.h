#pragma once

#include <string>

#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "table/TableContext.h"

class RoomGameManager;
class UserViewController;

// The menu over another player's seat: send him a gift, open his profile, add or remove him as a
// buddy, block or unblock his chat, and block or allow his gifts. The gift entry opens the gift
// shop; every other action is a request to the account server, whose replies keep the own
// buddy, ignore and gift-block lists in step. The entries are chosen when the menu opens; a touch
// anywhere closes it kCloseSeconds later (an entry tapped meanwhile runs on its release).
//
// The replies remember the player they were asked for and touch only the own lists, so a reply
// that comes after the seat has changed hands, or after the table has gone, still lands on the
// right player.
class UserMenuController : public engine::Component, public TableContextUser {
  public:
    static constexpr float kCloseSeconds = 0.3f;
    static constexpr const char* kCloseTask = "CloseMenu";
    static constexpr const char* kBuddyAdded = "Poker Buddy Added!";

    // Set in the layout ---------------------------------------------------------------------
    engine::Ref<engine::ui::Button> OpenUserMenuButton;  // the seat's control that opens it
    engine::Ref<UserViewController> userController;      // the seat; its player is the target
    engine::Ref<engine::GameObject> sendGiftButton;
    engine::Ref<engine::GameObject> openProfileButton;
    engine::Ref<engine::GameObject> addToBuddyButton;
    engine::Ref<engine::GameObject> removeFromBuddyButton;
    engine::Ref<engine::GameObject> blockInChat;
    engine::Ref<engine::GameObject> unBlockInChat;
    engine::Ref<engine::ui::Toggle> giftBlock;  // on: gifts from the target are blocked

    bool isOpen = false;

    // Opens the menu over the seat with the entries that fit the target.
    void SetActiveMenu();
    // Chooses the visible entries.
    void Enable();
    engine::Task CloseMenu();

    // Entry handlers.
    void SendGift();
    void OpenProfile();
    void AddToBuddy();
    void RemoveFromBuddy();
    void BlockInChat();
    void UnBlockInChat();
    // The gift-block toggle's handler: blocks (on) or allows (off) the target's gifts.
    void GiftsBlocking(bool block);

    // Reply handlers, for the player the request was sent for, with the table's context of
    // the menu that sent it.
    static void SendBuddyRequest_Response(const TableContext& context, int targetId,
                                          const std::string& reply);
    static void SendBuddyDelete_Response(const TableContext& context, int targetId,
                                         const std::string& reply);
    static void BlockInChatResponse(const TableContext& context, int targetId,
                                    const std::string& reply);
    static void UnBlockInChatResponse(const TableContext& context, int targetId,
                                      const std::string& reply);
    static void BlockResponse(const std::shared_ptr<const TableContext>& context,
                              const std::string& reply);
    // The own gift blocks onto the table (none without one).
    static void Response(RoomGameManager* table, const std::string& reply);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    int TargetId() const;
    void HideEntries();
    void SetOpenerClickable(bool clickable);
};

void RegisterUserMenuController();
