#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/records/Buddies.h"
#include "data/records/Leaderboards.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "net/PageType.h"
#include "ui/widgets/PagedCarousel.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace VelmoraPoker {

class Leaderboard;

// One entry of the older leaderboard: a player's photo and name and up to five buttons that a
// small state machine shows and places. Invite challenges the player to a one-to-one match, and
// SendChips and Brag act as on the live board; the others carry no action.
class LeaderboardFrame : public engine::Component {
  public:
    enum class State { Buddy, Buddy_Online, FriendActive, FriendInvite, CountryTop, WorldTop, ClubTop };
    enum class Button { Invite = 0, SendChips = 1, Brag = 2, Join = 3, Gift = 4 };
    static constexpr int kNameLetters = 12;

    State curState = State::Buddy;
    engine::Ref<engine::GameObject> photo;
    engine::Ref<engine::ui::Text> my_name;
    std::string user_id;  // the player shown; empty while the frame shows nobody
    std::string photoPath;
    // Indexed by Button; an element may be missing.
    std::vector<engine::Ref<engine::ui::Button>> buttonHolder;
    engine::Ref<Leaderboard> screen;  // handed by the screen that holds the frame

    void ChangeState(State state);
    void ExitState();
    void SetupFriendsActive(bool enable);
    void SetupFriendsInvite(bool enable);
    void SetupCountryState(bool) {}
    void HideButtons();
    // Shows the listed buttons at the screen's button places, in order; a missing one ends it.
    void ShowButton(const std::vector<Button>& list);
    // Shows a player: his name, id and photo address (the page loads the photo).
    void ShowPlayer(const std::string& name, const std::string& id, const std::string& photoUrl);

    // The buttons' actions; a frame that shows nobody starts nothing.
    void IniviteClick();
    void SendChipsClick();
    void BragClick();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::ui::Button* ButtonAt(Button which) const;
    Leaderboard* Screen(const char* action) const;
    bool invites_ = false;  // the Invite button calls IniviteClick
};

// A panel of the board's carousel (friends, country, world, club): four frames filled from a
// page of the board.
class LeaderboardPage : public CarouselPanel {
  public:
    // Fills the frames with a page of that kind; an empty slot is an entry past the board's end.
    void FillBoard(PageType kind, const std::vector<std::optional<LeaderboardEntry>>& slots);
};

// A panel of the buddies' carousel.
class LeaderboardBuddyPage : public CarouselPanel {
  public:
    void FillBuddies(const std::vector<std::optional<Buddies::Buddy>>& slots);
};

}  // namespace VelmoraPoker
