#pragma once

#include <string>

#include "data/Decimal.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
struct LeaderboardEntry;
class LeaderBoardController;

// One entry of the live leaderboard: photo, name, rank, balance and the entry's buttons (brag,
// free chips, buy chips for him, his profile). The frame keeps the exact balance beside the
// shown short text, and follows the balance events while it is enabled.
class LeaderboardFrame : public engine::Component {
  public:
    enum class State { Buddy, Buddy_Online, FriendActive, FriendInvite, CountryTop, WorldTop, ClubTop };

    State curState = State::FriendActive;
    engine::Ref<engine::GameObject> photo;
    engine::Ref<engine::ui::Text> my_name;
    engine::Ref<engine::ui::Text> level;  // shows the entry's rank
    engine::Ref<engine::ui::Text> balance;
    engine::Ref<engine::GameObject> topBlock;
    engine::Ref<engine::GameObject> bragButton;
    engine::Ref<engine::ui::Button> bragImage;
    engine::Ref<engine::GameObject> sendGiftButton;
    engine::Ref<engine::ui::Button> sendGiftImage;
    engine::Ref<engine::ui::Button> sendChipsButton;

    std::string user_id;  // empty until the frame shows a player
    std::string playerPhoto;
    Decimal exactBalance;  // the balance the frame shows, exactly

    // Fills the frame with a board's entry; the controller's actions serve its buttons.
    void Show(const LeaderboardEntry& entry, LeaderBoardController& board, bool zeroAsZero);
    void ChangeState(State state) { curState = state; }
    void ActivateBlock(bool enable);
    void EnableBragButton(bool enable);
    void DeactivateBragSendGift(bool enable);
    void DeactivateBrag(bool enable);
    void SetDefault();
    void UpdateBalance(const Decimal& newBalance);
    void UserBalanceUpdate(const std::string& userId, const Decimal& amount);

    // The handlers of the frame's controls; a frame that never held a player starts nothing.
    void SendBragClick();
    void SendChipsClick();
    void SendGiftClick();
    void RemoveBuddyClick();
    void ProfileClick();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<LeaderBoardController> board_;
    void ShowBalance(const Decimal& value);
    LeaderBoardController* Owner(const char* action) const;
};
