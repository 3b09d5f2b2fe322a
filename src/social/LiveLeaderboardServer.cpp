#include "core/Services.h"
#include "engine/log/Log.h"
#include "net/ConnectionManager.h"
#include "social/LeaderBoardController.h"
#include "ui/PopupViewManager.h"
#include "ui/WindowState.h"

LeaderboardServer LiveLeaderboardServer() {
    LeaderboardServer server;
    server.board = [](PageType type, LeaderboardServer::Reply reply) {
        if (ConnectionManager* connection = services::Connection())
            connection->GetLeaderboard(std::move(reply), type, "all");
        else
            reply({});
    };
    server.chipsLimit = [](const std::string& userId, LeaderboardServer::Reply reply) {
        if (ConnectionManager* connection = services::Connection())
            connection->GetChipsLimit(std::move(reply), userId);
    };
    server.brag = [](const std::string& userId) {
        if (ConnectionManager* connection = services::Connection())
            connection->BragToFriend(userId, [](const std::string& reply) {
                engine::Log::Info("brag answered: " + reply);
            });
    };
    server.profile = [](int userId) {
        if (ConnectionManager* connection = services::Connection())
            connection->GetUserProfile(userId);
    };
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
