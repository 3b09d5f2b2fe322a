#pragma once

#include <string>
#include <vector>

#include "data/records/BaseResponse.h"
#include "net/ConnectionPopups.h"

namespace nettest {

// Records what the requests would show, one line each, instead of showing it.
class RecordingPopups final : public ConnectionPopups {
  public:
    std::vector<std::string> opened;
    void OpenConnectionError() override { opened.push_back("ConnectionError"); }
    void OpenCantLoginToServer(const std::string& text) override {
        opened.push_back("CantLoginToServer: " + text);
    }
    void RemoveConnectionError() override { opened.push_back("-ConnectionError"); }
    void RemoveCantLoginToServer() override { opened.push_back("-CantLoginToServer"); }
    void OpenUpdateApp(const std::string& text) override { opened.push_back("UpdateApp: " + text); }
    void OpenViewMessage(const std::string& text) override {
        opened.push_back("ViewMessage: " + text);
    }
    void ShowServerError(const BaseResponse& reply) override {
        opened.push_back("ServerError " + std::to_string(reply.code) + ": " + reply.cause);
    }
    void ShowLoginScreen() override { opened.push_back("LoginScreen"); }
    void HideLoginScreen() override { opened.push_back("-LoginScreen"); }
    void ShowLoader() override { opened.push_back("Loader"); }
    void OpenRequestLoader() override { opened.push_back("RequestLoader"); }
    void CloseRequestLoader() override { opened.push_back("-RequestLoader"); }
    // The name of the popup on top, as the test sets it.
    std::string topPopup;
    std::string OpenedPopupName() const override { return topPopup; }
    void OpenProfileWindow(bool own) override {
        opened.push_back(own ? "ProfileRoot: Profile_Player" : "ProfileRoot: ProFile");
    }
    void ClearGamePopups() override { opened.push_back("-GamePopups"); }

    // The lines that were opened, without the removals, the loader and the login screen's moves.
    std::vector<std::string> Popups() const {
        std::vector<std::string> shown;
        for (const auto& line : opened)
            if (line[0] != '-' && line != "Loader" && line != "RequestLoader" &&
                line != "LoginScreen")
                shown.push_back(line);
        return shown;
    }
};

}  // namespace nettest
