#include "ClientScenes.h"

#include "core/ApplicationManager.h"
#include "core/Provider.h"
#include "core/SceneLoader.h"
#include "economy/FacebookPost.h"
#include "economy/InAppManager.h"
#include "net/ConnectionManager.h"
#include "net/SocketIOManager.h"

namespace {

template <class T>
T* Add(engine::GameObject& object) {
    return &object.AddComponent<T>();
}

}  // namespace

void RegisterClientScenes(engine::World& world) {
    world.RegisterScene(0, "Splash", [](engine::World& w) {
        w.CreateObject("SceneLoader").AddComponent<SceneLoader>();
    });
    world.RegisterScene(1, "StartGame", [](engine::World& w) {
        engine::GameObject& main = w.CreateObject("Provider");
        main.AddComponent<ApplicationManager>();
        main.AddComponent<Provider>();
    });
}

void InstallProviderWiring() {
    Provider::SetWiring(Provider::Wiring{
        .addResourcesLoader = {},
        .addConnectionManager = Add<ConnectionManager>,
        .addSocketIOManager = Add<SocketIOManager>,
        .addInAppManager = Add<InAppManager>,
        .addFacebookPost = Add<FacebookPost>,
    });
}
