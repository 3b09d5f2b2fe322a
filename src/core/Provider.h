#pragma once

#include <functional>
#include <memory>

#include "core/EventManager.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

class ResourcesLoader;
class ConnectionManager;
class SocketIOManager;
class AntiSpamManager;
class InAppManager;
class FacebookPost;
class ApplicationManager;
class Helper;
struct ServerAddresses;

// The service locator on the main scene's object. When it awakes it points the record readers'
// credentials at the log's secrets, adds the state holders (PlayerHolder, DirectoryHolder,
// ConfigurationData) and the managers to its object, creates the event bus and the formatting
// helper, and starts the login road through ApplicationManager. Everything here
// lives as long as the main scene.
class Provider : public engine::Component {
  public:
    // How the managers of the layers above this one are added to the locator's object and the
    // application controller is started; the application installs it before the main scene loads.
    struct Wiring {
        std::function<ResourcesLoader*(engine::GameObject&)> addResourcesLoader;
        std::function<ConnectionManager*(engine::GameObject&)> addConnectionManager;
        std::function<SocketIOManager*(engine::GameObject&)> addSocketIOManager;
        std::function<InAppManager*(engine::GameObject&)> addInAppManager;
        std::function<FacebookPost*(engine::GameObject&)> addFacebookPost;
        // The application controller on the locator's object (null when there is none), and how
        // it starts once the locator has stored it.
        std::function<ApplicationManager*(engine::GameObject&)> findApplicationManager;
        std::function<void(ApplicationManager&)> initApplicationManager;
        // Where the requests go, handed to the configuration; it outlives the main scene.
        ServerAddresses* addresses = nullptr;
    };
    static void SetWiring(Wiring wiring);

    Provider();
    ~Provider() override;

    // The locator, or null before the main scene's object exists.
    static Provider* Instance();

    ::EventManager* EventManager() const { return _eventManager.get(); }
    ::AntiSpamManager* AntiSpamManager() const { return _antiSpamManager; }
    ::InAppManager* InAppManager() const { return _inAppManager; }
    ::FacebookPost* FacebookPost() const { return _facebookPost; }
    ::ResourcesLoader* ResourcesLoader() const { return _resourcesLoader; }
    ::SocketIOManager* SocketIOManager() const { return _socketIOManager; }
    ::ConnectionManager* ConnectionManager() const { return _connectionManager; }
    ::ApplicationManager* ApplicationManager() const { return _applicationManager; }
    ::Helper* Helper() const { return _helper.get(); }

  protected:
    void Awake() override;

  private:
    std::unique_ptr<::EventManager> _eventManager;
    ::AntiSpamManager* _antiSpamManager = nullptr;
    ::InAppManager* _inAppManager = nullptr;
    ::FacebookPost* _facebookPost = nullptr;
    ::ResourcesLoader* _resourcesLoader = nullptr;
    ::SocketIOManager* _socketIOManager = nullptr;
    ::ConnectionManager* _connectionManager = nullptr;
    ::ApplicationManager* _applicationManager = nullptr;
    std::unique_ptr<::Helper> _helper;
};
