/*
 * Sends an app invite, or offers the social-network sign-in to a player who has not used it.
 */
#include "social/Invites.h"

#include "core/Services.h"
#include "economy/FacebookPost.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "ui/PopupViewManager.h"

namespace social {

void InviteToApp() {
    // A missing entry reads as 0 and so counts as not signed in.
    if (engine::Prefs::Get().GetInt("LoginType", 0) == kSocialNetworkLogin) {
        if (FacebookPost* posts = services::Posts())
            posts->InviteToApp();
        else
            engine::Log::Warning("no social posts: no invite");
        return;
    }
    PopupViewManager* popups = PopupViewManager::Instance();
    if (!popups) return;
    // Closed first, since afterwards the popup on top would be the new one.
    popups->ClosePopup();
    popups->OpenPopup(WindowType::ConnectToFacebookPopup);
}

}  // namespace social
