// Chip stacks, the pot, and the chips in flight between seats, bet spots and the pot.

#include "core/Helper.h"
#include "core/Provider.h"
#include "engine/object/World.h"
#include "table/RoomGameManager.h"

namespace {

std::string PotText(const Decimal& money) {
    Provider* locator = Provider::Instance();
    const Helper* helper = locator ? locator->Helper() : nullptr;
    if (!helper) return money.ToString();
    return helper->ConvertMoney(money.ToString(), MoneyDisplayMode::MODE_FLOAT, 2);
}

void DestroyCarriers(engine::World& world, RoomGameManager::FlightList& list) {
    for (auto& [key, carrier] : list)
        if (engine::GameObject* object = carrier.Get()) world.Destroy(*object);
    list.clear();
}

}  // namespace

void RoomGameManager::VievChips(engine::GameObject& target, const Decimal& count) {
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
    shapeData->text = PotText(money);
    DrawPotChips(money);
}

void RoomGameManager::AddShapeData(const Decimal& money) {
    if (!shapeData || money <= Decimal(0)) return;
    SetShape(true);
    // The landed bet is shown with the pot until the server's next pot amount replaces it; the
    // stored amount stays the server's, which the pot-sized raises read.
    const Decimal shown = shapeMoney + money;
    shapeData->text = PotText(shown);
    DrawPotChips(shown);
}

void RoomGameManager::DrawPotChips(const Decimal& money) {
    if (!bankChips) return;
    // The pot shows one stack: the one drawn before goes, or the holder would gather a stack
    // per round and hand for as long as the table is open.
    for (engine::GameObject* chip : bankChips->children()) world().Destroy(*chip);
    VievChips(*bankChips, money);
}

void RoomGameManager::ClearMovedList() {
    DestroyCarriers(world(), moveToShapeList);
    DestroyCarriers(world(), moveToBankList);
    DestroyCarriers(world(), movedFrombankList);
}
