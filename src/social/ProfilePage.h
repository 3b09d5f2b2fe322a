#pragma once

#include <string>
#include <vector>

#include "data/Decimal.h"
#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/widgets/TextSizeCorrector.h"

// The profile tab of the profile window: the viewed profile (PlayerHolder::userProfile) with
// photo, name, social id, country flag, balance, level and experience, statistics, VIP badge and
// achievements reached. A guest renames himself here on his own profile. It fills itself once,
// when it starts, and follows the viewed player's balance and VIP changes while enabled. Every
// text that another player or the server wrote is shown as written, never read as markup.
class Profile_Page : public engine::Component {
  public:
    // The buttons the page can prepare; only SendGift is.
    enum class Button { SendGift = 0, SendChips = 1, Invite = 2, Pvp = 3 };

    // The page made last; none once it is gone.
    static Profile_Page* Instance() { return instance_.Get(); }

    // Layout-set. The texts, the photo, the flag, the slider and the badge may be absent.
    std::vector<std::string> flags;  // flag sprite names, each ending in its country code
    engine::Ref<engine::GameObject> buyVipUsersButton;
    engine::Ref<engine::GameObject> buyVipSelfButton;
    engine::Ref<engine::ui::Text> uid;
    engine::Ref<engine::ui::Text> money;
    engine::Ref<engine::ui::Text> level;
    engine::Ref<engine::ui::Text> expa;
    engine::Ref<engine::ui::Slider> expirienceSlider;
    engine::Ref<engine::ui::Text> gaine;
    engine::Ref<engine::ui::Text> chips;
    engine::Ref<engine::ui::Text> statText1;
    engine::Ref<engine::ui::Text> winsAmount;
    engine::Ref<engine::ui::Text> achievements;
    engine::Ref<engine::GameObject> vip;
    engine::Ref<engine::ui::Text> memberSitngo;
    engine::Ref<engine::ui::Text> winnerSitngo;
    engine::Ref<engine::GameObject> photo;
    // The chips-shop button for the viewed player, and the player it is prepared for.
    engine::Ref<engine::GameObject> openGiftShopButton;
    std::string giftPlayerId;
    std::string giftPlayerName;
    // The one-to-one challenge button, shown on other players' profiles.
    engine::Ref<engine::GameObject> pvpButton;
    // The guest's social-login button.
    engine::Ref<engine::GameObject> loginWithFacebookButton;
    engine::Ref<engine::ui::InputField> userName;
    engine::Ref<engine::ui::Image> flag;
    engine::Ref<TextSizeCorrector> statsSizeCorrector;

    // The name the input is filled with when editing starts.
    std::string profileName;

    // Fills the page from the viewed profile and closes the request loader.
    void InitProfileData();
    void InitButtonData(const std::vector<Button>& buttons);
    void SetupButtonData(Button button);
    // Bound to the start of editing of the name: the input shows the whole name to edit.
    void OnStartEditName();
    // Bound to the end of editing of the name: the new name goes to the account server and into
    // every place that shows the own name at once. A rename that the server refuses, or whose
    // request fails, puts the name shown before back in every one of those places and says so.
    void UpdateName(const std::string& name);
    // The event handlers: the balance redrawn at the end of the frame (after the window has
    // added the change), the VIP badge shown unless the status is "0".
    void UserBalanceUpdate(const std::string& userId, const Decimal& amount);
    void OnUserVipUpdate(const std::string& userId, const std::string& vipStatus);

    // The message shown when a rename does not go through.
    static constexpr const char* kRenameRefused =
        "Your new name could not be saved. Your name stays as it was.";

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Whether the viewed profile is the signed-in player's.
    bool IsOwn() const;
    // The input shows "WELCOME, " and the first word on the own profile, the word alone else.
    void ShowName();
    void ShowMoney();
    void ShowFlag(const std::string& country);
    engine::Task RedrawMoneyAtEndOfFrame();

    static inline engine::Ref<Profile_Page> instance_;
};
