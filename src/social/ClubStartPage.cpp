/*
 * Switches the club start page between its two states and turns the player's taps into popups or a
 * leave request. Start fills the page through ShowInClub, and Leave comes back to ShowInClub once
 * the server has agreed. The club is looked up in the directory at each use, so no pointer to it
 * is held while a request is under way.
 */
#include "social/ClubStartPage.h"

#include "core/holders/DirectoryHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/RichText.h"

namespace {

const Club* OwnClub() {
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    if (!directory || !directory->userData || !directory->userData->club) return nullptr;
    return &*directory->userData->club;
}

}  // namespace

void ClubStartPage::Start() {
    // The popup function stands for the whole set: a server handed in without one is replaced
    // entirely.
    if (!server.popup) server = LiveClubServer();
    ShowInClub(OwnClub() != nullptr);
}

void ClubStartPage::ShowInClub(bool inClub) {
    if (inClubState) inClubState->SetActive(inClub);
    if (withoutClubState) withoutClubState->SetActive(!inClub);
    const Club* club = OwnClub();
    if (!inClub || !club) return;
    if (clubName) clubName->SetWrittenText(club->name);
    if (!clubImage || !server.picture) return;
    if (const std::optional<std::string> address = clubs::EmblemAddress(club->pic))
        server.picture(*address, engine::Ref<engine::GameObject>(clubImage));
}

void ClubStartPage::ShowProClubManager() {
    if (server.popup) server.popup(WindowType::ProClubManager, {});
}

void ClubStartPage::OpenCreateClub() {
    if (server.popup) server.popup(WindowType::ProClubManager_CreateClub, {});
}

void ClubStartPage::OpenFindClub() {
    if (server.popup) server.popup(WindowType::ProClubManager_FindClub, {});
}

void ClubStartPage::Leave() {
    const Club* club = OwnClub();
    if (leaving_ || !club || !server.leave) return;
    leaving_ = true;
    engine::Ref<ClubStartPage> self(this);
    const ClubServer copy = server;
    server.leave(club->id, [self, copy](const std::string& reply) {
        // Cleared before the outcome is looked at, so a failed or refused leave can be tried
        // again.
        if (ClubStartPage* page = self.Get()) page->leaving_ = false;
        switch (clubs::ReadOutcome(reply)) {
            case clubs::Outcome::Failed:
                return;
            case clubs::Outcome::Refused:
                if (copy.popup) copy.popup(WindowType::ViewMessage, {clubs::kLeaveRefused});
                return;
            case clubs::Outcome::Done:
                break;
        }
        if (copy.userClub) copy.userClub([](const std::string&) {});
        // The page does not wait for the re-read above. Passing false makes ShowInClub return
        // before it uses a club the directory may still hold.
        if (ClubStartPage* page = self.Get()) page->ShowInClub(false);
    });
}
