#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/records/Buddies.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class JoinBuddy;

// One row of the join-buddy list: a buddy who is online on a game server that the
// configuration names.
class BuddyFrame : public engine::Component {
  public:
    // Set in the layout ---------------------------------------------------------------------
    engine::Ref<engine::ui::Text> userData;
    engine::Ref<engine::ui::Image> bg;
    engine::ui::SpritePtr firstState;
    engine::ui::SpritePtr secondState;
    engine::Ref<JoinBuddy> joinBuddy;

    std::string userId;
    Buddies::Buddy buddy;

    // `data` is shown as typed: a name from the server never reads as markup.
    void InitUserData(const std::string& id, const std::string& data);
    // Rows alternate by the buddy's place in the answer: odd ones firstState, even ones
    // secondState.
    void SetState(int index);
    // The row's control: this row is the one to join.
    void Click();
};

// The join-buddy popup: the player's online buddies, each with the name of its game server, and
// a join of the table where the chosen one sits (on this server by a join, on another by the
// application's server switch and then the join), and an invite to the app.
class JoinBuddy : public engine::Component {
  public:
    static constexpr const char* kNotAtTable = "User is not currently sitting at a table";
    static constexpr const char* kCountText = "My friends: ";
    // The most rows the list shows: the first online buddies of the answer on a configured
    // server. Each row is a copy of the row template, so an answer of many thousands would stall
    // the popup's frame and hold them all.
    static constexpr std::size_t kMaxRows = 1000;

    // Set in the layout ---------------------------------------------------------------------
    engine::Ref<engine::GameObject> userFrame;  // the row template
    engine::Ref<engine::GameObject> content;    // the rows' parent
    engine::Ref<engine::ui::ScrollRect> scroll;
    engine::Ref<engine::ui::Text> friendCount;

    // The rows of the last answer, in its order.
    std::vector<engine::Ref<engine::GameObject>> buddiesList;
    engine::Ref<BuddyFrame> selectedFrame;

    // Asks for the online buddies (all of them, on one page).
    void GetBuddies();
    // The refresh control: no row is chosen, and the list is asked for again.
    void Refresh();
    void SetBuddiesSearch(const std::string& reply);
    // The configured name of the game server with that id, or empty.
    static std::string GetServerName(const std::string& serverId);
    void SetSelectedFrame(BuddyFrame& frame);
    // The join control: asks where the chosen buddy sits (nothing without a chosen row).
    void Join();
    void CheckBuddyStateAndJoin(int buddyId);
    void CheckAndJoin(const std::string& reply);
    // The invite control.
    void JoinMore();

  protected:
    void Start() override;

  private:
    void ClearRows();
};

// The control that opens the join-buddy popup.
class OpenJoinBuddyPopup : public engine::Component {
  public:
    void Click();
};
