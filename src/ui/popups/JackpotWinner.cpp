/*
 * Fills the jackpot popup from a list of texts: four fixed ones, then one per card. InitMessage
 * keeps the list, writes the labels, starts the photo download and turns up the cards. OnEnable
 * starts the download again from the kept list while no photo has been reported as loaded.
 */
#include "ui/popups/JackpotWinner.h"

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "ui/DataLoadManager.h"
#include "ui/TableInterfaces.h"

namespace {

constexpr std::size_t kFirstCard = 4;

void ShowPlain(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (engine::ui::Text* element = label.Get()) {
        // With rich text off, markup in a player's name appears as typed characters.
        element->richText = false;
        element->SetText(std::move(text));
    }
}

}  // namespace

void JackpotWinner::InitMessage(WindowState, const std::vector<std::string>& texts) {
    msg = texts;
    if (msg.size() < kFirstCard) {
        engine::Log::Error("expected at least 4 texts, got " +
                           std::to_string(msg.size()));
        // Padding with empty texts lets msg[0] to msg[3] be read below.
        msg.resize(kFirstCard);
    }
    ShowPlain(playerName, msg[0]);
    ShowPlain(combination, msg[1]);
    ShowPlain(chips, msg[2] + " Chips");
    LoadPhoto();
    SetCombinationCards(msg);
}

void JackpotWinner::SetCombinationCards(const std::vector<std::string>& cardsName) {
    const CardFaces* faces = world().FindObjectOfType<CardFaces>();
    // Nine texts give i from 0 to 4, reading texts 4 to 8. Adding to i avoids the unsigned wrap
    // that subtracting from a short list's size would cause.
    for (std::size_t i = 0; i + kFirstCard < cardsName.size(); ++i) {
        if (i >= cards.size()) {
            engine::Log::Warning(std::to_string(cardsName.size() - kFirstCard) + " cards for " +
                                 std::to_string(cards.size()) + " card images");
            return;
        }
        engine::ui::Image* card = cards[i].Get();
        if (!card) continue;
        card->gameObject().SetActive(true);
        engine::ui::SpritePtr face = faces ? faces->CardFace(cardsName[i + kFirstCard]) : nullptr;
        if (face) card->SetSprite(std::move(face));
    }
}

void JackpotWinner::OnEnable() {
    if (!isLoaded && !msg.empty()) LoadPhoto();
}

void JackpotWinner::LoadPhoto() {
    DataLoadManager* loader = DataLoadManager::Instance();
    if (!loader || !photo || msg.size() < kFirstCard) return;
    // A download still running is replaced, so two do not fill the same photo.
    StopCoroutine("LoadPhoto");
    const engine::Ref<JackpotWinner> self(this);
    StartCoroutine(loader->LoadPhoto(msg[3], photo,
                                     [self] {
                                         if (JackpotWinner* popup = self.Get()) popup->SetVisible();
                                     }),
                   "LoadPhoto");
}
