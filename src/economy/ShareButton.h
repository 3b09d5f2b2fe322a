#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/records/Club.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/platform/SocialNetwork.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

class FacebookPost;

namespace config {
struct PokerConfiguration;
}

// The kinds of post a share control makes.
enum class FbPost {
    achievement,
    bonusgame,
    bonuslink,
    brag_equal,
    brag_higher,
    brag_lower,
    chips_receive,
    chips_send,
    club_create,
    club_invite,
    club_join,
    dailybonus,
    jackpot,
    luck,
    new_level,
    sitngo,
    slots_freespins,
    timebonus,
    vip,
    welcome,
    capture_screen,
    brag,
};

// The kind's name ("new_level").
std::string_view FbPostName(FbPost kind);
// The kind's key in the feed texts and the configuration's feeds: its name with every "_" a
// "-" ("new-level").
std::string FbPostKey(FbPost kind);

// The address of a club's picture: below the last configured "clubs" address in its 256x256
// folder, or in the 120x120 folder with no base when there is none.
std::optional<std::string> GetClubPath(const config::PokerConfiguration& configuration,
                                       std::string_view pic);

// What a share control's post is made of beyond the feed texts and the configuration.
struct ShareData {
    std::string userName;  // the player's, for "[user]"
    int level = 0;         // the player's, for "[level]"
    std::optional<Club> club;
    std::string winner;       // for "[winner]"
    std::string stringData;   // for "[name]" of an achievement
    std::string description;  // for "[description]" of an achievement
    std::string postImgUrl;   // the achievement's picture
};

// The own-wall post of a share control of kind `kind` (not the screenshot's) to `target`: the
// wall-post recipe's texts and link, then the kind's own placeholders and picture. Nothing when
// its texts or its feeds entry are missing.
std::optional<engine::platform::SocialShare> MakeSharePost(
    FbPost kind, std::string target, const std::unordered_map<std::string, std::string>& feedTexts,
    const config::PokerConfiguration& configuration, const ShareData& data);

// The share control of a popup: a tap posts its kind to the player's wall, or uploads the
// screenshot with the typed message; a player not signed in with the social network gets the
// connect popup. The popup it sits in is closed.
class FbPostButton : public engine::Component {
  public:
    FbPost key = FbPost::welcome;
    engine::Ref<engine::ui::InputField> inputField;
    // Ticked: no post (shown only to a player signed in with the social network).
    engine::Ref<engine::ui::Toggle> checkBox;
    // Layout or popup values.
    std::string userName;
    std::string description;
    std::string postImgUrl;
    std::string stringData;

    void Click();

  protected:
    void Start() override;

  private:
    void Share(FacebookPost& posts) const;
};

// The screenshot preview: the last capture above the share control.
class CaptureScreenPopUp : public engine::Component {
  public:
    engine::Ref<engine::ui::Image> ScreenPhoto;

  protected:
    void Start() override;
};

void RegisterPostComponents();
