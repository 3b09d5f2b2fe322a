#pragma once

#include "engine/object/Component.h"
#include "ui/WindowState.h"

// The application controller on the main scene's object, beside Provider. The locator calls
// Init once it has added the managers; the login road starts from there.
class ApplicationManager : public engine::Component {
public:
    // Room while a table is running, Null otherwise; written by the table, read by the popups.
    ::WindowState WindowState = ::WindowState::Null;
    // Set by the social re-login button; the popup manager keeps its popups through the next
    // sleep while it is set, and clears it.
    bool loginAndPost = false;

    void Init();
};
