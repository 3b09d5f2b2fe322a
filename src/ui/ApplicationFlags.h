#pragma once

#include "ui/WindowState.h"

// The flags of the application controller that the popup framework reads and writes. The
// controller sits above this layer and derives from it; the popup manager finds it among the
// loaded objects by type.
class ApplicationFlags {
  public:
    // Room while a table is running, Null otherwise; written by the table, read by the popups.
    ::WindowState WindowState = ::WindowState::Null;
    // Set by the social re-login button; the popup manager keeps its popups through the next
    // sleep while it is set, and clears it.
    bool loginAndPost = false;
    // While set, the pause and resume notifications are ignored: the store's purchase screen,
    // which pauses the app, is up.
    bool closePause = false;

  protected:
    ApplicationFlags() = default;
    virtual ~ApplicationFlags() = default;
};
