#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "ui/IPopUpMsg.h"

class FbPostButton;
class Helper;

// The texts of the reward popups, apart from the popups that show them.
namespace rewards {

// The feed texts' word for a "number-..." key, none when there is no such word.
using MoneyWords = std::function<std::optional<std::string>(const std::string& key)>;

// A formatted amount as the popups show it: without a "|" the text itself; with one, the number
// before the first "|" and the upper-cased word of "number-" + the lower-cased rest
// ("1.5|Million" gives "1.5 MILLION"); none when that word is unknown.
std::optional<std::string> AmountInWords(std::string_view formatted, const MoneyWords& words);
// The chips popup's amount: the decimal text shortened (the float mode, no fraction digits,
// without the blank that follows plain units), then in words. None when the word is unknown.
std::optional<std::string> ReceivedChipsText(const Helper& formatter, std::string_view amount,
                                             const MoneyWords& words);
// The time bonus popup's line: the amount shortened (one fraction digit, without the blank that
// follows plain units) + " FREE CHIPS", or
// the number and its word when the short form names one. None when the word is unknown.
std::optional<std::string> FreeChipsText(const Helper& formatter, std::string_view amount,
                                         const MoneyWords& words);
// "Congratulations, you just leveled up! You reached level " + the level.
std::string LevelUpText(std::string_view level);
// The first blank-separated word of a name ("" for a blank name).
std::string FirstWord(std::string_view name);
// The words of the application's feed texts (none while there is no application controller).
MoneyWords FeedMoneyWords();
// Shows a text from a server or another player as it is, never read as markup.
void ShowPlain(const engine::Ref<engine::ui::Text>& label, const std::string& value);

}  // namespace rewards

// Chips received from another player. Texts: [sender name, sender photo address, amount].
class NewChipsPopUp : public engine::Component, public IPopUpMsg {
  public:
    engine::Ref<engine::GameObject> photo;     // layout-set
    engine::Ref<engine::ui::Text> nameHolder;  // layout-set: the amount
    engine::Ref<engine::ui::Text> name;        // layout-set, may be absent: the sender

    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
};

// An achievement unlocked. Texts: [picture name, chips, achievement name, description]. Its
// picture is asked for whenever the popup shows and none has finished loading; its share button
// posts the achievement with that picture, name and description.
class NewAchievementPopUp : public engine::Component, public IPopUpMsg {
  public:
    engine::Ref<engine::GameObject> image;      // layout-set
    engine::Ref<engine::ui::Text> chips;        // layout-set, may be absent
    engine::Ref<engine::ui::Text> achievement;  // layout-set, may be absent
    engine::Ref<FbPostButton> shareButton;      // layout-set, may be absent
    std::string size = "200x200/";              // the picture size folder

    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
    // The picture's address: the configured achievements address + size + picture name; none
    // for a picture name that is not a plain file name (the layout's picture stays).
    const std::optional<std::string>& PictureUrl() const { return _url; }
    bool IsLoaded() const { return _isLoaded; }

  protected:
    void OnEnable() override;

  private:
    void LoadPicture();

    std::optional<std::string> _url;
    bool _isLoaded = false;
};

// A level reached. Texts: [level].
class LevelUpPopUp : public engine::Component, public IPopUpMsg {
  public:
    engine::Ref<engine::ui::Text> text;  // layout-set, may be absent

    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
};

// A VIP tier received from another player. Texts: [buyer name, buyer photo address].
class YouVipPopUp : public engine::Component, public IPopUpMsg {
  public:
    engine::Ref<engine::ui::Text> vipName;  // layout-set
    engine::Ref<engine::GameObject> photo;  // layout-set, may be absent

    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
};

void RegisterRewardComponents();
