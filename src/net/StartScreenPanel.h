#pragma once

#include <string>

#include "net/Hook.h"

// The start screen's player panel as the player channel fills it. The start screen sits above
// this layer and implements it; the handlers find the one listed (Hook), so it reads as absent
// while the start screen is not built.
class StartScreenPanel : public Hook<StartScreenPanel> {
  public:
    // How the skin writes the level: "7  Rookie" (the number, two spaces and the level's name),
    // the name alone or the number alone.
    enum class LevelForm { NumberAndName, Name, Number };

    // What the panel shows of the player; a part the panel lacks (no XP bar, no VIP badge) it
    // ignores.
    struct PlayerData {
        bool showSocialLogin = false;  // only for a guest
        std::string photo;             // picture URL
        std::string name;
        std::string level;
        float xpBar = 0;
        std::string xpText;
        std::string money;
        int vip = 0;  // 0 or less hides the badge
    };

    virtual LevelForm GetLevelForm() const = 0;
    virtual void Show(const PlayerData& data) = 0;
    virtual void SetMoneyText(const std::string& text) = 0;
    virtual void SetCountry(const std::string& country) = 0;

  protected:
    StartScreenPanel() = default;
    virtual ~StartScreenPanel() = default;
};
