#pragma once

// How the player state hands a new level to the popups: the popup manager implements it, and the
// holder finds it among the loaded objects.
class ILevelUpPopup {
  public:
    // Opens the level-up popup when it can and posts the level-up line to the dealer chat.
    virtual void SaveLevelUp(int level) = 0;

  protected:
    ~ILevelUpPopup() = default;
};
