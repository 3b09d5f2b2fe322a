#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "ui/GameSkinType.h"
#include "ui/WindowType.h"

namespace engine::ui {
class LayoutDocument;
}

// Turns a window kind into a live object: loads the layout packaged under the skin, the folder of
// screen roots or popups and the kind's name ("CasinoTandrel/Layouts/PopUp/DailyBonus"),
// instantiates it at the top of the scene and names the new object after the kind, which is how
// the popup manager recognises it.
class ResourcesLoader : public engine::Component {
  public:
    GameSkinType skin = GameSkinType::Casino;  // CasinoTandrel once awake
    std::string root = "Layouts/Root/";        // the folder of screen roots
    std::string popUp = "Layouts/PopUp/";      // the folder of popups

    // A new object from the screen-root folder, or null (logged) when the kind has no layout.
    engine::GameObject* GetRoot(WindowType type);
    // A new object from the popup folder, or null (logged) when the kind has no layout.
    engine::GameObject* GetPopUp(WindowType type);
    // The layout at a path, not instantiated; none (logged) when there is none.
    std::shared_ptr<const engine::ui::LayoutDocument> Load(const std::string& path);
    using Loaded = std::function<void(std::shared_ptr<const engine::ui::LayoutDocument>)>;
    // The same as a frame task of the loader: one frame later the layout is read, and at the end
    // of that frame `callback` gets it; with no layout at the path it is not called. A callback
    // still due when the loader goes away is dropped with its task.
    void LoadAsync(std::string path, Loaded callback);

    // The layout path of a kind in a folder for the skin in use.
    std::string PathOf(const std::string& folder, WindowType type) const;

  protected:
    void Awake() override;

  private:
    engine::GameObject* Create(const std::string& folder, WindowType type);
    engine::Task LoadLater(std::string path, Loaded callback);
};
