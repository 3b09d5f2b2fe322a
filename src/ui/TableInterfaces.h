#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/records/HandEvents.h"
#include "engine/object/Component.h"
#include "engine/ui/Sprite.h"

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
    bool LockChat = false;  // player chat is muted at this table
    // The winners of the hand, set by the table's winner event; absent until then.
    std::optional<std::vector<Winner>> winners;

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

// The player chat panel as the popup manager opens and closes it; the table's panel derives from
// it.
class PlayerChatPanel : public engine::Component {
  public:
    virtual bool isActive() const = 0;
    virtual void SetActive(bool enable) = 0;
};

// The table's card faces, by card text ("ACE_SPADES"); the table manager provides them.
class CardFaces {
  public:
    // The face picture of a card; none for a text that names no card.
    virtual engine::ui::SpritePtr CardFace(const std::string& card) const = 0;

  protected:
    CardFaces() = default;
    virtual ~CardFaces() = default;
};

// The prize spinner: shows the possible prizes and turns to the one drawn.
class PrizeSpinner {
  public:
    virtual void SetValues(const std::string& possibleValuesjson, const std::string& value) = 0;

  protected:
    PrizeSpinner() = default;
    virtual ~PrizeSpinner() = default;
};

// The table's button bar as the layers beside and above the table reach it (found among the
// loaded objects by type): the lobby channel's Spin'n'Go start and the restarts of the
// application.
class TableButtonBar {
  public:
    // The bar shown (opacity 1, tappable) or hidden (opacity 0, not tappable).
    virtual void SetActive(bool enable) = 0;
    virtual void HideAllButtons() = 0;
    // Lifts the Menu button's block of the own turn.
    virtual void DisableBlock() = 0;
    // Hides Stop and Exit, and shows both again after that many seconds of real time.
    virtual void ActivateStopAndExitButtonsForFewSeconds(float seconds) = 0;

  protected:
    TableButtonBar() = default;
    virtual ~TableButtonBar() = default;
};
