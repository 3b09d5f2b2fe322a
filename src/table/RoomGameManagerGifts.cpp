// Gifts on seats: a gift's picture flies from the sender's seat to the receiver's and stays on
// the receiver's seat; a gift brought along by a player who sits down is placed at once.

#include <algorithm>

#include "core/holders/PlayerHolder.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Tween.h"
#include "table/RoomGameManager.h"
#include "table/UserViewController.h"
#include "ui/DataLoadManager.h"
#include "ui/GiftPictures.h"

using engine::Log;

// Passes the stored base path and the picture name to the gifts helper. An empty result means no
// address could be made, and MoveGift and ShowInboxGifts then put no picture up for that gift.
std::optional<std::string> RoomGameManager::GiftPictureUrl(const std::string& pic) const {
    return gifts::PictureUrl(giftUrlPath, pic);
}

// Walks the slots in order and stops at the first match, hidden seats included. A free seat
// carries userId 0, so a lookup of 0 would find one; MoveGift therefore deals with senders of 0 or
// less before it asks for their position.
UserViewController* RoomGameManager::FirstSeatOf(int userId) const {
    for (std::size_t slot = 0; slot < placesGame.size(); ++slot) {
        UserViewController* view = ViewOfSlot(static_cast<int>(slot));
        if (view && view->userId == userId) return view;
    }
    return nullptr;
}

// Tries three places in turn: the gift place of the player's own seat, the dealer's gift place,
// and last the table's position shifted by kGiftFallback. So a sender who has no seat still gets a
// starting point, and callers need no failure case.
engine::ui::Vec2 RoomGameManager::GetPosition(int id) const {
    const auto giftPlaceOf = [](const UserViewController& view) -> std::optional<engine::ui::Vec2> {
        const engine::ui::RectTransform* rect =
            view.identity.giftPlace ? engine::ui::RectOf(*view.identity.giftPlace) : nullptr;
        if (!rect) return std::nullopt;
        return rect->Position();
    };
    if (const UserViewController* view = FirstSeatOf(id))
        if (auto at = giftPlaceOf(*view)) return *at;
    const PlayerHolder* holder = context().Holder();
    if (holder && holder->gameInfo) {
        for (const RoomUser& player : holder->gameInfo->players) {
            if (!player.state || player.state->position != "dealer") continue;
            if (const UserViewController* view = FirstSeatOf(player.id))
                if (auto at = giftPlaceOf(*view)) return *at;
            // The search ends at the first player marked as dealer, even if that seat has no gift
            // place; the table's position is used then.
            break;
        }
    }
    const engine::ui::RectTransform* table = engine::ui::RectOf(gameObject());
    const engine::ui::Vec2 centre = table ? table->Position() : engine::ui::Vec2{};
    return {centre.x + kGiftFallback.x, centre.y + kGiftFallback.y};
}

// The receiver must be in the game's player list, while the sender need not be. A gift with a
// sender runs through picture loading, ShowGift, Move and SetupUserGift; one without a sender goes
// straight to the seat.
void RoomGameManager::MoveGift(int senderId, int receiverId, const std::string& pic) {
    const PlayerHolder* holder = context().Holder();
    const bool listed =
        holder && holder->gameInfo &&
        std::any_of(holder->gameInfo->players.begin(), holder->gameInfo->players.end(),
                    [&](const RoomUser& player) { return player.id == receiverId; });
    if (!listed) {
        Log::Info(std::to_string(receiverId) +
                  " is not at the table: no gift shown");
        return;
    }
    const std::optional<std::string> url = GiftPictureUrl(pic);
    if (!url || !giftTemplate) return;
    engine::GameObject* made = engine::ui::Clone(*giftTemplate, giftTemplate->parent());
    if (!made) return;
    DataLoadManager* loader = context().Loader();

    if (senderId <= 0) {
        UserViewController* seat = FirstSeatOf(receiverId);
        // The copy already exists at this point, so giving up has to destroy it or it would be
        // left over in the scene.
        if (!seat || !seat->identity.giftPlace) {
            world().Destroy(*made);
            return;
        }
        if (auto* rect = engine::ui::RectOf(*made)) rect->SetPosition(GetPosition(receiverId));
        made->SetActive(true);
        seat->AddGiftObj(*made);
        if (loader) StartCoroutine(loader->LoadPhoto(*url, made), kGiftLoadTask);
        return;
    }

    // Each gift keeps its own ends, so that gifts loading or flying at once each reach their
    // own receiver.
    const engine::ui::Vec2 start = GetPosition(senderId);
    // Both ends are fixed before the picture loads. The receiver's seat is looked up again on
    // landing, so a player who left meanwhile gets nothing.
    const engine::ui::Vec2 end = GetPosition(receiverId);
    // Listed before loading starts, so that StopGiftMove can destroy a gift that is still waiting
    // for its picture.
    giftsInFlight.emplace_back(made);
    if (!loader) {
        ShowGift(receiverId, made, start, end);
        return;
    }
    StartCoroutine(
        loader->LoadPhoto(*url, made,
                          [self = engine::Ref<RoomGameManager>(this),
                           gift = engine::Ref<engine::GameObject>(made), receiverId, start, end] {
                              // Loading may end after the table or the gift is gone, hence the
                              // references that are tested here and in ShowGift instead of plain
                              // pointers.
                              if (RoomGameManager* manager = self.Get())
                                  manager->ShowGift(receiverId, gift, start, end);
                          }),
        kGiftLoadTask);
}

void RoomGameManager::ShowGift(int receiverId, engine::Ref<engine::GameObject> newGift,
                               engine::ui::Vec2 start, engine::ui::Vec2 end) {
    engine::GameObject* gift = newGift.Get();
    if (!gift) return;
    // Placed at the start before it is made visible, otherwise it could show for a moment where
    // the template sits.
    if (auto* rect = engine::ui::RectOf(*gift)) rect->SetPosition(start);
    gift->SetActive(true);
    StartCoroutine(Move(receiverId, newGift, end), kGiftMoveTask);
}

// The arguments are taken by value because the coroutine goes on after its caller has returned.
engine::Task RoomGameManager::Move(int receiverId, engine::Ref<engine::GameObject> newGift,
                                   engine::ui::Vec2 end) {
    if (engine::GameObject* gift = newGift.Get())
        engine::ui::Tween::MoveTo(*gift, end, kGiftFlightSeconds);
    co_await engine::WaitSeconds(kGiftLandingSeconds);
    // Fetched again, since the gift may have been destroyed during the wait.
    engine::GameObject* gift = newGift.Get();
    if (!gift) co_return;
    // The wait is timed apart from the tween, so the tween is stopped first and cannot move the
    // gift off the exact end set next.
    engine::ui::Tween::Stop(*gift);
    if (auto* rect = engine::ui::RectOf(*gift)) rect->SetPosition(end);
    SetupUserGift(receiverId, *gift);
}

void RoomGameManager::SetupUserGift(int receiverId, engine::GameObject& newGift) {
    // Removes the landed gift and any dead entries, so a later StopGiftMove does not destroy a
    // gift that now lies on a seat.
    std::erase_if(giftsInFlight, [&](const engine::Ref<engine::GameObject>& flying) {
        return !flying || flying.Get() == &newGift;
    });
    UserViewController* seat = FirstSeatOf(receiverId);
    if (!seat || !seat->identity.giftPlace) {
        world().Destroy(newGift);
        return;
    }
    seat->AddGiftObj(newGift);
}

void RoomGameManager::StopGiftMove() {
    StopCoroutine(kGiftMoveTask);
    // A stopped gift would hang over the table where its flight stopped; one still loading its
    // picture finds itself gone and does not fly.
    for (engine::Ref<engine::GameObject>& flying : giftsInFlight)
        if (engine::GameObject* gift = flying.Get()) world().Destroy(*gift);
    giftsInFlight.clear();
}
