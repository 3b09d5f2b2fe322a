/*
 * Fills the labels of a profile panel once, in Start, from the player data that PlayerHolder holds
 * at that moment. Start reads the profile, turns dates, money and levels into text through
 * ShortDate, the formatter and social::ProgressOf, and writes them through Fill and
 * FillPlayerText, which skip an absent label. Statistics, level table and photo loader may each be
 * missing without stopping the rest, but without the profile and its info no label is written.
 */
#include "social/ProfilePanel.h"

#include <algorithm>
#include <chrono>

#include "core/Helper.h"
#include "core/Services.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "social/LevelProgress.h"
#include "ui/DataLoadManager.h"

namespace VelmoraPoker {

namespace {

// Hands out a reference, so the empty fallback is a static that outlives the call. Otherwise the
// reference points into the live configuration and lasts only as long as that does.
const std::vector<config::Levels::Level>& ConfiguredLevels() {
    static const std::vector<config::Levels::Level> none;
    const ConfigurationData* data = ConfigurationData::Instance();
    if (!data || !data->pokerConfiguration || !data->pokerConfiguration->levels) return none;
    return data->pokerConfiguration->levels->levels;
}

void Fill(engine::ui::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void FillPlayerText(engine::ui::Text* text, const std::string& value) {
    if (text) text->SetWrittenText(value);
}

}  // namespace

void Profile::InitMessage(WindowState, const std::vector<std::string>&) {}

std::string Profile::ShortDate(long long seconds) {
    using namespace std::chrono;
    // Rounding down, not toward zero, keeps moments before 1970 on their own day: -1 gives
    // 12/31/1969, and 86400 gives 1/2/1970. Month and day carry no leading zero.
    const year_month_day day{floor<days>(sys_seconds{std::chrono::seconds{seconds}})};
    return std::to_string(static_cast<unsigned>(day.month())) + "/" +
           std::to_string(static_cast<unsigned>(day.day())) + "/" +
           std::to_string(static_cast<int>(day.year()));
}

void Profile::Start() {
    if (achievementButton) achievementButton->onClick.Add(this, &Profile::OnAchievementButtonClick);
    if (giftsButton) giftsButton->onClick.Add(this, &Profile::OnGiftsButtonClick);
    if (combinationsButton)
        combinationsButton->onClick.Add(this, &Profile::OnCombinationsButtonClick);

    const PlayerHolder* player = PlayerHolder::Instance();
    if (!player || !player->userProfile || !player->userProfile->info) {
        engine::Log::Warning("the profile panel has no profile to show");
        return;
    }
    const UserProfile& profile = *player->userProfile;
    const CurrentUserInfo& info = *profile.info;
    const Helper& formatter = services::FormatterOrPlain();
    FillPlayerText(playerName.Get(), info.name);
    Fill(playerSince.Get(), ShortDate(info.createTime));
    // Without statistics there is no best gain to tell: it shows as none.
    const bool stats = profile.stats && profile.stats->common;
    Fill(maxGain.Get(),
         stats ? formatter.ConvertMoney(profile.stats->common->max_gain, 0, false) : "0");
    Fill(maxChips.Get(), formatter.ConvertMoney(player->Balance(), 0, false));
    const auto& levels = ConfiguredLevels();
    FillPlayerText(level.Get(), social::ProgressOf(info.level, info.experience, levels).caption);
    FillPlayerText(buddies.Get(), info.buddies);
    FillPlayerText(country.Get(), info.country);
    if (exp) {
        // A count of 0 is kept away from std::clamp below, whose behaviour is undefined when the
        // low bound 1 lies above the high bound.
        const int count = static_cast<int>(levels.size());
        std::string text = formatter.ConvertMoney(Decimal(info.experience), 0, false);
        // A level outside the table counts as its nearest end.
        const int shown = count == 0 ? 0 : std::clamp(info.level, 1, count);
        // The index is the level itself, which picks the entry after it: with 10 levels, level 3
        // reads index 3, the fourth entry. The last level has no entry after it, so the experience
        // stands alone, as it does when that entry's xp is not positive.
        if (shown >= 1 && shown < count && levels[static_cast<std::size_t>(shown)].xp > 0)
            text += "/" + formatter.ConvertMoney(
                              Decimal(levels[static_cast<std::size_t>(shown)].xp), 0, false);
        exp->SetText(text);
    }
    if (DataLoadManager* loader = DataLoadManager::Instance(); loader && photo)
        StartCoroutine(loader->LoadPhoto(info.photo, photo), "LoadPhoto");
}

}  // namespace VelmoraPoker
