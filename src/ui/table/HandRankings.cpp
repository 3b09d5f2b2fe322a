/*
 * Fills a combinations page from two shared objects, the player's profile and the game
 * configuration, and ties a close button to the popup manager. Showing the page runs Fill, which
 * takes a code from each row's count label and looks it up with GetData and GetXpData. The results
 * are not kept, so a change in the stats shows only after the next Fill.
 */
#include "ui/table/HandRankings.h"

#include "core/config/ConfigurationData.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/ButtonListening.h"
#include "ui/PopupViewManager.h"

void CloseHandRankingsButton::OnEnable() {
    engine::ui::ListenToClicks(component.Get(), this, &CloseHandRankingsButton::OnClick, true);
}

void CloseHandRankingsButton::OnDisable() {
    engine::ui::ListenToClicks(component.Get(), this, &CloseHandRankingsButton::OnClick, false);
}

void CloseHandRankingsButton::OnClick() {
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->OpenHandRankings();
}

std::string CombinationPage::GetData(const std::string& code) const {
    const PlayerHolder* player = PlayerHolder::Instance();
    if (!player || !player->userProfile || !player->userProfile->stats) return "0";
    // The first entry with the code wins; a code the player has no entry for falls through to "0".
    for (const auto& combo : player->userProfile->stats->combo)
        if (combo.code == code) return std::to_string(combo.count);
    return "0";
}

std::string CombinationPage::GetXpData(const std::string& code) const {
    const ConfigurationData* data = ConfigurationData::Instance();
    if (!data || !data->pokerConfiguration || !data->pokerConfiguration->xp) return "0";
    for (const auto& entry : data->pokerConfiguration->xp->dataList)
        if (entry.code == code) return entry.xp.value_or("0");
    return "0";
}

void CombinationPage::Fill() {
    if (combinationList.empty()) {
        engine::Log::Error("Combination List is Empty!");
        return;
    }
    for (const auto& row : combinationList) {
        CombinationPageData* data = row.Get();
        engine::ui::Text* count = data ? data->countView.Get() : nullptr;
        if (!count) continue;
        // The code sits on the count label's own object, not on the row. A row without a label or
        // code is skipped and keeps its text.
        const auto* code = count->gameObject().GetComponent<CombinationInit>();
        if (!code) continue;
        // With "FH" counted 3 times the label reads "Won: 3".
        count->SetText("Won: " + GetData(code->init));
        if (engine::ui::Text* bonus = data->bonus.Get())
            bonus->SetText("(+" + GetXpData(code->init) + "XP.)");
    }
}
