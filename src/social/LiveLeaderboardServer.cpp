#include "core/Services.h"
#include "net/ConnectionManager.h"
#include "social/LeaderBoardController.h"
#include "ui/PopupViewManager.h"
#include "ui/WindowState.h"

LeaderboardServer LiveLeaderboardServer() {
    LeaderboardServer server;
    server.removeBuddy = [](const std::string& userId) {
        if (ConnectionManager* connection = services::Connection())
            connection->SendBuddyDelete(userId, {});
    };
    server.popup = [](WindowType type, std::vector<std::string> texts) {
        if (auto* popups = PopupViewManager::Instance())
            popups->OpenPopup(type, WindowState::Null, std::move(texts));
    };
    server.closePopup = [] {
        if (auto* popups = PopupViewManager::Instance()) popups->ClosePopup();
    };
    server.requestLoader = [](bool open) {
        if (auto* popups = PopupViewManager::Instance()) popups->OpenRequestLoader(open);
    };
    return server;
}
