// The cards on the table: community cards, the deal of the hole cards, the end of a betting
// round and the reset after a hand.

#include "table/RoomGameManager.h"
#include "table/RoomHelper.h"

engine::ui::SpritePtr RoomGameManager::GetCardSprite(const std::string& card) const {
    const engine::GameObject* face = GetCard(card);
    const auto* renderer = face ? face->GetComponent<engine::ui::SpriteRenderer>() : nullptr;
    return renderer ? renderer->sprite : nullptr;
}

void RoomGameManager::SetCommunityCard(const engine::GameObject* face) {
    if (!face) return;
    for (const auto& slot : communityCards) {
        engine::GameObject* card = slot.Get();
        if (!card || card->activeSelf()) continue;
        card->SetActive(true);
        RoomHelper::ChangeCard(card, face);
        return;
    }
}
