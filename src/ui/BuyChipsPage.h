#pragma once

namespace engine {
class World;
}

// How a request for the buy-chips page ended.
enum class BuyChipsOpening {
    Opened,    // the store is ready: the page opens
    Deferred,  // the page opens once the store is ready (the start screen keeps the note)
    NoStore,   // there is no store component to ask
};

// Opens the buy-chips page when the store is ready. Otherwise the start screen, when there is
// one, notes the request on its panel and the store initialises, and its end opens the page;
// without a start screen the store keeps the request itself. A store that cannot initialise
// drops the request and tells the player.
BuyChipsOpening OpenBuyChipsPage(engine::World& world);
