#pragma once

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/IPopUpMsg.h"

// The jackpot popup: the winner's name, the winning hand with its cards, the amount and his
// photo. Its texts: [name, hand name, amount, photo address, the hand's cards...].
class JackpotWinner : public engine::Component, public IPopUpMsg {
  public:
    std::vector<engine::Ref<engine::ui::Image>> cards;  // layout-set: one per combination card
    engine::Ref<engine::ui::Text> playerName;           // layout-set
    engine::Ref<engine::ui::Text> combination;          // layout-set
    engine::Ref<engine::ui::Text> chips;                // layout-set
    engine::Ref<engine::GameObject> photo;              // layout-set
    std::vector<std::string> msg;
    bool isLoaded = false;

    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
    // Shows cards[i] with the face of the card named by cardsName[i + 4], for the cards that
    // both the texts and the layout have; a text that names no card leaves its image as it is.
    void SetCombinationCards(const std::vector<std::string>& cardsName);
    // Photo callback.
    void SetVisible() { isLoaded = true; }

  protected:
    void OnEnable() override;

  private:
    void LoadPhoto();
};
