/*
 * Swaps the signed-in player's name wherever it is shown or kept here, and can undo the swap.
 * ShowOwnName collects the labels through NameTexts, saves each old value before overwriting it,
 * then does the same for the player's record and the table entry. Its result is the undo data that
 * RestoreOwnName takes. Labels get the whole name, the two records just the first word.
 */
#include "social/OwnName.h"

#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "table/RoomGameManager.h"
#include "table/UserViewController.h"
#include "ui/screens/StartScreenUserData.h"

namespace social {

namespace {

// The own player's entry in the running game's list of players.
RoomUser* TableEntry(int ownId) {
    PlayerHolder* player = PlayerHolder::Instance();
    if (!player || !player->gameInfo) return nullptr;
    for (RoomUser& user : player->gameInfo->players)
        if (user.id == ownId) return &user;
    return nullptr;
}

// The texts that show the whole own name: the start screen's, the own seats' at the table.
std::vector<engine::ui::Text*> NameTexts(int ownId) {
    std::vector<engine::ui::Text*> texts;
    if (StartScreenUserData* panel = StartScreenUserData::Instance(); panel && panel->userName)
        texts.push_back(panel->userName.Get());
    if (RoomGameManager* table = RoomGameManager::Instance()) {
        for (const PlaceGame& place : table->placesGame) {
            engine::GameObject* root = place.rootObject.Get();
            // A seat whose root is gone or inactive is passed over, so its label is neither
            // renamed nor saved for the undo.
            if (!root || !root->activeSelf()) continue;
            const auto* seat = root->GetComponent<UserViewController>();
            if (seat && seat->userId == ownId && seat->identity.myName)
                texts.push_back(seat->identity.myName.Get());
        }
    }
    return texts;
}

}  // namespace

std::string FirstWord(const std::string& name) {
    // Without a blank, find gives npos and substr keeps the whole name. "Ann Lee" gives "Ann"; a
    // leading blank gives an empty word.
    return name.substr(0, name.find(' '));
}

OwnNameShown ShowOwnName(int ownId, const std::string& name) {
    OwnNameShown before;
    for (engine::ui::Text* text : NameTexts(ownId)) {
        // The old text must be read before the write, or the undo would hold the new name.
        before.texts.emplace_back(text, text->text);
        text->SetWrittenText(name);
    }
    const std::string first = FirstWord(name);
    if (PlayerHolder* player = PlayerHolder::Instance(); player && player->info) {
        before.userName = player->info->userName;
        player->info->userName = first;
    }
    if (RoomUser* entry = TableEntry(ownId)) {
        before.tableEntry = entry->userName;
        entry->userName = first;
    }
    return before;
}

void RestoreOwnName(int ownId, const OwnNameShown& shown) {
    for (const auto& [text, value] : shown.texts)
        if (text) text->SetText(value);
    // An unset optional means there was no record to save, which is not the same as a saved empty
    // name.
    if (PlayerHolder* player = PlayerHolder::Instance(); player && player->info && shown.userName)
        player->info->userName = *shown.userName;
    if (RoomUser* entry = TableEntry(ownId); entry && shown.tableEntry)
        entry->userName = *shown.tableEntry;
}

int OwnPlayerId() {
    if (const PlayerHolder* player = PlayerHolder::Instance(); player && player->info)
        return player->info->id;
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    return directory && directory->user ? directory->user->userId : 0;
}

}  // namespace social
