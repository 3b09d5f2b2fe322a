/*
 * Turns a click into a challenge to the message receiver kept in PlayerHolder. The receiver is
 * settled first, then his photo, and the result of SendChallenge then decides between the wait
 * popup and the declined notice.
 */
#include "lobby/PvpRequestButton.h"

#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/ButtonListening.h"
#include "net/PlayerHandler.h"
#include "ui/PopupViewManager.h"

namespace lobby {

void PvpRequestButton::OnEnable() {
    engine::ui::ListenToClicks(engine::ui::OwnButton(*this, component), this,
                               &PvpRequestButton::OnClick, true);
}

void PvpRequestButton::OnDisable() {
    engine::ui::ListenToClicks(component.Get(), this, &PvpRequestButton::OnClick, false);
}

void PvpRequestButton::OnClick() {
    PlayerHolder* holder = PlayerHolder::Instance();
    PlayerHandler* players = PlayerHandler::Instance();
    // On the profile window the challenge goes to the player whose profile it shows.
    if (holder && holder->userProfile && holder->userProfile->info) holder->ChangeMessageReceiver();
    // An id of zero or below counts as no receiver. The click then ends here and the popups stay
    // as they are.
    if (!holder || !players || holder->MessageReceiverId() <= 0) {
        engine::Log::Warning("no player to challenge");
        return;
    }
    PopupViewManager* popups = PopupViewManager::Instance();
    std::string photo = receiverPhoto;
    const auto& profile = holder->userProfile;
    // The viewed profile lends its photo only when its id is the receiver's, so that a different
    // player's picture is not taken for his.
    if (photo.empty() && profile && profile->info &&
        profile->info->id == holder->MessageReceiverId())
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
