#pragma once

#include <vector>

#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace lobby {

// The name colours of the server list: the current or chosen server, and every other.
inline constexpr engine::ui::Color kChosenServerColor{0.74f, 0, 0, 1};
inline constexpr engine::ui::Color kOtherServerColor{0.5f, 0.5f, 0.5f, 1};

class ServersList;

// The server box: the name of the game server the player is on, a drop-down of every configured
// server and an expandable list of the active ones. The application controller updates it when
// a switch to another server ends.
class InitServerName : public engine::Component {
  public:
    // Layout-set.
    engine::Ref<engine::ui::Text> currentServer;
    engine::Ref<ServersList> serverList;
    engine::Ref<engine::GameObject> contentObject;   // holds the list's rows
    engine::Ref<engine::GameObject> listBackground;  // the expandable list panel
    engine::Ref<engine::ui::Dropdown> servers;
    int selectedServerId = 0;

    // The server box's tap: shows or hides the list, built on its first showing.
    void Click();
    // Destroys the list's rows and hides the panel.
    void ClearServerList();
    // Shows the name of the active configured server with that id; an inactive id, or one the
    // configuration does not list, changes nothing.
    void InitSelectedServer(int serverId);
    // Shows the server the player is on now (the account's server id).
    void UpdateServerName();
    // The drop-down's handler: at the end of the frame, switches to the first configured server
    // named as the drop-down's caption and closes the current popup.
    void Reconnect();

  protected:
    void Start() override;

  private:
    engine::Task FillServers();
    engine::Task ReconnectLater();
};

class ServerField;

// The list of the active configured servers, built once; in the lobby (isLobby) a row switches
// to its server at once, elsewhere it only marks the choice.
class ServersList : public engine::Component {
  public:
    engine::Ref<ServerField> serverField;          // layout: the row template, hidden
    engine::Ref<engine::GameObject> contentField;  // layout: receives the rows
    bool isInit = false;
    bool isLobby = true;
    std::vector<engine::Ref<ServerField>> tempList;

    void InitList();
    // Every row's name in the grey of the other servers.
    void SetDefaultColor();
};

// One row of the server list.
class ServerField : public engine::Component {
  public:
    // Layout-set.
    engine::Ref<engine::ui::Text> serverName;
    engine::Ref<engine::ui::Toggle> controlToggle;
    engine::Ref<InitServerName> initServer;            // closed after a lobby switch
    engine::Ref<InitServerName> serverNameController;  // updated by a choice outside the lobby
    engine::Ref<ServersList> serversList;              // whose colours a choice resets
    engine::Ref<engine::GameObject> splitter;          // the separator under the row
    int serverId = 0;
    bool isLobby = true;

    void Click();
};

// The button of the can't-login popup that opens the server popup in its place.
class SelectServer : public engine::Component {
  public:
    void Click();
};

}  // namespace lobby
