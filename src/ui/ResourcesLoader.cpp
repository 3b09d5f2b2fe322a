/*
 * Builds window objects from packaged layouts. GetRoot and GetPopUp differ only in the folder they
 * hand to Create, which checks the kind, forms the path through PathOf, reads the layout through
 * Load and instantiates it. Load also serves the coroutine behind LoadAsync, so a failed read is
 * logged in one place.
 */
#include "ui/ResourcesLoader.h"

#include <utility>

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/ui/Layout.h"

void ResourcesLoader::Awake() {
    skin = GameSkinType::CasinoTandrel;
}

std::string ResourcesLoader::PathOf(const std::string& folder, WindowType type) const {
    // No separator is added after the folder, so it must end in its own slash: "Layouts/Root/"
    // with the kind named Lobby gives "CasinoTandrel/Layouts/Root/Lobby".
    return std::string(GameSkinTypeName(skin)) + "/" + folder + std::string(WindowTypeName(type));
}

engine::GameObject* ResourcesLoader::GetRoot(WindowType type) {
    return Create(root, type);
}

engine::GameObject* ResourcesLoader::GetPopUp(WindowType type) {
    return Create(popUp, type);
}

std::shared_ptr<const engine::ui::LayoutDocument> ResourcesLoader::Load(const std::string& path) {
    std::string error;
    auto document = engine::ui::LayoutLibrary::Instance().Load(path, &error);
    if (!document)
        engine::Log::Error("no layout at " + path + ": " + error);
    return document;
}

void ResourcesLoader::LoadAsync(std::string path, Loaded callback) {
    StartCoroutine(LoadLater(std::move(path), std::move(callback)), "LoadAsync");
}

// Both parameters are taken by value so that the coroutine frame owns them across the two waits; a
// reference could outlive the caller's argument.
engine::Task ResourcesLoader::LoadLater(std::string path, Loaded callback) {
    co_await engine::NextFrame();
    // The layout library reads and parses the file within this frame; the result is handed on
    // at its end, as a load that completes in the background would be.
    auto document = Load(path);
    co_await engine::EndOfFrame();
    if (document && callback) callback(std::move(document));
}

engine::GameObject* ResourcesLoader::Create(const std::string& folder, WindowType type) {
    const std::string_view name = WindowTypeName(type);
    // Checked before the path is built, since an empty name would leave a path that ends at the
    // folder.
    if (name.empty()) {
        engine::Log::Error("not a window kind: " +
                           std::to_string(static_cast<int>(type)));
        return nullptr;
    }
    auto document = Load(PathOf(folder, type));
    if (!document) return nullptr;
    engine::GameObject* object = engine::ui::Instantiate(world(), document);
    if (object) object->SetName(std::string(name));
    return object;
}
