/*
 * Fills the player's frame once, at start, with the name, balance and photo from the player
 * holder; later changes to that data are not followed here.
 */
#include "ui/screens/InitPlayerFrame.h"

#include "core/Helper.h"
#include "core/Services.h"
#include "core/holders/PlayerHolder.h"
#include "ui/DataLoadManager.h"

void InitPlayerFrame::Start() {
    const PlayerHolder* holder = PlayerHolder::Instance();
    if (!holder || !holder->info) return;
    const UserInfo& player = *holder->info;
    if (engine::ui::Text* name = my_name.Get()) name->SetText(player.userName);
    // The formatter may be absent; then the balance keeps the layout's text while name and photo
    // are still handled.
    const ::Helper* helper = services::Formatter();
    if (engine::ui::Text* money = balance.Get(); money && helper)
        money->SetText(helper->ConvertMoney(player.balance.ToString(), 9, false));
    DataLoadManager* pictures = DataLoadManager::Instance();
    if (pictures && photo) StartCoroutine(pictures->LoadPhoto(player.photo, photo), "LoadPhoto");
}
