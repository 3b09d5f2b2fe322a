/*
 * Registers the table screen's components with the layout registry, by calling the other
 * registration functions and then adding RoomHelper and RoomGameManager itself. The manager's seat
 * slots and card faces go through two readers that check the layout value, while its other members
 * bind directly by key. A reader reports failure as a non-empty text and success as an empty one,
 * and it writes to the manager only after the whole value has passed.
 */
#include "table/TableComponents.h"

#include "data/records/CardName.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/LayoutValues.h"
#include "table/BettingComponents.h"
#include "table/RoomDecorations.h"
#include "table/RoomGameManager.h"
#include "table/RoomHandlerComponents.h"
#include "table/RoomHelper.h"
#include "table/SitDownComponents.h"
#include "table/UserMenuController.h"
#include "table/TableBarComponents.h"
#include "table/UserViewBinding.h"

namespace {

using engine::ui::ComponentRegistry;
using engine::ui::LayoutScope;
using engine::ui::LayoutValue;

// The seat slots: a list of the nine objects that carry the seat views, slot 0 first.
std::string ReadPlaces(RoomGameManager& manager, const LayoutValue& value,
                       const LayoutScope& scope) {
    if (!value.is_array()) return "expected a list of seat slot objects";
    // The length is checked before any entry is read; a list shorter than the limit, even an empty
    // one, passes.
    if (value.size() > static_cast<std::size_t>(Mask::kMaxPlaces))
        return "at most " + std::to_string(Mask::kMaxPlaces) + " seat slots";
    std::vector<PlaceGame> places;
    for (const auto& entry : value) {
        std::string error;
        // An entry that yields no object but also no error still takes its place in the list, so
        // the slots after it keep their numbers.
        engine::GameObject* object = engine::ui::ReadObject(entry, scope, error);
        if (!error.empty()) return error;
        places.push_back(PlaceGame{object});
    }
    manager.placesGame = std::move(places);
    return {};
}

// The card faces: the object whose children are the 52 faces, each named by its card text
// ("ACE_SPADES"); every card must be there.
std::string ReadCards(RoomGameManager& manager, const LayoutValue& value,
                      const LayoutScope& scope) {
    std::string error;
    engine::GameObject* folder = engine::ui::ReadObject(value, scope, error);
    // ReadObject can give no object without an error text; the fallback message keeps an empty
    // result from passing as success.
    if (!folder) return error.empty() ? "expected the object holding the card faces" : error;
    CardsIdent cards;
    int found = 0;
    for (engine::GameObject* child : folder->children()) {
        // A child whose name is no card fails the whole folder instead of being skipped, so
        // nothing else may be kept under this object.
        const std::optional<CardName> name = ParseCardName(child->name());
        if (!name) return "'" + child->name() + "' names no card";
        // The parsed suit and rank pick the slot, so the order of the children does not matter.
        cards.Of(name->suit).Of(name->rank) = child;
        ++found;
    }
    // Four suits of thirteen ranks make 52; a folder with fewer faces is refused here, before the
    // manager's set is replaced.
    if (found != 52) return "expected the 52 card faces, found " + std::to_string(found);
    manager.Cards = cards;
    return {};
}

}  // namespace

void RegisterTableComponents() {
    RegisterUserViewController();
    RegisterUserMenuController();
    RegisterRoomDecorations();
    RegisterRoomHandlerComponents();
    RegisterSitDownComponents();
    RegisterBettingComponents();
    RegisterTableBarComponents();
    ComponentRegistry::Register<RoomHelper>("RoomHelper");
    ComponentRegistry::Register<RoomGameManager>("RoomGameManager", [](auto& b) {
        b.Field("UICanvas", &RoomGameManager::UICanvas);
        // A list of slots and a folder of named faces do not map onto a single object reference,
        // so both take a reader instead of Field.
        b.Custom("placesGame", ReadPlaces);
        b.Custom("Cards", ReadCards);
        b.Field("defaultCard", &RoomGameManager::defaultCard);
        b.Field("Chips", &RoomGameManager::Chips);
        b.Field("chipSize", &RoomGameManager::chipSize);
        b.Field("communityCards", &RoomGameManager::communityCards);
        b.Field("cardDeck", &RoomGameManager::cardDeck);
        b.Field("shape", &RoomGameManager::shape);
        b.Field("shapeData", &RoomGameManager::shapeData);
        b.Field("movedCards", &RoomGameManager::movedCards);
        b.Field("bankChips", &RoomGameManager::bankChips);
        b.Field("waitUi", &RoomGameManager::waitUi);
        b.Field("gameUI", &RoomGameManager::gameUI);
        b.Field("Call", &RoomGameManager::Call);
        b.Field("Check", &RoomGameManager::Check);
        b.Field("Bet", &RoomGameManager::Bet);
        b.Field("AllIn", &RoomGameManager::AllIn);
        b.Field("Fold", &RoomGameManager::Fold);
        b.Field("Rase", &RoomGameManager::Raise);
        b.Field("rebuyButton", &RoomGameManager::rebuyButton);
        b.Field("screenFill", &RoomGameManager::screenFill);
        b.Field("giftTemplate", &RoomGameManager::giftTemplate);
        b.Field("logo", &RoomGameManager::logo);
        b.Field("logoTexasSitNGo", &RoomGameManager::logoTexasSitNGo);
        b.Field("logoOmahaSitNGo", &RoomGameManager::logoOmahaSitNGo);
        b.Field("logoTexasHoldem", &RoomGameManager::logoTexasHoldem);
        b.Field("logoOmahaHoldem", &RoomGameManager::logoOmahaHoldem);
        b.Field("logoTexasSpinNGo", &RoomGameManager::logoTexasSpinNGo);
        b.Field("logoOmahaSpinNGo", &RoomGameManager::logoOmahaSpinNGo);
    });
}
