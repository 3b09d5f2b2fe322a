#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "net/ConnectionManager.h"
#include "ui/PopupPages.h"

namespace engine::ui {
class Toggle;
}
class LeaderBoardController;
class LeaderboardList;
class LeaderboardTopButtonController;

// One tab control of the live leaderboard: choosing it blanks the row and hands the tab to the
// switcher.
class LeaderboardTabs : public engine::Component {
  public:
    TabLeaderboardName myName = TabLeaderboardName::FriendsTop;
    engine::Ref<LeaderboardList> userList;
    engine::Ref<LeaderboardTopButtonController> switcher;

    void Click();
};

// The tab switcher: a tab chosen is loaded one frame later, unless it is the tab shown already.
class LeaderboardTopButtonController : public engine::Component {
  public:
    engine::Ref<LeaderBoardController> board;
    engine::Ref<engine::ui::Toggle> friends;
    engine::Ref<engine::ui::Toggle> country;
    engine::Ref<engine::ui::Toggle> world;
    TabLeaderboardName currentTab = TabLeaderboardName::ClubTop;

    void SendButton(TabLeaderboardName tab);
    void SendButtonState(TabLeaderboardName tab);

  protected:
    void Start() override;

  private:
    engine::Task WaitAndSend(TabLeaderboardName tab);
};

// The club tab, shown only while the player is in a club.
class DisableLeaderboardTab : public engine::Component {
  public:
    engine::Ref<engine::GameObject> leaderboardTab;
    engine::Ref<LeaderBoardController> board;

    // A club's join or leave answer: a successful join shows the tab, a successful leave hides
    // it and asks for the friends board again.
    void ClubJoined(bool success);
    void ClubLeft(bool success);

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Joined(const ConnectionManager&, const ConnectionManager::ClubResponse& answer) {
        ClubJoined(answer.success);
    }
    void Left(const ConnectionManager&, const ConnectionManager::ClubResponse& answer) {
        ClubLeft(answer.success);
    }
};
