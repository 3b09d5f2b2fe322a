#pragma once

namespace engine {
class World;
}

// How a request for the buy-chips page ended.
enum class BuyChipsOpening {
    Opened,         // the store is ready: the page opens
    Deferred,       // the start screen keeps the request, and the store initialises
    NoStartScreen,  // the store is not ready and there is no start screen to keep the request
};

// Opens the buy-chips page when the store is ready; otherwise notes the request on the start
// screen's panel and starts the store's initialisation, whose end opens the page.
BuyChipsOpening OpenBuyChipsPage(engine::World& world);
