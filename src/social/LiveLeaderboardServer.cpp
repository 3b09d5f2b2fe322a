/*
 * Builds the set of functions through which a leaderboard reaches the connection, the popups, the
 * player handler and the economy screens. Services are looked up at each call, and only buyFor
 * captures anything, a reference to the world. Board and buddy asks without a connection are
 * answered at once with an empty text, so their callers still hear back. The challenge is the one
 * function with several steps, ending either in a decline notice or in a waiting window.
 */
#include "core/Services.h"
#include "economy/ChipTransfers.h"
#include "economy/ShopScreens.h"
#include "core/holders/PlayerHolder.h"
#include "net/ConnectionManager.h"
#include "net/PlayerHandler.h"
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
    server.buddies = [](LeaderboardServer::Reply reply) {
        if (ConnectionManager* connection = services::Connection())
            connection->GetBuddies(std::move(reply));
        else
            reply({});
    };
    server.searchBuddies = [](const std::string& search, const std::string& page,
                              const std::string& online, LeaderboardServer::Reply reply) {
        if (ConnectionManager* connection = services::Connection())
            connection->SearchBuddies(std::move(reply), search, page, online,
                                      kLeaderboardSearchLevel, kLeaderboardSearchPerPage);
        else
            reply({});
    };
    server.challenge = [](const std::string& userId, const std::string& photo) {
        PlayerHandler* players = PlayerHandler::Instance();
        if (!players) return;
        const PlayerHolder* holder = PlayerHolder::Instance();
        // Without player data the own photo is an empty text, and the waiting window opens all the
        // same.
        const std::string ownPhoto =
            holder && holder->userInfo() ? holder->userInfo()->photo : std::string();
        // When the challenge is not sent, the decline coroutine runs with the other player's photo
        // and the current window stays open. It is started on the player handler, so it does not
        // depend on the leaderboard.
        if (!players->SendChallenge(userId)) {
            players->StartCoroutine(players->Wait_1X1_Decline(photo), "Wait_1X1_Decline");
            return;
        }
        if (auto* popups = PopupViewManager::Instance()) {
            // ClosePopup comes first because it closes the window on top: in the reverse order it
            // would take away the waiting window just opened. The texts are the own photo, then
            // the challenged player's.
            popups->ClosePopup();
            popups->OpenPopup(WindowType::PvPGameRequest_Wait, WindowState::Null, {ownPhoto, photo});
        }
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
