#pragma once

#include <string>
#include <vector>

#include "economy/InAppManager.h"
#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/IPopUpMsg.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

// The buy control of a pack or tier frame: the store's product id (`key`), the account server's
// (`id`) and the VIP tier it buys (`model_id`, empty for chips). A tap buys it for the page's
// target and closes the popup.
class BuyProduct : public engine::Component {
  public:
    std::string key;
    std::string id;
    std::string model_id;
    // Whom the purchase is for, set by the page; fixed into the purchase at the tap.
    InAppManager::Target target;

    void InitKey(std::string key, std::string id, std::string model_id);
    void Click();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// A page tab of the shop popup: a tap shows its page and hides the other.
class BuyChipsButton : public engine::Component {
  public:
    engine::Ref<engine::GameObject> show;
    engine::Ref<engine::GameObject> hide;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Click();
};

// One pack of a chips page.
class BuyChipsFrame : public engine::Component {
  public:
    engine::Ref<BuyProduct> buttonBuy;
    engine::Ref<engine::ui::Text> chipsName;
    engine::Ref<engine::ui::Text> cost;
    engine::Ref<engine::ui::Text> viewData;
    engine::Ref<engine::GameObject> topPick;
    engine::Ref<engine::GameObject> bestValue;
    engine::Ref<engine::GameObject> hotDeal;
    engine::Ref<engine::GameObject> smallChip;
    engine::Ref<engine::GameObject> bigChip;
};

// One VIP tier of the VIP page.
class BuyVipFrame : public engine::Component {
  public:
    engine::Ref<BuyProduct> buttonBuy;
    engine::Ref<engine::ui::Text> buyText;
    engine::Ref<engine::ui::Text> descriptionText;
};

// The shop popup (BuyChips): the chip packs and the VIP tiers of the product list, with the
// store's prices, filled when it starts and by a list that arrives while a page is unfilled.
class BuyChipsController : public engine::Component, public IPopUpMsg {
  public:
    std::vector<engine::Ref<BuyChipsFrame>> chipsFrames;
    std::vector<engine::Ref<BuyVipFrame>> vipFrames;
    bool chipsIsInit = false;
    bool vipIsInit = false;

    void InitMessage(WindowState, const std::vector<std::string>&) override {}
    void InitChipsPage();
    void InitVipPage();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnProductList();
    engine::EventToken listToken_{};
};

// The buy-for-a-player popup (ChipsShop): the packs with the receiver's name; every purchase
// made from it is for the receiver.
class ChipsShop : public engine::Component, public IPopUpMsg {
  public:
    std::vector<engine::Ref<BuyChipsFrame>> chipsFrames;
    engine::Ref<BuyChipsFrame> spetialChips;
    engine::Ref<engine::ui::Text> playerName;
    engine::Ref<engine::ui::Image> photo;
    std::string playerId;
    bool chipsIsInit = false;

    // [receiver id, receiver name, photo address (optional)].
    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
    void InitChipsPage();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Fill(BuyChipsFrame& frame, const InappSettings::Store& pack) const;
    engine::EventToken listToken_{};
};

// The free-transfer popup (SendChips): [receiver id, name, amount, limit, left].
class SendChipsPopUp : public engine::Component, public IPopUpMsg {
  public:
    engine::Ref<engine::ui::Text> topText;
    engine::Ref<engine::ui::Text> middleText;
    engine::Ref<engine::ui::Text> limitsText;
    std::string user_id;

    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
    void Click();
};

void RegisterEconomyComponents();

// The shop's openers for the other screens: the buy-for-a-player page and the free transfer of a
// player shown on a profile or a leaderboard frame. Each waits for the store as the shop's
// openers do (IInAppStore::OpenWhenReady).
namespace economy {
void OpenChipsShop(engine::World& world, const std::string& playerId, const std::string& playerName,
                   const std::string& photo = {});
}
