#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/records/Buddies.h"
#include "data/records/Leaderboards.h"
#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Geometry.h"
#include "net/PageType.h"
#include "social/LeaderboardServer.h"
#include "social/OlderLeaderboardPages.h"
#include "ui/PopupPages.h"

namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui
class PagedCarousel;
class SwipeController;

namespace VelmoraPoker {

// The older leaderboard screen: a board of friends, country or world ranks and, beside it, the
// player's buddies, each a carousel of three panels of four frames that pages by arrows and
// swipes, with a buddy search and a close button. Nothing in the client opens it; a layout that
// carries it gets the friends board and the buddies when it starts.
class Leaderboard : public engine::Component {
  public:
    static constexpr int perPage = 4;
    static constexpr double kSearchDelaySeconds = 1;  // a search goes this long after the last key
    static constexpr std::size_t kMaxSearchLetters = 64;

    // Layout-set; any may be absent.
    engine::Ref<engine::ui::Button> worldTopButton;
    engine::Ref<engine::ui::Button> countryTopButton;
    engine::Ref<engine::ui::InputField> search;
    engine::Ref<engine::ui::Button> leftArrow;
    engine::Ref<engine::ui::Button> rightArrow;
    engine::Ref<engine::ui::Button> leftArrowFriends;
    engine::Ref<engine::ui::Button> rightArrowFriends;
    engine::Ref<SwipeController> swipeController;
    engine::Ref<SwipeController> buddySwipeController;
    // The three panels of each carousel (one at each of Left, Center and Right).
    std::vector<engine::Ref<LeaderboardPage>> boardPages;
    std::vector<engine::Ref<LeaderboardBuddyPage>> buddyPages;
    // What the screen asks of the rest of the client (LiveLeaderboardServer when not handed one).
    LeaderboardServer server;

    PageType curPageType = PageType::Friends;  // the board the board carousel shows
    bool onlineSearch = false;  // the last search was for online buddies only
    // The places of a frame's buttons, first to last.
    std::array<engine::ui::Vec2, 5> buttonsMask{};

    void GetFriendsTop() { Ask(PageType::Friends); }
    void GetCountryTop() { Ask(PageType::Country); }
    void GetWorldTop() { Ask(PageType::World); }
    void GetClubTop() {}  // no club board is asked for
    void GetBuddies();
    void GetBuddiesSearch(const std::string& online);
    void SetFriendsTop(const std::string& reply) { SetBoard(PageType::Friends, reply); }
    void SetCountryTop(const std::string& reply) { SetBoard(PageType::Country, reply); }
    void SetWorldTop(const std::string& reply) { SetBoard(PageType::World, reply); }
    void SetClubTop(const std::string& reply) { SetBoard(PageType::Club, reply); }
    void SetBuddies(const std::string& reply);
    void SetBuddiesSearch(std::uint64_t search, const std::string& reply);

    void LoadTabData(TabLeaderboardName tab);
    // The tab controls' handlers.
    void ShowFriendsTop() { LoadTabData(TabLeaderboardName::FriendsTop); }
    void ShowAllBuddies() { LoadTabData(TabLeaderboardName::AllBuddies); }
    void ShowOnlineBuddies() { LoadTabData(TabLeaderboardName::Online); }
    // The search text changed: one search goes kSearchDelaySeconds after the last change.
    void FindBuddies();
    // The board's arrows show while a board of `count` entries has more than one page to show.
    void SetArrowsState(int count);
    void LeftClick();
    void RightClick();
    void BuddyLeftClick();
    void BuddyRightClick();
    // ceil(entries / perPage) - 1: the last page.
    static int GetPageCount(int entries) { return (entries + perPage - 1) / perPage - 1; }

    int page() const;
    int pageCount() const;
    bool isMoving() const;
    int buddyPage() const;
    int buddyPageCount() const;
    bool isBuddyPageMove() const;
    // The last good board of that kind, and the buddies shown.
    const std::vector<LeaderboardEntry>* Board(PageType type) const;
    const std::vector<Buddies::Buddy>* BuddyList() const { return buddies_ ? &*buddies_ : nullptr; }

    // A frame's actions, for the player it shows.
    void Invite(LeaderboardFrame& frame);
    void FreeChips(LeaderboardFrame& frame);
    void Brag(LeaderboardFrame& frame);
    // Starts a frame's photo load as a task of this screen.
    void LoadPhoto(LeaderboardFrame& frame);

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<PagedCarousel> board_;
    engine::Ref<PagedCarousel> buddyCarousel_;
    std::optional<std::vector<LeaderboardEntry>> friends_, country_, world_, club_;
    std::optional<std::vector<Buddies::Buddy>> buddies_;
    std::uint64_t searches_ = 0;  // the number of the latest buddies ask or search sent
    std::uint64_t boards_ = 0;    // the number of the latest board ask sent

    void Ask(PageType type);
    void SetBoard(PageType type, const std::string& reply);
    std::optional<std::vector<LeaderboardEntry>>* Kept(PageType type);
    engine::Task Find();

    struct Binding;
    static const std::array<Binding, 6> kBindings;
};

// The older board's close button: it asks the application to close the board, which does
// nothing, so the screen stays.
class LeaderboardCloseButton : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> button;  // its own object's when not set

    void Click();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace VelmoraPoker
