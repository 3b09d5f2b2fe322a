/*
 * Builds the texts of the reward popups and puts them, with their pictures, into the labels and
 * images of a layout. An amount passes through the formatter, which may return a number and a unit
 * joined by a bar, and then through a word lookup that turns the unit into a display word. The
 * popups read their texts by position, so each checks the count first and leaves the layout as it
 * is when texts are missing. Pictures load in coroutines on the popup, and the achievement popup
 * asks again when it is enabled.
 */
#include "economy/RewardPopups.h"

#include <algorithm>
#include <cctype>

#include "core/Helper.h"
#include "core/Services.h"
#include "core/TextCase.h"
#include "core/config/ConfigurationData.h"
#include "data/Decimal.h"
#include "economy/ShareButton.h"
#include "engine/log/Log.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/RichText.h"
#include "net/ApplicationControl.h"
#include "ui/DataLoadManager.h"
#include "ui/PictureName.h"

namespace rewards {

namespace {

// The first configured address of type "achievements"; empty when there is none.
std::string AchievementsAddress() {
    const ConfigurationData* data = ConfigurationData::Instance();
    // Each level of the configuration may be absent; the address is then empty, as it is when no
    // entry has the type.
    if (!data || !data->pokerConfiguration || !data->pokerConfiguration->urls) return {};
    for (const auto& url : data->pokerConfiguration->urls->urls)
        if (url.type == "achievements") return url.path;
    return {};
}

// The formatter gives plain units their suffix, a blank: the popups' lines do without it.
std::string WithoutTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

std::optional<std::string> AmountInWords(std::string_view formatted, const MoneyWords& words) {
    const std::size_t bar = formatted.find('|');
    if (bar == std::string_view::npos) return std::string(formatted);
    // In "1.5|Million" the bar is at 3, so the rest from 4 is lower-cased into the key
    // "number-million". An empty lookup function counts as an unknown word.
    const std::optional<std::string> word =
        words ? words("number-" + LowerAscii(formatted.substr(bar + 1))) : std::nullopt;
    if (!word) return std::nullopt;
    return std::string(formatted.substr(0, bar)) + " " + UpperAscii(*word);
}

std::optional<std::string> ReceivedChipsText(const Helper& formatter, std::string_view amount,
                                             const MoneyWords& words) {
    // The blank is removed before the bar is looked for, so a plain "500 " is returned as "500".
    return AmountInWords(
        WithoutTrailingBlanks(formatter.ConvertMoney(amount, MoneyDisplayMode::MODE_FLOAT, 0)),
        words);
}

std::optional<std::string> FreeChipsText(const Helper& formatter, std::string_view amount,
                                         const MoneyWords& words) {
    const std::string shortForm =
        WithoutTrailingBlanks(formatter.ConvertMoney(amount, MoneyDisplayMode::MODE_SHORT_CUT, 1));
    // A plain "500" becomes "500 FREE CHIPS", while "1.5|Million" goes through the lookup and
    // gives "1.5 MILLION" without that ending.
    if (shortForm.find('|') == std::string::npos) return shortForm + " FREE CHIPS";
    return AmountInWords(shortForm, words);
}

std::string LevelUpText(std::string_view level) {
    return "Congratulations, you just leveled up! You reached level " + std::string(level);
}

// Only the blank character separates words. For "  Ann Lee" the start is 2 and the end 5, which
// gives the 3 characters "Ann".
std::string FirstWord(std::string_view name) {
    const std::size_t start = name.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    const std::size_t end = name.find(' ', start);
    // A single word has no blank after it, and npos as the length then takes the rest of the name.
    return std::string(name.substr(start, end == std::string_view::npos ? end : end - start));
}

MoneyWords FeedMoneyWords() {
    // The application is looked up at each call and not when the function is made, so the function
    // can be kept while the controller comes or goes.
    return [](const std::string& key) -> std::optional<std::string> {
        const ApplicationControl* application = ApplicationControl::Listed();
        if (!application) return std::nullopt;
        return application->MoneyWord(key);
    };
}

void ShowPlain(const engine::Ref<engine::ui::Text>& label, const std::string& value) {
    engine::ui::Text* element = label.Get();
    // An absent label is skipped here, which lets the popups pass optional fields without a check
    // of their own.
    if (!element) return;
    element->SetWrittenText(value);
}

}  // namespace rewards

// NewChipsPopUp ----------------------------------------------------------------------------------

void NewChipsPopUp::InitMessage(WindowState, const std::vector<std::string>& msg) {
    if (msg.size() < 3) {
        engine::Log::Warning("expected a sender, a photo and an amount, got " +
                             std::to_string(msg.size()) + " texts");
        return;
    }
    const std::optional<std::string> amount =
        rewards::ReceivedChipsText(services::FormatterOrPlain(), msg[2], rewards::FeedMoneyWords());
    // A missing word costs only the amount: the sender's name and photo below are still filled in.
    if (amount) {
        rewards::ShowPlain(nameHolder, *amount);
    } else {
        engine::Log::Warning("no feed word for the amount " + msg[2] + ": the layout's text stays");
    }
    rewards::ShowPlain(name, rewards::FirstWord(msg[0]));
    DataLoadManager* loader = DataLoadManager::Instance();
    // The photo is optional decoration, so without a loader or a target the popup simply shows its
    // texts.
    if (loader && photo) StartCoroutine(loader->LoadPhoto(msg[1], photo), "LoadPhoto");
}

// NewAchievementPopUp ---------------------------------------------------------------------------

void NewAchievementPopUp::InitMessage(WindowState, const std::vector<std::string>& msg) {
    if (msg.size() < 4) {
        engine::Log::Warning("expected a picture, chips, a name and a description, got " +
                             std::to_string(msg.size()) + " texts");
        return;
    }
    // The amount is parsed only when there is a label for it, so a layout without one logs no
    // warning about a bad amount.
    if (chips) {
        if (const std::optional<Decimal> bonus = Decimal::TryParse(msg[1])) {
            rewards::ShowPlain(chips, services::FormatterOrPlain().ConvertMoney(*bonus, 0, false));
        } else {
            engine::Log::Warning("the achievement's chips are not an amount: " + msg[1]);
        }
    }
    rewards::ShowPlain(achievement, msg[2]);
    // The size folder goes between the configured address and the picture name: with "200x200/"
    // and a picture "a.png", the name follows directly after the folder's slash.
    _url = pictures::Address(rewards::AchievementsAddress() + size, msg[0]);
    // The button gets its data whether or not the picture has loaded. Without a picture address it
    // gets an empty one, but keeps the name and description.
    if (FbPostButton* share = shareButton.Get()) {
        share->postImgUrl = _url.value_or("");
        share->stringData = msg[2];
        share->description = msg[3];
    }
    // The popup framework hands the texts after the enable step: the first show asks here.
    if (gameObject().activeInHierarchy()) LoadPicture();
}

void NewAchievementPopUp::OnEnable() {
    // On the first show the texts may not have come yet, and the call then ends at the missing
    // address. On later shows it asks again for a picture that has not finished loading.
    LoadPicture();
}

void NewAchievementPopUp::LoadPicture() {
    if (!image || !_url || _isLoaded) return;
    DataLoadManager* loader = DataLoadManager::Instance();
    if (!loader) return;
    // Stops an unfinished load by its coroutine name before starting the next, so that two loads
    // do not run for the same image.
    StopCoroutine("LoadPicture");
    // The load can finish after the popup is gone, so the callback checks a Ref before it marks
    // the picture as loaded.
    const engine::Ref<NewAchievementPopUp> self(this);
    StartCoroutine(loader->LoadPhoto(*_url, image,
                                     [self] {
                                         if (NewAchievementPopUp* popup = self.Get())
                                             popup->_isLoaded = true;
                                     }),
                   "LoadPicture");
}

// LevelUpPopUp ----------------------------------------------------------------------------------

void LevelUpPopUp::InitMessage(WindowState, const std::vector<std::string>& msg) {
    if (msg.empty()) {
        engine::Log::Warning("opened without a level");
        return;
    }
    // The level is shown as received and is not parsed as a number.
    rewards::ShowPlain(text, rewards::LevelUpText(msg[0]));
}

// YouVipPopUp -----------------------------------------------------------------------------------

void YouVipPopUp::InitMessage(WindowState, const std::vector<std::string>& msg) {
    if (msg.size() < 2) {
        engine::Log::Warning("expected the buyer and his photo, got " + std::to_string(msg.size()) +
                             " texts");
        return;
    }
    // The buyer's whole name is shown here, unlike the chips popup, which cuts the sender's name
    // to its first word.
    rewards::ShowPlain(vipName, "You received a VIP from " + msg[0]);
    DataLoadManager* loader = DataLoadManager::Instance();
    if (loader && photo) StartCoroutine(loader->LoadPhoto(msg[1], photo), "LoadPhoto");
}

// Binds the component and field names to the C++ types and members. The strings are the names a
// layout uses, so renaming a member must leave its string unchanged.
void RegisterRewardComponents() {
    using engine::ui::ComponentRegistry;
    ComponentRegistry::Register<YouVipPopUp>("YouVipPopUp", [](auto& b) {
        b.Field("vipName", &YouVipPopUp::vipName);
        b.Field("photo", &YouVipPopUp::photo);
    });
    ComponentRegistry::Register<NewChipsPopUp>("NewChipsPopUp", [](auto& b) {
        b.Field("photo", &NewChipsPopUp::photo);
        b.Field("nameHolder", &NewChipsPopUp::nameHolder);
        b.Field("name", &NewChipsPopUp::name);
    });
    ComponentRegistry::Register<NewAchievementPopUp>("NewAchievementPopUp", [](auto& b) {
        b.Field("image", &NewAchievementPopUp::image);
        b.Field("chips", &NewAchievementPopUp::chips);
        b.Field("achievement", &NewAchievementPopUp::achievement);
        b.Field("shareButton", &NewAchievementPopUp::shareButton);
        // Registered along with the references, so a layout can choose another size folder than
        // the default "200x200/".
        b.Field("size", &NewAchievementPopUp::size);
    });
    ComponentRegistry::Register<LevelUpPopUp>(
        "LevelUpPopUp", [](auto& b) { b.Field("text", &LevelUpPopUp::text); });
}
