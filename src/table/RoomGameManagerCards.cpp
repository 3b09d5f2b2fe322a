// The cards on the table: community cards, the deal of the hole cards, the end of a betting
// round and the reset after a hand.

#include "core/holders/PlayerHolder.h"
#include "engine/ui/RectTransform.h"
#include "table/RoomGameManager.h"
#include "table/RoomHelper.h"
#include "table/UserViewController.h"

// A face object without a sprite renderer gives no picture either, so callers must cope with null
// even for a valid card text.
engine::ui::SpritePtr RoomGameManager::GetCardSprite(const std::string& card) const {
    const engine::GameObject* face = GetCard(card);
    const auto* renderer = face ? face->GetComponent<engine::ui::SpriteRenderer>() : nullptr;
    return renderer ? renderer->sprite : nullptr;
}

void RoomGameManager::SetCommunityCard(const engine::GameObject* face) {
    if (!face) return;
    for (const auto& slot : communityCards) {
        engine::GameObject* card = slot.Get();
        // The active flag is the only record of which slots are taken: showing a card claims its
        // slot, and AllCardToDefaults frees it by switching it off.
        if (!card || card->activeSelf()) continue;
        card->SetActive(true);
        RoomHelper::ChangeCard(card, face);
        return;
    }
}

void RoomGameManager::CardsDeal() {
    shapeMoney = Decimal(0);
    landedMoney = Decimal(0);
    // A folded bet still in the air from the last hand carries the old revision, so LandInPot does
    // not add it to the new hand's pot.
    ++potRevision;
    // The sequence is emptied after a deal, so a second call deals nothing until a seat is added
    // again; the pot counters above are reset even then.
    if (userSequence.empty()) return;
    const int n = HoleCardCount();
    int k = 0;
    for (int slot = 0; slot < static_cast<int>(placesGame.size()); ++slot) {
        UserViewController* view = ViewOfSlot(slot);
        if (!view || !view->gameObject().activeInHierarchy() || !CheckPlayerInGame(view->userId))
            continue;
        // The size check makes the indexing below valid. StartMoveCards makes the same check and
        // flies no backs for a seat that has too few.
        if (static_cast<int>(view->cards.movingCards.size()) >= n && cardDeck) {
            for (int i = 0; i < n; ++i)
                if (auto* back = view->cards.movingCards[static_cast<std::size_t>(i)].Get())
                    if (auto* rect = engine::ui::RectOf(*back))
                        rect->SetPosition(cardDeck->Position());
        }
        view->SetCards(true, n);
        // The delay grows with k, which counts dealt seats only, so empty slots leave no gap. With
        // 2 hole cards the seats start at 0.30, 0.45, 0.60 s; with 4, at 0.6, 0.9, 1.2 s.
        StartCoroutine(MoveCards(view, static_cast<float>(n) * 0.075f * static_cast<float>(k + 2)),
                       "MoveCards");
        ++k;
    }
    userSequence.clear();
}

engine::Task RoomGameManager::MoveCards(engine::Ref<UserViewController> view, float delay) {
    co_await engine::WaitSeconds(delay);
    // The seat may have been destroyed or emptied during the wait; both cases end up as id 0 and
    // stop the deal for it.
    const int userId = view ? view->userId : 0;
    if (!movedCards || !InRoom() || !view || userId == 0) co_return;
    view->SetCards(true, HoleCardCount());
    if (view == playerController) {
        // The own cards come face up from the player channel.
        view->SetCards(false, 2);
    } else {
        StartCoroutine(StartMoveCards(view), "StartMoveCards");
    }
}

engine::Task RoomGameManager::StartMoveCards(engine::Ref<UserViewController> view) {
    const int n = HoleCardCount();
    if (!view || static_cast<int>(view->cards.movingCards.size()) < n) {
        co_await engine::WaitSeconds(0.1);
        co_return;
    }
    // Taken before the first wait, so that each pass can tell whether the seat still belongs to
    // the same player.
    const int userId = view->userId;
    for (int i = 0; i < n; ++i) {
        // The seat may have been emptied or taken by another player meanwhile.
        if (!view || view->userId != userId) co_return;
        engine::GameObject* back = view->cards.movingCards[static_cast<std::size_t>(i)].Get();
        engine::ui::RectTransform* place =
            static_cast<std::size_t>(i) < view->cards.cardPositions.size()
                ? view->cards.cardPositions[static_cast<std::size_t>(i)].Get()
                : nullptr;
        // A card without a back or a target place is skipped, but its 0.15 s pause still runs and
        // the rhythm stays even.
        if (back && place && cardDeck) {
            back->SetActive(true);
            StartCoroutine(RoomHelper::MoveCard(0.01f, cardDeck, place, back, true), "MoveCard");
        }
        co_await engine::WaitSeconds(0.15);
    }
    co_await engine::WaitSeconds(0.1);
}

// Stakes still flying to their bet spots must land first. Then the bets leave the seats, the pot
// takes the server's amount, and the new cards are laid.
engine::Task RoomGameManager::Flop(std::vector<std::string> cards, Decimal bankAmount) {
    while (!moveToShapeList.empty()) co_await engine::EndOfFrame();
    for (int slot = 0; slot < static_cast<int>(placesGame.size()); ++slot) {
        UserViewController* view = ViewOfSlot(slot);
        // Passing false keeps LandInPot from adding the bet on landing: bankAmount already counts
        // it. Seats without a bet return early.
        if (view && view->gameObject().activeInHierarchy()) MoveFromUserToBank(view->userId, false);
    }
    // A zero amount leaves the pot display as it was.
    if (!bankAmount.IsZero()) {
        SetShapeData(bankAmount);
        // SetShape returns early when the pot display is already open, so the chip holder is
        // switched on here as well.
        if (bankChips) bankChips->SetActive(true);
    }
    if (cards.empty()) co_return;
    // The cards already on the table are left where they are.
    std::size_t laid = 0;
    // Each active slot adds 1, so after a three-card flop laid is 3.
    for (const auto& slot : communityCards) laid += slot && slot->activeSelf();
    const std::size_t first = TableState::FirstNewCard(cards.size(), laid);
    // Cards must be laid in list order, because SetCommunityCard takes the first free slot. A text
    // that names no card uses up no slot.
    for (std::size_t i = first; i < cards.size(); ++i) SetCommunityCard(GetCard(cards[i]));
    context().Play(AudioClipName::Card);
}

void RoomGameManager::AllCardToDefaults() {
    for (const auto& slot : communityCards) {
        if (engine::GameObject* card = slot.Get()) {
            RoomHelper::CardToDefault(card, defaultCard.Get());
            card->SetActive(false);
        }
    }
    const PlayerHolder* holder = context().Holder();
    const std::string variant = RoomPokerType();
    const bool texas = variant == "texas";
    const bool omaha = variant == "omaha";
    const bool onePlayer = holder && holder->gameInfo && holder->gameInfo->players.size() == 1;
    for (int slot = 0; slot < static_cast<int>(placesGame.size()); ++slot) {
        UserViewController* view = ViewOfSlot(slot);
        if (!view) continue;
        // The own faces stay visible after the hand, though reset to the card back, unless only
        // one player is left at the table.
        const bool hideFaces = view != playerController.Get() || onePlayer;
        if (texas) {
            for (const auto& face : view->cards.texasCards)
                RoomHelper::CardToDefault(face.Get(), defaultCard.Get());
            if (hideFaces) view->EnableTexasCards(false, -1);
        } else if (omaha) {
            for (const auto& face : view->cards.omahaCards)
                RoomHelper::CardToDefault(face.Get(), defaultCard.Get());
            if (hideFaces) view->EnableOmahaCards(false, -1);
        }
        view->SetCards(false, 2);
    }
    // This sets the pot text to 0 but leaves shapeMoney at its last amount; CardsDeal clears that.
    SetShape(false);
}

// ---- the own hole cards, for the player channel -------------------------------------------------

int RoomGameManager::TexasCardSlots() const {
    return playerController ? static_cast<int>(playerController->cards.texasCards.size()) : 0;
}

int RoomGameManager::OmahaCardSlots() const {
    return playerController ? static_cast<int>(playerController->cards.omahaCards.size()) : 0;
}

void RoomGameManager::HideDealtCards() {
    if (playerController) playerController->SetCards(false, 2);
}

// A slot outside the seat's list is ignored, as is any call while the player is not seated.
void RoomGameManager::ShowTexasCard(int slot, const std::string& card) {
    UserViewController* own = playerController.Get();
    if (!own || slot < 0 || slot >= static_cast<int>(own->cards.texasCards.size())) return;
    own->EnableTexasCards(true, slot);
    RoomHelper::ChangeCard(own->cards.texasCards[static_cast<std::size_t>(slot)].Get(),
                           GetCard(card));
}

// The room's poker type is not checked here: the caller chooses between this and ShowTexasCard.
void RoomGameManager::ShowOmahaCard(int slot, const std::string& card) {
    UserViewController* own = playerController.Get();
    if (!own || slot < 0 || slot >= static_cast<int>(own->cards.omahaCards.size())) return;
    own->EnableOmahaCards(true, slot);
    RoomHelper::ChangeCard(own->cards.omahaCards[static_cast<std::size_t>(slot)].Get(),
                           GetCard(card));
}
