#pragma once

#include <string>

#include "net/Hook.h"

// What the realtime handlers need of the table screen's coordinator (the table manager), which
// sits above this layer and implements it; they find the one listed (Hook).
class TableView : public Hook<TableView> {
  public:
    // The table has been built and may take room events.
    virtual bool RoomIsInit() const = 0;
    // The seat list exists.
    virtual bool HasPlaces() const = 0;
    virtual void SetGameIsStarted() = 0;
    // Lays out the seats for a table of that many places.
    virtual void InitPlace(int maxPlaces) = 0;

    // The own seat's view, and its cards.
    virtual bool HasPlayerController() const = 0;
    // The hand's winners are being shown.
    virtual bool ShowsWinner() const = 0;
    virtual int TexasCardSlots() const = 0;
    virtual int OmahaCardSlots() const = 0;
    // Hides the own seat's face-down dealt cards.
    virtual void HideDealtCards() = 0;
    // Shows the card (its text, "ACE_SPADES") face up in the own seat's slot of that variant.
    virtual void ShowTexasCard(int slot, const std::string& card) = 0;
    virtual void ShowOmahaCard(int slot, const std::string& card) = 0;

  protected:
    TableView() = default;
    virtual ~TableView() = default;
};
