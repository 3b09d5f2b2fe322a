#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Helper.h"
#include "data/Decimal.h"
#include "data/records/Club.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "social/ClubServer.h"
#include "ui/widgets/PagedCarousel.h"

class ProClubManagerController;

namespace clubs {

// The colour of a member's frame: the player himself, the club's creator, its leader, anyone
// else; tested in that order.
enum class Role { Own, Creator, Leader, Member };
Role MemberRole(const std::string& memberId, const std::string& ownId,
                const std::string& creatorId, const std::string& leaderId);

// The depth (local z) of each of `count` tabs once tab `tapped` is selected: -2i for the tabs up
// to the tapped one, +2i for those after it. The nearest (lowest) is drawn last.
std::vector<float> TabDepths(std::size_t count, std::size_t tapped);

// A member's balance as his frame shows it: the short chip form of his whole chips (the cents,
// which that form has no place for, are dropped).
std::string MemberBalance(const Helper& formatter, const Decimal& balance);

}  // namespace clubs

// One tab of the club manager: its look while selected and while not, and its content.
class ProClubTabButton : public engine::Component {
  public:
    // Set in the layout ---------------------------------------------------------------------
    engine::Ref<engine::GameObject> startState;
    engine::Ref<engine::GameObject> activState;
    engine::Ref<engine::GameObject> data;
    bool isActive = false;

    float depth = 0;  // the tab's local z
    engine::Ref<ProClubManagerController> manager;

    void Click();  // a tap on a selected tab does nothing
    void TurnOff();
    void TurnOn();

  protected:
    void Start() override;
};

// The details tab's texts and emblem.
class ProClubDetails : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> header, clubName, clubRank, clubBonus, clubMembers, clubRespect,
        multiplier;
    engine::Ref<engine::GameObject> image;
};

// The leave tab's content.
class LeaveProClubPage : public engine::Component {
  public:
    engine::Ref<engine::ui::Text> clubName;
};

// A member's frame, coloured by his role.
class ClubMemberFrame : public engine::Component {
  public:
    engine::Ref<engine::GameObject> photo;
    engine::Ref<engine::ui::Text> level, balance, memberName;
    engine::Ref<engine::GameObject> redBg, greenBg, bluBg, yellowBg;

    void Show(const ClubPeople::People& member, clubs::Role role, const ClubServer& server);
};

// The member list: the club's members 4 at a time, most experienced first, on a carousel that
// slides at once and is filled when the page's reply comes.
class ProClubViewMembers : public engine::Component {
  public:
    engine::Ref<PagedCarousel> carousel;
    engine::Ref<ProClubManagerController> manager;

    void LeftClick();
    void RightClick();

  protected:
    void Start() override;

  private:
    void LoadPage(int page, PagedCarousel::PageDone done);
};

// The club manager: the own club's details, its members and the leave tab.
class ProClubManagerController : public engine::Component {
  public:
    // Set in the layout ---------------------------------------------------------------------
    engine::Ref<ProClubDetails> details;
    engine::Ref<LeaveProClubPage> leave;

    ClubServer server;  // LiveClubServer when not handed one
    std::vector<engine::Ref<ProClubTabButton>> buttons;  // in child order
    std::optional<ClubInfo> clubInfo;                    // the last details reply

    void SetClubDetails(const std::string& reply);
    void Select(ProClubTabButton& tapped);
    // The leave tab's button: once the server has let the player go, a fresh start page opens;
    // a refusal is told. A second tap while one is under way does nothing.
    void Leave();
    bool Leaving() const { return leaving_; }
    // The id of the player's club, or empty.
    static std::string ClubId();

  protected:
    void Start() override;

  private:
    bool leaving_ = false;
};
