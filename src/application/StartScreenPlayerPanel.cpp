/*
 * Copies the player's data into the widgets of the StartScreenUserData on the same object. It
 * keeps no state of its own: each fill looks that component up again and does nothing when it is
 * absent, and a label that is not set is skipped. Enabling it only sends the jackpot request; the
 * answer is not handled here.
 */
#include "application/StartScreenPlayerPanel.h"

#include "core/Services.h"
#include "engine/object/GameObject.h"
#include "net/ConnectionManager.h"
#include "ui/DataLoadManager.h"
#include "ui/screens/StartScreenUserData.h"

namespace {

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* shown = label.Get()) shown->SetText(text);
}

}  // namespace

void StartScreenPlayerPanel::OnEnable() {
    if (ConnectionManager* connection = services::Connection()) connection->GetJackpotValue();
}

void StartScreenPlayerPanel::Show(const PlayerData& data) {
    StartScreenUserData* panel = gameObject().GetComponent<StartScreenUserData>();
    if (!panel) return;
    SetText(panel->userName, data.name);
    SetText(panel->levelData, data.level);
    SetText(panel->experience, data.xpText);
    if (engine::ui::Slider* bar = panel->experienceSlider.Get())
        bar->SetValueWithoutNotify(data.xpBar);
    SetText(panel->moneyData, data.money);
    // A negative VIP level counts as none: -1 is passed on as 0, while 3 stays 3.
    panel->UserVipUpdate(data.vip > 0 ? data.vip : 0);
    if (engine::GameObject* social = panel->loginWithFacebook.Get())
        social->SetActive(data.showSocialLogin);
    DataLoadManager* pictures = DataLoadManager::Instance();
    // The download runs on the panel's component, so it ends with the object whose picture it
    // fills. An empty address starts no download and leaves the picture as it was.
    if (pictures && panel->photo && !data.photo.empty())
        panel->StartCoroutine(pictures->LoadPhoto(data.photo, panel->photo), "LoadPhoto");
}

void StartScreenPlayerPanel::SetMoneyText(const std::string& text) {
    if (StartScreenUserData* panel = gameObject().GetComponent<StartScreenUserData>())
        SetText(panel->moneyData, text);
}

void StartScreenPlayerPanel::SetCountry(const std::string& country) {
    if (StartScreenUserData* panel = gameObject().GetComponent<StartScreenUserData>())
        SetText(panel->country, country);
}
