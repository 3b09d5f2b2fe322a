// Chip stacks, the pot, and the chips in flight between seats, bet spots and the pot.

#include <optional>

#include "core/EventManager.h"
#include "core/Helper.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/ui/Tween.h"
#include "table/RoomGameManager.h"
#include "table/UserViewController.h"

namespace {

std::string PotText(const TableContext& context, const Decimal& money) {
    const Helper* helper = context.Formatter();
    if (!helper) return money.ToString();
    return helper->ConvertMoney(money.ToString(), MoneyDisplayMode::MODE_FLOAT, 2);
}

void DestroyCarriers(engine::World& world, RoomGameManager::FlightList& list) {
    for (auto& [key, carrier] : list)
        if (engine::GameObject* object = carrier.Get()) world.Destroy(*object);
    list.clear();
}

// Where a flight starts or lands: the position of a part of the table. A layout that leaves the
// part out, or gives it no rectangle, has nowhere to fly to: none, with a log line naming the
// operation, the part and the seat's player.
std::optional<engine::ui::Vec2> FlightPoint(const engine::GameObject* part, const char* method,
                                            const char* partName, int userId) {
    if (const engine::ui::RectTransform* rect = part ? engine::ui::RectOf(*part) : nullptr)
        return rect->Position();
    std::string line = method;
    line += ": no chips flight for ";
    line += std::to_string(userId);
    line += ": the seat's ";
    line += partName;
    line += part ? " has no rectangle" : " is missing";
    engine::Log::Warning(line);
    return std::nullopt;
}

}  // namespace

void RoomGameManager::ViewChips(engine::GameObject& target, const Decimal& count) {
    std::vector<engine::GameObject*> list{&target};
    GetChips(count, list, &RoomGameManager::FinalizeCalculateChips);
}

void RoomGameManager::GetChips(
    const Decimal& count, std::vector<engine::GameObject*>& list,
    const std::function<void(std::vector<engine::GameObject*>&)>& completion) {
    if (Chips.empty()) return;
    for (int denomination : ChipStack::Split(chipsMask, count)) {
        engine::GameObject& chip = world().CreateObject("Chip", list.front());
        auto& rect = chip.AddComponent<engine::ui::RectTransform>();
        rect.sizeDelta = chipSize;
        auto& image = chip.AddComponent<engine::ui::Image>();
        image.raycastTarget = false;
        image.SetSprite(Chips[static_cast<std::size_t>(denomination) % Chips.size()]);
        list.push_back(&chip);
    }
    completion(list);
}

void RoomGameManager::FinalizeCalculateChips(std::vector<engine::GameObject*>& list) {
    if (list.size() < 2) return;
    engine::GameObject* holder = list.front();
    for (std::size_t i = 1; i < list.size(); ++i) {
        list[i]->SetParent(holder);
        if (auto* rect = engine::ui::RectOf(*list[i]))
            rect->SetLocalPosition({0, 5.0f * static_cast<float>(i)});
    }
}

void RoomGameManager::SetShape(bool open) {
    if (!shape) return;
    if (!open) SetShapeData(Decimal(0));
    if (shape->activeSelf() == open) return;
    shape->SetActive(open);
    if (bankChips) bankChips->SetActive(open);
}

void RoomGameManager::SetShapeData(const Decimal& money) {
    if (!shapeData) return;
    if (money <= Decimal(0)) {
        static const std::string kZero = "0";
        shapeData->text = kZero;
        return;
    }
    SetShape(true);
    shapeMoney = money;
    landedMoney = Decimal(0);
    ++potRevision;
    shapeData->text = PotText(context(), money);
    DrawPotChips(money);
}

void RoomGameManager::AddShapeData(const Decimal& money) {
    if (!shapeData || money <= Decimal(0)) return;
    SetShape(true);
    // The landed bets are shown with the pot until the server's next pot amount replaces them;
    // the stored amount stays the server's, which the pot-sized raises read.
    landedMoney += money;
    const Decimal shown = shapeMoney + landedMoney;
    shapeData->text = PotText(context(), shown);
    DrawPotChips(shown);
}

void RoomGameManager::DrawPotChips(const Decimal& money) {
    if (!bankChips) return;
    // The pot shows one stack: the one drawn before goes, or the holder would gather a stack
    // per round and hand for as long as the table is open.
    for (engine::GameObject* chip : bankChips->children()) world().Destroy(*chip);
    ViewChips(*bankChips, money);
}

void RoomGameManager::ClearMovedList() {
    DestroyCarriers(world(), moveToShapeList);
    DestroyCarriers(world(), moveToBankList);
    DestroyCarriers(world(), movedFrombankList);
}

// ---- flights ------------------------------------------------------------------------------------

engine::GameObject& RoomGameManager::NewCarrier(engine::ui::Vec2 at) {
    engine::GameObject& carrier = world().CreateObject("ChipsCarrier", &gameObject());
    carrier.AddComponent<engine::ui::RectTransform>().SetPosition(at);
    return carrier;
}

void RoomGameManager::MoveFromStackToUserShape(UserViewController& view, const Decimal& amount) {
    constexpr const char* kMethod = "MoveFromStackToUserShape";
    const std::string key = std::to_string(view.userId);
    const auto from = FlightPoint(view.stack.chips.Get(), kMethod, "chips", view.userId);
    const auto to =
        from ? FlightPoint(view.stack.targetChips.Get(), kMethod, "targetChips", view.userId)
             : std::nullopt;
    if (from && to) {
        engine::GameObject& carrier = NewCarrier(*from);
        moveToShapeList.try_emplace(key, &carrier);
        ViewChips(carrier, amount);
        engine::ui::Tween::MoveTo(carrier, *to, 0.5);
        StartCoroutine(LandOnBetSpot(&carrier, key), "FinalizeMoveChips");
    }
    // The bet grows with or without the chips' flight.
    if (EventManager* bus = context().Bus())
        bus->SendIncomingMessage(
            MessageData(IncomingMessage::UpdateUserShape, view.userId, amount));
}

engine::Task RoomGameManager::LandOnBetSpot(engine::Ref<engine::GameObject> carrier,
                                            std::string userId) {
    co_await engine::WaitSeconds(0.5);
    RemoveFlight(moveToShapeList, userId, carrier);
}

void RoomGameManager::MoveFromUserToBank(int userId, bool update) {
    constexpr const char* kMethod = "MoveFromUserToBank";
    UserViewController* view = GetController(userId);
    if (!bankChips || !view) return;
    const Decimal bet = view->GetShapeData();
    if (bet <= Decimal(0)) return;
    const std::string key = std::to_string(userId);
    const engine::GameObject* from = view->stack.targetChips ? view->stack.targetChips.Get()
                                     : view->stack.shape     ? view->stack.shape.Get()
                                                             : &view->gameObject();
    const auto start = FlightPoint(from, kMethod, "bet spot", userId);
    const auto pot =
        start ? FlightPoint(bankChips.Get(), kMethod, "pot (bankChips)", userId) : std::nullopt;
    view->DisableUserShape();
    view->SetChips(false);
    // Without the two points the bet lands unseen, at the same time.
    engine::Ref<engine::GameObject> carrier;
    if (start && pot) {
        engine::GameObject& flying = NewCarrier(*start);
        moveToBankList.try_emplace(key, &flying);
        ViewChips(flying, bet);
        engine::ui::Tween::MoveTo(flying, *pot, 1.0);
        carrier = &flying;
    }
    StartCoroutine(LandInPot(carrier, bet, key, update, potRevision), "FinalizeMoveToBankChips");
}

engine::Task RoomGameManager::LandInPot(engine::Ref<engine::GameObject> carrier, Decimal money,
                                        std::string userId, bool update, int revision) {
    co_await engine::WaitSeconds(1.0);
    if (!InRoom()) co_return;
    // A pot amount that came from the server while the bet was in the air counts it already.
    if (update && revision == potRevision) AddShapeData(money);
    RemoveFlight(moveToBankList, userId, carrier);
}

void RoomGameManager::MoveFromBankToUser(int userId, const Decimal& money, float delay) {
    UserViewController* view = GetController(userId);
    if (!view || !bankChips) return;
    StartCoroutine(MoneyToUser(view, money, delay), "MoneyToUser");
}

engine::Task RoomGameManager::MoneyToUser(engine::Ref<UserViewController> view, Decimal money,
                                          float delay) {
    co_await engine::WaitSeconds(delay);
    // The last hand of a tournament is paid out on the table though its first place has
    // already moved the application to the lobby.
    if (!TableShown() || !view || !bankChips) co_return;
    const int userId = view->userId;
    SetWinnerPart(WinnerCheckState::CheckShape);
    const std::string key = std::to_string(userId);
    constexpr const char* kMethod = "MoneyToUser";
    const auto start = FlightPoint(bankChips.Get(), kMethod, "pot (bankChips)", userId);
    const engine::GameObject* to =
        view->stack.targetChips ? view->stack.targetChips.Get() : &view->gameObject();
    const auto end = start ? FlightPoint(to, kMethod, "bet spot", userId) : std::nullopt;
    if (auto old = movedFrombankList.find(key); old != movedFrombankList.end() && old->second)
        world().Destroy(*old->second);
    // Without the two points the winnings land unseen, at the same time.
    engine::Ref<engine::GameObject> carrier;
    if (start && end) {
        engine::GameObject& flying = NewCarrier(*start);
        movedFrombankList[key] = &flying;
        ViewChips(flying, money);
        engine::ui::Tween::MoveTo(flying, *end, 1.0);
        carrier = &flying;
    }
    SetShape(false);
    SetWinnerPart(WinnerCheckState::checkMoney);
    StartCoroutine(LandAtSeat(view, money, carrier), "FinalizeMoveToUserChips");
    co_await engine::WaitSeconds(delay);
    // The stack text is the seat's own, but only while the player paid still sits there.
    if (TableShown() && view && view->userId == userId) view->UpdateViewUserChips();
}

engine::Task RoomGameManager::LandAtSeat(engine::Ref<UserViewController> view, Decimal money,
                                         engine::Ref<engine::GameObject> carrier) {
    const int userId = view ? view->userId : 0;
    co_await engine::WaitSeconds(0.8);
    if (!TableShown()) co_return;
    // A share that lands after the table was cleared for the next hand is not shown as a bet
    // there: the next hand's blinds would add to it.
    EventManager* bus = context().Bus();
    if (bus && winnerState == WinnerState::WinnerShow)
        bus->SendIncomingMessage(MessageData(IncomingMessage::SetUserShape, userId, money));
    RemoveFlight(movedFrombankList, std::to_string(userId), carrier);
    gameState = GameState::EndGame;
    userMove = false;
}

void RoomGameManager::RemoveFlight(FlightList& list, const std::string& userId,
                                   const engine::Ref<engine::GameObject>& carrier) {
    // A carrier that found its key taken flew untracked: it leaves the key to the other one.
    if (auto entry = list.find(userId); entry != list.end() && entry->second == carrier)
        list.erase(entry);
    if (engine::GameObject* object = carrier.Get()) world().Destroy(*object);
}
