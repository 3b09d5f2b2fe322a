#pragma once

#include <string>

struct BaseResponse;

// What the requests and the realtime channel show the player: the connection popups, the
// sign-in's popups and the full-screen loader. The client's form opens them through the popup
// manager and the application controller; tests record them.
class ConnectionPopups {
  public:
    virtual ~ConnectionPopups() = default;
    // ConnectionError, without a message.
    virtual void OpenConnectionError() = 0;
    // CantLoginToServer in state Null with the one text.
    virtual void OpenCantLoginToServer(const std::string& text) = 0;
    // Takes one held ConnectionError or CantLoginToServer popup off the stack, if there is one.
    virtual void RemoveConnectionError() = 0;
    virtual void RemoveCantLoginToServer() = 0;
    // UpdateApp in state Null with the one text.
    virtual void OpenUpdateApp(const std::string& text) = 0;
    // ViewMessage in state Null with the one text.
    virtual void OpenViewMessage(const std::string& text) = 0;
    // What the server's error code of a refused reply maps to (the error mapping).
    virtual void ShowServerError(const BaseResponse& reply) = 0;
    // The login screen: shown (with the full-screen loader hidden) or hidden.
    virtual void ShowLoginScreen() = 0;
    virtual void HideLoginScreen() = 0;
    // Shows the full-screen loader.
    virtual void ShowLoader() = 0;
    // Opens the small loader that waits for a request; closes it, if it is open.
    virtual void OpenRequestLoader() = 0;
    virtual void CloseRequestLoader() = 0;
    // The name of the popup on top ("" when none is shown).
    virtual std::string OpenedPopupName() const = 0;
    // The profile window of PlayerHolder.userProfile: the own view, or another player's.
    virtual void OpenProfileWindow(bool own) = 0;
    // Destroys the popups held for the game (the table is being left).
    virtual void ClearGamePopups() = 0;
};
