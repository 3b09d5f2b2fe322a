#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/records/Leaderboards.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "net/PageType.h"
#include "social/LeaderboardServer.h"
#include "ui/PopupPages.h"

class LeaderboardFrame;
class LeaderboardList;
class SwipeController;

// The live leaderboard popup: the friends, country and world boards, each fetched whole when its
// tab is chosen, shown four entries at a time in a row of recycled frames that a swipe slides by
// one entry; the player's own entry apart in the player frame; an invite page on the fourth tab.
class LeaderBoardController : public engine::Component {
  public:
    static constexpr int perPage = 4;

    engine::Ref<LeaderboardList> userList;
    engine::Ref<LeaderboardFrame> playerFrame;
    engine::Ref<SwipeController> controller;
    engine::Ref<engine::GameObject> invitePage;
    engine::Ref<engine::GameObject> arrows;
    // The board's panel; it stands out of view until the first friends answer brings it in.
    engine::Ref<engine::GameObject> boardObject;
    // What the board asks of the rest of the client (LiveLeaderboardServer when not handed one).
    LeaderboardServer server;

    void LoadTabData(TabLeaderboardName name);
    void GetFriendsTop() { Ask(PageType::Friends); }
    void GetCountryTop() { Ask(PageType::Country); }
    void GetWorldTop() { Ask(PageType::World); }
    void ResetToFriendsState() { GetFriendsTop(); }
    void SetFriendsTop(const std::string& reply) { SetBoard(PageType::Friends, reply); }
    void SetCountryTop(const std::string& reply) { SetBoard(PageType::Country, reply); }
    void SetWorldTop(const std::string& reply) { SetBoard(PageType::World, reply); }
    void LeftClick();
    void RightClick();
    void EnableInvitePage(bool open);
    static int GetPageCount(int entries) { return (entries + perPage - 1) / perPage - 1; }

    // The actions of a frame's buttons, for the player the frame shows.
    void Brag(LeaderboardFrame& frame);
    void FreeChips(LeaderboardFrame& frame);
    void ChipsLimitReply(const std::string& userId, const std::string& shownName,
                         const std::string& reply);
    void BuyFor(LeaderboardFrame& frame);
    void RemoveBuddy(LeaderboardFrame& frame);
    void Profile(LeaderboardFrame& frame);

    PageType curPageType = PageType::Friends;
    int userIndex = -1;  // the entry in the rightmost frame in view; -1 while the board is empty
    int countInCurrentPage = 0;  // the entries of the board shown
    // The last good board of each kind: a failed answer keeps it.
    const std::vector<LeaderboardEntry>* Board(PageType type) const;

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

  private:
    std::optional<std::vector<LeaderboardEntry>> friends_, country_, world_;

    void Ask(PageType type);
    void SetBoard(PageType type, const std::string& reply);
    std::optional<std::vector<LeaderboardEntry>>* Kept(PageType type);
    void SendPage(PageType type);
    void Fill(LeaderboardFrame& frame, const LeaderboardEntry& entry, PageType type);
    void SetupPlayerFrame(const std::vector<LeaderboardEntry>& entries);
    void BringIntoView();
    void LoadPhoto(LeaderboardFrame& frame);
    void Message(const std::string& text);
    void Loader(bool open);
};

// The leaderboard's server taken from the running client: the requests, the profile window, the
// brag's wall post and the chips shop of that world.
LeaderboardServer LiveLeaderboardServer(engine::World& world);
