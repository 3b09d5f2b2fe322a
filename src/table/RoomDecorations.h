#pragma once

#include <vector>

#include "data/Decimal.h"
#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "table/TableContext.h"

// Shows the one table background that fits the room: at a VIP table the all-in or the VIP one,
// elsewhere the plain one for a poker game and the tournament one for any other game. It waits
// two frames from its start, so that the room's data is in place.
class ChangeRoomBackground : public engine::Component, public TableContextUser {
  public:
    // Set in the layout, all hidden there.
    engine::Ref<engine::GameObject> currentBg;
    engine::Ref<engine::GameObject> vipBg;
    engine::Ref<engine::GameObject> allInBg;
    engine::Ref<engine::GameObject> sitnGoBg;

    // The background for the room as it stands now.
    engine::GameObject* Choose() const;

  protected:
    void Start() override;

  private:
    engine::Task ShowWhenRoomIsKnown();
};

// The older header of the table: the own chips, name, level and photo, and a drop-down menu
// scaffold of `testbuttons` entries under `lobbyButton`, whose pictures show while it is open.
class RoomUI : public engine::Component, public TableContextUser {
  public:
    // Set in the layout ------------------------------------------------------------------------
    engine::Ref<engine::ui::Text> playerChips;
    engine::Ref<engine::ui::Text> playerName;
    engine::Ref<engine::ui::Text> playerLevel;
    engine::Ref<engine::GameObject> playerPhoto;
    engine::Ref<engine::ui::Button> dropmenuButton;
    engine::Ref<engine::GameObject> lobbyButton;   // the drop-down's anchor and pictures
    engine::Ref<engine::GameObject> buttonPrefab;  // one menu entry
    int testbuttons = 0;                           // entries to create

    std::vector<engine::Ref<engine::GameObject>> dropMenuButtons;  // entries of the open menu

    // The handler of dropmenuButton: opens the menu when it is closed, closes it when open.
    void dropmenuButton_OnClick();
    void CreateDropMenu();
    void ShowDropMenu();
    void CloseDropMenu();
    bool DropMenuOpen() const;

  protected:
    // The menu starts closed: its pictures are off.
    void Awake() override { SetPictures(false); }
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    void ShowChips(const Decimal& amount);
    void SetPictures(bool shown);

    bool subscribed_ = false;
};

// Holds a toggle of the table's layout; gift blocking at the table is the seat menu's.
class BlockUserGift : public engine::Component {
  public:
    engine::Ref<engine::ui::Toggle> toggle;
};

void RegisterRoomDecorations();
