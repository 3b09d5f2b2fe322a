#include "core/SceneLoader.h"

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/platform/PushMessaging.h"
#include "engine/prefs/Prefs.h"

void SceneLoader::Awake() {
    auto& prefs = engine::Prefs::Get();
    if (prefs.HasKey("FirebaseToken")) return;
    // Plain handlers, not bound to this object: a token that arrives after the splash scene has
    // gone is still stored.
    auto& push = engine::platform::Platform::Push();
    push.TokenReceived.Add(
        [](const std::string& token) { engine::Prefs::Get().SetString("FirebaseToken", token); });
    push.MessageReceived.Add([](const engine::platform::PushMessage& message) {
        engine::Log::Info("Received a new message from: " + message.from);
    });
    prefs.SetInt("FirebaseInit", 1);
}

void SceneLoader::Start() {
    StartCoroutine(LoadMainScene(), "LoadMainScene");
}

engine::Task SceneLoader::LoadMainScene() {
    world().UnloadUnusedAssets();
    co_await engine::EndOfFrame();
    world().LoadSceneAsync("StartGame");
}
