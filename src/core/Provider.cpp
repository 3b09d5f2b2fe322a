/*
 * Fills the service locator in a single pass, Awake, from the wiring that SetWiring stored
 * earlier. The wiring and the instance live in function-local statics, outside any Provider
 * object, so the wiring can be installed before a locator exists. Wiring installed after Awake has
 * run no longer adds anything to that locator.
 */
#include "core/Provider.h"

#include "core/AntiSpamManager.h"
#include "core/Helper.h"
#include "core/config/ConfigurationData.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "data/records/CredentialSink.h"
#include "engine/log/Log.h"
#include "engine/object/Ref.h"
#include "engine/object/World.h"

namespace {

Provider::Wiring& InstalledWiring() {
    static Provider::Wiring wiring;
    return wiring;
}

engine::Ref<Provider>& TheInstance() {
    static engine::Ref<Provider> instance;
    return instance;
}

template <class T>
T* AddWired(const std::function<T*(engine::GameObject&)>& add, engine::GameObject& object,
            const char* what) {
    // A missing function is logged and leaves the manager null, so the matching getter returns
    // null and the rest of Awake still runs.
    if (!add) {
        engine::Log::Error(std::string("no way to add ") + what);
        return nullptr;
    }
    return add(object);
}

}  // namespace

void Provider::SetWiring(Wiring wiring) {
    InstalledWiring() = std::move(wiring);
}

Provider::Provider() = default;
Provider::~Provider() = default;

Provider* Provider::Instance() {
    return TheInstance().Get();
}

void Provider::Awake() {
    // Set first, so Instance() already answers while the components below are added; getters for
    // managers not yet stored still return null.
    TheInstance() = this;
    // From here on, every credential that a reply carries is masked in the log.
    SetCredentialSink(&engine::Log::AddSecret);
    const Wiring& wiring = InstalledWiring();
    engine::GameObject& object = gameObject();
    // The state of the signed-in player and the configuration last as long as the locator.
    object.AddComponent<PlayerHolder>();
    object.AddComponent<DirectoryHolder>();
    object.AddComponent<ConfigurationData>().addresses = wiring.addresses;
    _resourcesLoader = AddWired(wiring.addResourcesLoader, object, "ResourcesLoader");
    _eventManager = std::make_unique<::EventManager>();
    _connectionManager = AddWired(wiring.addConnectionManager, object, "ConnectionManager");
    _socketIOManager = AddWired(wiring.addSocketIOManager, object, "SocketIOManager");
    _antiSpamManager = &object.AddComponent<::AntiSpamManager>();
    _inAppManager = AddWired(wiring.addInAppManager, object, "InAppManager");
    _facebookPost = AddWired(wiring.addFacebookPost, object, "FacebookPost");
    _helper = std::make_unique<::Helper>();
    if (wiring.findApplicationManager) _applicationManager = wiring.findApplicationManager(object);
    // Comes after all the other managers are stored, so the controller starts with a filled
    // locator. The error is also logged when only the start function is missing.
    if (_applicationManager && wiring.initApplicationManager) {
        wiring.initApplicationManager(*_applicationManager);
    } else {
        engine::Log::Error("ApplicationManager not found");
    }
    world().clock().SetTargetFrameRate(60);
    world().clock().SetVSyncCount(0);
}
