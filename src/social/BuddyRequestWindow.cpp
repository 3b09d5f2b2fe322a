/*
 * Fills the buddy-request popup from a list of texts and sends the player's answer. InitMessage
 * keeps the list, because the picture loads may have to wait: LoadPictures does nothing while the
 * popup is inactive, and OnEnable calls it again from the kept copy.
 */
#include "social/BuddyRequestWindow.h"

#include "core/Services.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/RichText.h"
#include "net/ConnectionManager.h"
#include "ui/DataLoadManager.h"
#include "ui/PopupViewManager.h"

namespace {

constexpr const char* kSenderPhotoTask = "LoadSenderPhoto";
constexpr const char* kPlayerPhotoTask = "LoadPlayerPhoto";

void DropRequestAndClose(const std::string& senderId) {
    // The popup is closed last: senderId refers to the window's own member, which is not read
    // after that.
    if (DirectoryHolder* directory = DirectoryHolder::Instance())
        directory->RemoveBuddyRequest(senderId);
    if (PopupViewManager* popups = PopupViewManager::Instance()) popups->ClosePopup();
}

}  // namespace

void BuddyRequestWindow::InitMessage(WindowState state, const std::vector<std::string>& msg) {
    BuddyRequestPopUp::InitMessage(state, msg);
    msg_ = msg;
    const PlayerHolder* player = PlayerHolder::Instance();
    if (playerName && player && player->userInfo())
        playerName->SetWrittenText(player->userInfo()->userName);
    // Index 4 needs at least five texts; with a shorter list the label keeps its text.
    if (senderName && msg.size() > 4) senderName->SetWrittenText(msg[4]);
    LoadPictures();
}

void BuddyRequestWindow::OnEnable() {
    // The list is empty until InitMessage has run, so an earlier enable loads nothing.
    if (!isLoaded_ && !msg_.empty()) LoadPictures();
}

void BuddyRequestWindow::LoadPictures() {
    // Started again by OnEnable when the popup is shown.
    if (!gameObject().activeInHierarchy() || msg_.size() < 2) return;
    DataLoadManager* pictures = DataLoadManager::Instance();
    if (!pictures) return;
    // Shared by both loads, so the first picture to arrive already sets isLoaded_.
    auto loaded = [self = engine::Ref<BuddyRequestWindow>(this)] {
        if (BuddyRequestWindow* window = self.Get()) window->Loaded();
    };
    // Both are stopped before either starts, so a load for an earlier message cannot put its
    // picture in later.
    StopCoroutine(kSenderPhotoTask);
    StopCoroutine(kPlayerPhotoTask);
    if (senderPhoto)
        StartCoroutine(pictures->LoadPhoto(msg_[0], senderPhoto, loaded), kSenderPhotoTask);
    if (playerPhoto)
        StartCoroutine(pictures->LoadPhoto(msg_[1], playerPhoto, loaded), kPlayerPhotoTask);
}

void BuddyRequestWindow::AcceptButtonClick() {
    if (ConnectionManager* connection = services::Connection())
        connection->SendBuddyAccepted(senderId);
    // Runs even without a connection; the answer is then not sent, but the request is still
    // dropped.
    DropRequestAndClose(senderId);
}

void BuddyRequestWindow::DeclineButtonClick() {
    if (ConnectionManager* connection = services::Connection())
        connection->SendBuddyRefuse(senderId);
    DropRequestAndClose(senderId);
}
