#pragma once

#include "core/Singleton.h"
#include "engine/loop/Task.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "table/TableContext.h"

// Which items of the table's button bar the player sees, from his seat and waiting-list state,
// and the chat button beside the bar. Playing means the own state is Play, Fold, SitIn, NoMoney
// or AllIn.
//
//   Default     not seated, a seat is free (Play)
//   WaitList    not seated at a full table, offered the waiting list (Join waiting list)
//   InWaitList  on the waiting list (Leave waiting list, the own position)
//   Play        seated (Stop, the chat button)
//
// Life: the instance from its awake step; its start follows the sit-in and leave events, sets the
// bar up at the end of that frame, then follows the room reset and the chat lock and raises the
// stored chat lock; all four go when it is destroyed.
class RightUIController : public Singleton<RightUIController>, public TableContextUser {
  public:
    enum class State : int {
        Default = 0,
        WaitList = 1,
        InWaitList = 2,
        Play = 3,
    };

    // The stored setting that mutes the player chat at the table (present and not 0).
    static constexpr const char* kBlockChatKey = "BlockChat";

    State state = State::Default;
    engine::Ref<engine::GameObject> chatButton;    // layout
    engine::Ref<engine::ui::Image> chatButtonImg;  // layout: the chat button's image

    void InitButtons();
    void InWaitList();
    void LeaveWaitList();
    void EnableWaitList();
    void DisableWaitList();
    void SitInUserHandler(int id);
    void LeaveUserHandler();
    void StartGame();
    void StopGame();
    void Reset();
    void SetCanvasToDefault() { Reset(); }
    void EnableChatButton();
    void SetLockImage(bool locked);
    static bool GetBlockChat();
    // The chat button's tap: the player chat opens or closes.
    void ChatClick();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Task StartUp();
    void SetChatButton(bool shown);

    bool followsSeats_ = false;
    bool followsRoom_ = false;
};
