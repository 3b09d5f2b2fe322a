#pragma once

#include <memory>

#include "core/ApplicationState.h"
#include "core/AudioClipName.h"
#include "core/UserState.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class ApplicationControl;
class AudioManager;
class CheckBoxController;
class ConfigurationData;
class ConnectionManager;
class DataLoadManager;
class DirectoryHolder;
class ErrorHandler;
class EventManager;
struct GameInfo;
class Helper;
class LeftUIController;
class PlayerHolder;
class PopupViewManager;
class Provider;
class RaiseController;
class RightUIController;
class RoomButtonsController;
class RoomGameManager;
class RoomHandler;
struct RoomInfo;
class SliderDataController;
class TableState;
class WaitingPositionUpdater;

namespace engine {
class GameObject;
class World;
}  // namespace engine

// What the table's components use, gathered once when the table screen is built: the services
// of the main scene (the player's state, the requests, the event bus, the popups, the formatter,
// the sounds) and the table screen's own parts (the table manager, which holds the hand's state,
// the button bar, the side panels, the amount panels, the room handler). Everything is held by a
// handle that reads as absent once its owner is gone, so a component checks what it gets, as it
// did when it looked its collaborators up; nothing is looked up again on a frame's path.
class TableContext {
  public:
    // The services found in the world and the parts found under the table screen's root.
    static TableContext Gather(engine::World& world, engine::GameObject* root);

    // Services of the main scene.
    PlayerHolder* Holder() const { return holder_.Get(); }
    ConnectionManager* Requests() const;
    EventManager* Bus() const;
    Helper* Formatter() const;
    PopupViewManager* Popups() const { return popups_.Get(); }
    AudioManager* Audio() const { return audio_.Get(); }
    ConfigurationData* Configuration() const { return configuration_.Get(); }
    DirectoryHolder* Directory() const { return directory_.Get(); }
    DataLoadManager* Loader() const { return loader_.Get(); }
    ErrorHandler* Errors() const { return errors_.Get(); }
    ApplicationControl* Application() const;

    // Parts of the table screen.
    RoomGameManager* Table() const { return table_.Get(); }
    // The state of the hand, which the table manager owns; none without it.
    TableState* State() const;
    RoomButtonsController* Bar() const { return bar_.Get(); }
    RightUIController* RightPanel() const { return rightPanel_.Get(); }
    LeftUIController* LeftPanel() const { return leftPanel_.Get(); }
    WaitingPositionUpdater* WaitingLabels() const { return waitingLabels_.Get(); }
    CheckBoxController* PreSelection() const { return preSelection_.Get(); }
    RaiseController* AmountPanels() const { return amountPanels_.Get(); }
    SliderDataController* AmountModel() const { return amountModel_.Get(); }
    RoomHandler* Handler() const { return handler_.Get(); }

    // What the holder and the application controller say of the player and the room; neutral
    // values while they are absent.
    const RoomInfo* Room() const;
    // The running hand; created empty when the holder has none.
    GameInfo* Game() const;
    int OwnId() const;
    UserState OwnState() const;
    CurrentRoom RoomKind() const;
    ApplicationState AppState() const;
    // A tournament table: Sit'n'Go or Spin'n'Go.
    bool IsSitAndGo() const;
    // A Sit'n'Go table alone (not a Spin'n'Go).
    bool IsSitnGo() const;
    bool IsAllInRoom() const;

    // A sound effect, played over what plays; nothing without the sound manager.
    void Play(AudioClipName clip, float delay = 0) const;

  private:
    engine::Ref<Provider> locator_;
    engine::Ref<PlayerHolder> holder_;
    engine::Ref<PopupViewManager> popups_;
    engine::Ref<AudioManager> audio_;
    engine::Ref<ConfigurationData> configuration_;
    engine::Ref<DirectoryHolder> directory_;
    engine::Ref<DataLoadManager> loader_;
    engine::Ref<ErrorHandler> errors_;
    // The application controller's interface and the component that carries it.
    engine::Ref<engine::Component> applicationComponent_;
    ApplicationControl* application_ = nullptr;

    engine::Ref<RoomGameManager> table_;
    engine::Ref<RoomButtonsController> bar_;
    engine::Ref<RightUIController> rightPanel_;
    engine::Ref<LeftUIController> leftPanel_;
    engine::Ref<WaitingPositionUpdater> waitingLabels_;
    engine::Ref<CheckBoxController> preSelection_;
    engine::Ref<RaiseController> amountPanels_;
    engine::Ref<SliderDataController> amountModel_;
    engine::Ref<RoomHandler> handler_;
};

// A component of the table that is handed the table's context when the table screen is built.
// Until it is handed one (a component made outside the table screen), it reads an empty
// context, in which everything is absent.
class TableContextUser {
  public:
    virtual ~TableContextUser() = default;
    void UseTableContext(std::shared_ptr<const TableContext> context) {
        context_ = std::move(context);
        TableContextHanded();
    }

  protected:
    // A context has been handed; a component already shown takes up what it follows there.
    virtual void TableContextHanded() {}
    const TableContext& context() const;
    // For a reply or a task that may outlive the component: the context handed, or an empty
    // one.
    std::shared_ptr<const TableContext> sharedContext() const;

  private:
    std::shared_ptr<const TableContext> context_;
};

namespace table {

// Gathers the table's context for the screen under `root` and hands it to every component
// there that uses one, inactive ones included; returns it.
std::shared_ptr<const TableContext> HandTableContext(engine::World& world,
                                                     engine::GameObject& root);

// Hands the components under its object their table context when it starts: after every object
// of the scene it was built with has awoken, the locator and its managers among them (a scene
// builder's objects awake only once the build has ended). For a part that lives with the main
// scene, outside the table screen, such as the player chat.
class HandTableContextAtStart : public engine::Component {
  protected:
    void Start() override;
};

}  // namespace table
