#include "lobby/PvpRequestButton.h"

#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "net/PlayerHandler.h"
#include "ui/PopupViewManager.h"

namespace lobby {

void PvpRequestButton::OnEnable() {
    if (!component) component = GetComponent<engine::ui::Button>();
    if (component) component->onClick.Add(this, &PvpRequestButton::OnClick);
}

void PvpRequestButton::OnDisable() {
    if (component) component->onClick.Remove(this, &PvpRequestButton::OnClick);
}

void PvpRequestButton::OnClick() {
    PlayerHolder* holder = PlayerHolder::Instance();
    PlayerHandler* players = PlayerHandler::Instance();
    if (!holder || !players || holder->MessageReceiverId() <= 0) {
        engine::Log::Warning("no player to challenge");
        return;
    }
    PopupViewManager* popups = PopupViewManager::Instance();
    std::string photo = receiverPhoto;
    const auto& profile = holder->userProfile;
    if (photo.empty() && profile && profile->info && profile->info->id == holder->MessageReceiverId())
        photo = profile->info->photo;
    if (players->SendChallenge(std::to_string(holder->MessageReceiverId()))) {
        const std::string ownPhoto = holder->userInfo() ? holder->userInfo()->photo : "";
        if (popups) {
            popups->ClosePopup();
            popups->OpenPopup(WindowType::PvPGameRequest_Wait, WindowState::Null,
                              {ownPhoto, photo});
        }
    } else {
        players->ViewPvPDecline(photo);
    }
    if (popups) popups->RemovePopupFromStackFromType(WindowType::ProfileRoot);
}

}  // namespace lobby
