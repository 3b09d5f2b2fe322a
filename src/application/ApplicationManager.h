#pragma once

#include <string>
#include <unordered_map>

#include "core/ApplicationState.h"
#include "engine/event/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "ui/ApplicationFlags.h"

// The application controller on the main scene's object, beside Provider. The locator calls
// Init once it has added the managers; the login road starts from there. It owns the full-screen
// loader and the small loader with a text.
class ApplicationManager : public engine::Component, public ApplicationFlags {
  public:
    using BoolParametr = engine::Event<bool>;

    ApplicationState state = ApplicationState::None;
    // The number words of the feed texts ("number-" + word), read with them at every
    // configuration load; the chips and time-bonus popups show amounts in words with them.
    std::unordered_map<std::string, std::string> convertDataList;
    // Shows (true) or hides (false) the full-screen loader; LoaderHandler listens from Init on.
    BoolParametr SendLoaderEvent;

    // Starts the application: wires the configuration load's own steps and shows the loader.
    void Init();
    // Builds the money suffix list (Helper.convertDataKeys) from the configuration's
    // money.postfixes; an empty text or one without "/" leaves the list as it is.
    void InitPostfixes();
    void LoaderHandler(bool open);
    void SendLoader(bool open);
    void DisableLoaders();
    void SendSimpleLoader(bool open, const std::string& message);

  private:
    // The feed texts through the social posts, which hand back the number words.
    void InitFeedDataList();

    engine::Ref<engine::GameObject> loader;
    engine::Ref<engine::GameObject> simpleLoader;
};
