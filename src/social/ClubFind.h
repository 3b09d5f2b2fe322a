#pragma once

#include <optional>
#include <string>

#include "data/records/Club.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "social/ClubServer.h"
#include "ui/screens/ClubPages.h"
#include "ui/widgets/PagedCarousel.h"

class JoinClubWindow;

// The search's pause: the text is looked at once a second; a change is noticed at one look and
// the list asked for again at the next, with the text of that moment. Clearing the text asks
// for the whole list the same way.
class ClubSearchPause {
  public:
    // One look at the text; true when the list is to be asked for again now.
    bool Tick(const std::string& text);

  private:
    bool first_ = true;
    std::string previous_;
    int waitCycle_ = 0;
};

// One club tile of the find-club list.
class ClubFrame : public engine::Component {
  public:
    static constexpr const char* kMembers = " members";

    // Set in the layout ---------------------------------------------------------------------
    engine::Ref<engine::ui::Text> Name;
    engine::Ref<engine::ui::Text> members;
    engine::Ref<engine::GameObject> photo;

    std::string clubId;
    engine::Ref<JoinClubWindow> window;

    void Setup(const Club& club, const std::string& urlPath, const ClubServer& server);
    void Click();  // the tile's tap: join this club
};

// The find-club window: the server's clubs 4 at a time on a carousel whose pages come one
// request each, narrowed by the search text; a tap on a tile joins that club.
class JoinClubWindow : public JoinClub {
  public:
    static constexpr double kSearchTick = 1.0;  // seconds between two looks at the search text

    // Set in the layout ---------------------------------------------------------------------
    engine::Ref<engine::ui::InputField> search;
    engine::Ref<PagedCarousel> carousel;
    std::string postKind = "club-join";  // the wall post after a join

    ClubServer server;  // LiveClubServer when not handed one

    // The list again from page 1 in the centre panel, with the search text of this moment.
    void UpdateSearch();
    void LeftClick();
    void RightClick();
    // Joins that club; a second tap while a join is under way does nothing.
    void JoinSomeClub(const std::string& clubId);
    bool Joining() const { return joining_; }

  protected:
    void Start() override;

  private:
    engine::Task SearchTicks();
    void LoadPage(int page, PagedCarousel::PageDone done);
    std::string SearchText() const;
    ClubSearchPause pause_;
    std::string urlPath_;
    bool joining_ = false;
};
