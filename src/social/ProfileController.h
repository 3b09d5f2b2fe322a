#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/Decimal.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Toggle.h"
#include "ui/IPopUpMsg.h"
#include "ui/PopupPages.h"
#include "ui/widgets/TextSizeCorrector.h"

class Profile_Page;

// The profile window (the ProfileRoot popup): one player's profile, the own or another's, in
// five tabs. It fetches nothing itself: an opener names the tab (PopupViewManager::profilePage)
// and asks for the profile (ConnectionManager::GetProfile, GetUserProfile), whose reply opens the
// window over PlayerHolder::userProfile, the viewed profile. While enabled, the window keeps the
// viewed profile in step with the balance, VIP and buddy events of its player.
class ProfileController : public Singleton<ProfileController>, public IPopUpMsg {
  public:
    // Layout-set; any may be absent.
    engine::Ref<TextSizeCorrector> textCorrector;
    engine::Ref<Profile_Page> _profile;
    engine::Ref<engine::GameObject> _gifts;
    engine::Ref<engine::GameObject> _achements;
    engine::Ref<engine::GameObject> _combinations;
    engine::Ref<engine::GameObject> _buddy;
    engine::Ref<engine::ui::Toggle> ProfileToggle;
    engine::Ref<engine::ui::Toggle> AchievementToggle;
    engine::Ref<engine::ui::Toggle> GiftToggle;
    engine::Ref<engine::ui::Toggle> CombinationsToggle;
    engine::Ref<engine::ui::Toggle> BuddiesToggle;
    // The tab root shown; none until the first tab is chosen.
    engine::Ref<engine::GameObject> _currentPage;
    // A chips-shop tap that waits for the store to be ready; the window only carries it.
    bool chipsInit = false;

    // Shows that tab: the one shown before is hidden, the tab's root shown and its toggle set on.
    // A value outside the five changes nothing.
    void InitPage(ProfilePage page);
    // Opens the tab that PopupViewManager::profilePage names; in the own view (Profile_Player)
    // the buy-VIP button for oneself is hidden and the one that buys VIP shown only to a player
    // without VIP; in another's view (ProFile) only the first is hidden. `msg` is not read.
    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;

    // The event handlers of the viewed profile: a balance change adds the amount to the viewed
    // balance, a VIP change sets the viewed VIP level (a status that is no whole number changes
    // nothing), a buddy change of the viewed player sets whether he is a buddy. Events of other
    // players change nothing.
    void OnUserBalanceUpdate(const std::string& userId, const Decimal& amount);
    void OnUserVipUpdate(const std::string& userId, const std::string& vipStatus);
    void OnBuddyStateUpdate(const std::string& playerId, const std::string& targetId, bool add);

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::GameObject* RootOf(ProfilePage page) const;
    engine::ui::Toggle* ToggleOf(ProfilePage page) const;
};

// A tab header of the profile window: shows its tab in the window it belongs to.
class ProfileButton : public engine::Component {
  public:
    ProfilePage profilePage = ProfilePage::Profile;  // layout-set

    void Click();
};

// The own-profile control: opens the profile window on its profile tab for the own player.
class OpenProfile : public engine::Component {
  public:
    void Click();
};
