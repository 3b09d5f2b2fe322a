#pragma once

#include <string>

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
    // Shows (true) or hides (false) the full-screen loader; LoaderHandler listens from Init on.
    BoolParametr SendLoaderEvent;

    void Init();
    void LoaderHandler(bool open);
    void SendLoader(bool open);
    void DisableLoaders();
    void SendSimpleLoader(bool open, const std::string& message);

  private:
    engine::Ref<engine::GameObject> loader;
    engine::Ref<engine::GameObject> simpleLoader;
};
