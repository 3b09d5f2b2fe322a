#pragma once

#include <cstdint>

// The table's phase.
enum class GameState : std::int32_t {
    EndGame = 0,
    PlayGame = 1,
    ViewResult = 2,  // the table is showing the results of a hand
};

// The flags of the table screen's coordinator that the popup framework reads and writes. The
// table manager derives from it; the popup manager finds it among the loaded objects by type.
class TableManagerFlags {
  public:
    GameState gameState = GameState::EndGame;
    bool userMove = false;  // the player must act now

  protected:
    TableManagerFlags() = default;
    virtual ~TableManagerFlags() = default;
};

// Carried by the Sit'n'Go winner popup; the popup framework recognises that popup by it.
class SitNGoWinnerPopup {
  protected:
    SitNGoWinnerPopup() = default;
    virtual ~SitNGoWinnerPopup() = default;
};
