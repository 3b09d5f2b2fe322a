#include "core/Services.h"
#include "economy/ChipTransfers.h"
#include "economy/ShopScreens.h"
#include "net/ConnectionManager.h"
#include "social/LeaderBoardController.h"
#include "ui/PopupViewManager.h"
#include "ui/WindowState.h"

LeaderboardServer LiveLeaderboardServer(engine::World& world) {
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
    // The answer's ranks choose the post that goes to the friend's wall.
    server.brag = [](const std::string& userId) { economy::BragToFriend(userId); };
    server.profile = [](int userId) {
        if (ConnectionManager* connection = services::Connection())
            connection->GetUserProfile(userId);
    };
    // The world holds the board that holds this server, so it outlives it.
    server.buyFor = [&world](const std::string& userId, const std::string& name,
                             const std::string& photo) {
        economy::OpenChipsShop(world, userId, name, photo);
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
