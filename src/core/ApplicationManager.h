#pragma once

#include "engine/object/Component.h"

// The application controller on the main scene's object, beside Provider. The locator calls
// Init once it has added the managers; the login road starts from there.
class ApplicationManager : public engine::Component {
public:
    void Init();
};
