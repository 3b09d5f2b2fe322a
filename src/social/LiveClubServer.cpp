/*
 * Fills a ClubServer with functions that reach the running client: requests go to the connection,
 * windows to the popup manager, pictures to the loader and wall posts to the economy code. Each
 * service is looked up when a function is called, not when the server is built, so none has to
 * exist at that time. A request without a connection is answered at once with an empty text, while
 * popup and picture calls without their manager do nothing.
 */
#include "core/Services.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "economy/WallPost.h"
#include "net/ConnectionManager.h"
#include "social/ClubServer.h"
#include "ui/DataLoadManager.h"
#include "ui/PopupViewManager.h"
#include "ui/WindowState.h"

namespace {

// Returns null only after answering the reply itself, so a caller that gets null must not answer
// again.
ConnectionManager* Connection(const ClubServer::Reply& reply) {
    ConnectionManager* connection = services::Connection();
    if (!connection) {
        engine::Log::Warning("no connection: the club request is not sent");
        // Runs before the request function returns; the asker has to be ready for its answer at
        // that point.
        if (reply) reply("");
    }
    return connection;
}

}  // namespace

ClubServer LiveClubServer() {
    ClubServer server;
    server.images = [](ClubServer::Reply reply) {
        // The helper borrows `reply` by reference in the condition, and only the body moves it
        // away. The other requests follow the same order.
        if (auto* c = Connection(reply)) c->GetImagesForClub(std::move(reply));
    };
    server.create = [](const std::string& name, const std::string& pic, ClubServer::Reply reply) {
        if (auto* c = Connection(reply)) c->CreateClub(std::move(reply), name, pic);
    };
    server.clubs = [](int page, const std::string& search, ClubServer::Reply reply) {
        // The same page size serves the clubs and the people of a club, sent as text in both
        // requests.
        if (auto* c = Connection(reply))
            c->GetClubs(page, search, std::move(reply), std::to_string(clubs::kPageSize));
    };
    server.join = [](const std::string& clubId, ClubServer::Reply reply) {
        if (auto* c = Connection(reply)) c->JoinClub(clubId, std::move(reply));
    };
    server.leave = [](const std::string& clubId, ClubServer::Reply reply) {
        if (auto* c = Connection(reply)) c->LeaveClub(clubId, std::move(reply));
    };
    server.details = [](const std::string& clubId, ClubServer::Reply reply) {
        if (auto* c = Connection(reply)) c->GetClubDetails(std::move(reply), clubId);
    };
    server.people = [](int page, const std::string& clubId, ClubServer::Reply reply) {
        if (auto* c = Connection(reply))
            c->GetClubUsers(std::move(reply), std::to_string(page), "xp", clubId,
                            std::to_string(clubs::kPageSize));
    };
    server.userClub = [](ClubServer::Reply reply) {
        if (auto* c = Connection(reply)) c->GetUserClub(std::move(reply));
    };
    server.popup = [](WindowType type, std::vector<std::string> texts) {
        if (auto* popups = PopupViewManager::Instance())
            popups->OpenPopup(type, WindowState::Null, std::move(texts));
    };
    server.closePopup = [] {
        if (auto* popups = PopupViewManager::Instance()) popups->ClosePopup();
    };
    server.picture = [](const std::string& url, engine::Ref<engine::GameObject> picture) {
        DataLoadManager* pictures = DataLoadManager::Instance();
        engine::GameObject* object = picture.Get();
        if (!pictures || !object) return;
        // The coroutine runs on the loader, so it does not hang on the window that asked. It gets
        // the Ref instead of the raw pointer checked above, because the object may be gone by the
        // time the picture arrives.
        pictures->StartCoroutine(pictures->LoadPhoto(url, picture), "LoadClubPicture");
    };
    server.post = [](const std::string& kind, const std::string& clubName,
                     const std::string& picture) {
        economy::PostToWall(kind, {}, {{"[name]", clubName}}, economy::Picture::Optional, picture);
    };
    return server;
}
