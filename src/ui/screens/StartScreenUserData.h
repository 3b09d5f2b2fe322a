#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/Decimal.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

class EventManager;

// The start screen's player panel: name, level, experience, balance, VIP badge, country, photo
// and jackpot. The player channel fills it once after each login; while it is shown it follows
// the balance, VIP and jackpot events. Its instance is absent while the start screen is not
// built.
class StartScreenUserData : public Singleton<StartScreenUserData> {
  public:
    // Layout-set.
    engine::Ref<engine::ui::Text> userName;
    engine::Ref<engine::ui::Text> moneyData;
    engine::Ref<engine::ui::Text> levelData;
    engine::Ref<engine::ui::Text> country;
    engine::Ref<engine::ui::Text> experience;
    engine::Ref<engine::ui::Text> jackpotValue;
    engine::Ref<engine::ui::Slider> experienceSlider;   // 0..1
    engine::Ref<engine::GameObject> photo;              // receives the player's photo
    engine::Ref<engine::ui::Image> vip;                 // the VIP badge
    std::vector<engine::ui::SpritePtr> vipIcons;        // one per VIP level from 2 upward
    engine::Ref<engine::GameObject> loginWithFacebook;  // shown to guests
    engine::Ref<engine::ui::Canvas> UIObject;           // the panel's canvas

    // Set by a caller that wants the chips shop before the store is initialised; the store opens
    // the shop and clears it when its initialisation completes.
    bool openBeforeInitInApp = false;

    // 0 hides the badge; another level shows its sprite (vipIcons[level - 2]), or hides the
    // badge when the list has none for it.
    void UserVipUpdate(int vipStatus);
    // A VIP change of some player: acts only for the own player; a level of 2 or below hides
    // the badge.
    void UserVipUpdate(const std::string& userId, const std::string& vipStatus);
    // "$ " and the balance in the short-cut form with one decimal.
    void UpdateBalance(const Decimal& balance);
    // The jackpot in the short form without decimals.
    void UpdateJackpot(const std::string& value);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ShowVipIcon(int index);

    EventManager* bus_ = nullptr;
};
