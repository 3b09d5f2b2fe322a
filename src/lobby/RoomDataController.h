#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "lobby/RoomLobbyData.h"
#include "lobby/RoomsViewManager.h"
#include "ui/IPopUpMsg.h"

namespace lobby {

// What the player is told when the server refuses a join he asked for.
inline constexpr const char* kRoomNotJoinedMessage =
    "THE ROOM COULD NOT BE JOINED, PLEASE TRY AGAIN";

class LoadRoom;

// One row of the room list: the room's short id, name, blinds, seats and its two money columns,
// the lock of a room above the player's level, and the join button.
class RoomDataController : public engine::Component {
  public:
    // Layout-set.
    engine::Ref<engine::ui::Text> roomId;
    engine::Ref<engine::ui::Text> roomName;
    engine::Ref<engine::ui::Text> bets;
    engine::Ref<engine::ui::Text> players;
    engine::Ref<engine::ui::Text> min;
    engine::Ref<engine::ui::Text> max;
    engine::Ref<LoadRoom> loader;
    engine::Ref<engine::GameObject> lockImage;
    engine::Ref<engine::ui::Image> background;
    engine::ui::SpritePtr firstState;
    engine::ui::SpritePtr secondState;

    bool password = false;

    // Fills the texts from `data` as the view state `view` shows them.
    void Init(const RoomLobbyData& data, RoomsViewManager::ViewState view);
    // `change`: the first background, else the second.
    void InitBg(bool change);
    // The whole row of the list: texts, lock, background and the join data.
    void Show(const RoomRow& row, RoomsViewManager::ViewState view);
};

// The row's join button: an open room is joined at once behind the small loader; a room with a
// password asks for it first.
class LoadRoom : public engine::Component {
  public:
    std::string roomId;
    bool password = false;
    std::string type;  // "poker" or "sitngo"

    void Click();
};

// The private-room popup: the room's full name and the password input.
class JoinPrivateRoomController : public Singleton<JoinPrivateRoomController>, public IPopUpMsg {
  public:
    engine::Ref<engine::ui::Text> roomName;
    engine::Ref<engine::ui::InputField> password;
    std::string roomId;

    // msg[0]: the room id.
    void InitMessage(WindowState state, const std::vector<std::string>& msg) override;
    void SetName(const std::string& roomId);
};

// The private-room popup's confirm button.
class JoinPrivateRoom : public engine::Component {
  public:
    engine::Ref<engine::ui::Button> component;

    void OnClick();

  protected:
    void Start() override;
    void OnDestroy() override;
};

// Reloads the list of the view the lobby shows.
class RefreshRoom : public engine::Component {
  public:
    void Click();
};

// Starts the application again from its first scene.
class RefreshButton : public engine::Component {
  public:
    void Click();
};

}  // namespace lobby
