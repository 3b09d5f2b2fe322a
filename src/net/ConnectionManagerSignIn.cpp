// ConnectionManager: the account sign-in and the game-server login.
#include <charconv>
#include <fstream>

#include "core/Provider.h"
#include "core/holders/DirectoryHolder.h"
#include "data/json/JsonReader.h"
#include "data/json/JsonWriter.h"
#include "data/records/LoginSocket.h"
#include "data/records/UserLocation.h"
#include "engine/log/Log.h"
#include "engine/secrets/CredentialStore.h"
#include "net/ConnectionManager.h"
#include "net/ConnectionPopups.h"
#include "net/ConstantData.h"
#include "net/SignInRequests.h"
#include "net/SignInSettings.h"
#include "net/SocketIOManager.h"

using engine::Log;

namespace {

// The names of the stored credentials.
constexpr std::string_view kAccountToken = "gameToken";
constexpr std::string_view kXref = "XREF";
constexpr std::string_view kXsig = "XSIG";

DirectoryHolder* Directory() {
    return DirectoryHolder::Instance();
}

// Accepts only a text that is a decimal int from its first character to its last: "12" gives 12
// and "-5" gives -5, while "", " 5", "+5", "12a" and a number too large for int give no value.
std::optional<int> DecimalInt(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit and reports no error for it: "12a"
    // yields 12 with end at the "a". Comparing end with the end of the text is what rejects such
    // input.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return {};
    return value;
}

// Drops the three credentials that LoginResponse writes after an accepted sign-in, so that the
// next SendFacebookAuthorization does not repeat the refused signatures.
void DeleteSignatures() {
    engine::CredentialStore& store = engine::Secrets::Get();
    store.Delete(kAccountToken);
    store.Delete(kXref);
    store.Delete(kXsig);
}

}  // namespace

// Login type 1 signs in with the Facebook token and 2 as a guest, where the token is ignored. Any
// other value sends nothing.
void ConnectionManager::CasinoAuthorization(const std::string& facebookToken, const std::string& uid,
                                           int loginType) {
    if (loginType == 1) SendFacebookAuthorization(facebookToken, uid);
    if (loginType == 2) SendGuestAuthorization(uid);
}

void ConnectionManager::SendFacebookAuthorization(const std::string& facebookToken,
                                                 const std::string& uid) {
    // Both values are registered with the log before Send, so they are known as secrets by the
    // time the request goes out.
    Log::AddSecret(facebookToken);
    Log::AddSecret(uid);
    engine::CredentialStore& store = engine::Secrets::Get();
    // The last two values come from the credential store, where LoginResponse left them after the
    // last accepted sign-in.
    Send(requests::signin::kFacebook,
         {facebookToken, uid, SignInSettings::appId, GetBuildNumber(), SignInSettings::buildVersion,
          store.ReadOr(kXref), store.ReadOr(kXsig)});
}

void ConnectionManager::SendGuestAuthorization(const std::string& uid) {
    Log::AddSecret(uid);
    Send(requests::signin::kGuest, {uid, GetBuildNumber(), SignInSettings::buildVersion});
}

// Sorts the reply into one outcome, and the order of the checks matters: empty or unreadable,
// update required, server error (code 500), refusal, success. Only the first and the last send a
// login event; the others end in a popup, the login screen or a new sign-in request.
void ConnectionManager::LoginResponse(const std::string& reply) {
    if (reply.empty()) {
        SendLoginEvent(RequestStatus::Error);
        return;
    }
    auto user = core::json::Read<User>(reply);
    DirectoryHolder* directory = Directory();
    if (!user) {
        Log::Error("the sign-in reply is not an account record");
        // An unreadable reply also drops the account held, whereas an empty one, handled above,
        // leaves it in place.
        if (directory) directory->user.reset();
        SendLoginEvent(RequestStatus::Error);
        return;
    }
    // The secrets are registered as soon as the record is read, ahead of the branches below, some
    // of which write to the log.
    Log::AddSecret(user->authToken);
    Log::AddSecret(user->serverPass);
    Log::AddSecret(user->xref);
    Log::AddSecret(user->xsig);
    // Stored before the outcome is examined, so the account held may also come from a reply that
    // asks for an update, reports an error or refuses. Its presence alone does not mean that the
    // sign-in was accepted.
    if (directory) directory->user = *user;
    // The same condition that leads to the refusal branch below. Any other readable reply resets
    // the count, so only refusals in a row add up: refusal, code 500, refusal leaves it at 1.
    const bool rejected = !user->requireUpdate && !user->success && user->code != 500;
    if (!rejected) rejectedSignIns_ = 0;
    if (user->requireUpdate) {
        popups_.OpenUpdateApp("Please install an app update");
        return;
    }
    if (!user->success && user->code == 500) {
        popups_.ShowServerError(*user);
        // The sign-in ends here: the login screen, in place of the loader, lets the player try
        // again once the error is closed.
        popups_.ShowLoginScreen();
        return;
    }
    if (!user->success) {
        Log::Info("Incorrect Token");
        // Has to happen before ReloginRequested is raised, or the new attempt could still pick up
        // the stored signatures.
        DeleteSignatures();
        // The first refusal raises the count to 1 and asks for another sign-in. A second in a row
        // makes it 2, which sets it back to 0 and stops at the login screen, so the player's next
        // try starts a fresh count.
        if (++rejectedSignIns_ >= 2) {
            // Signing in again would be refused the same way: the player chooses on the login
            // screen instead of the client looping through sign-in and rejection.
            Log::Error(
                "the account was rejected twice in a "
                "row; back to the login screen");
            rejectedSignIns_ = 0;
            popups_.ShowLoginScreen();
            return;
        }
        ReloginRequested.Raise();
        return;
    }
    engine::CredentialStore& store = engine::Secrets::Get();
    // The writes stop at the first failure, because || does not evaluate the rest. A failure is
    // only logged: the player is still signed in for this session, but the stored credentials may
    // be incomplete.
    if (!store.Write(kAccountToken, user->authToken) || !store.Write(kXref, user->xref) ||
        !store.Write(kXsig, user->xsig))
        Log::Error(
            "the credential store did not keep the "
            "sign-in");
    popups_.HideLoginScreen();
    SendLoginEvent(RequestStatus::Done);
}

// Returns two values in every case, login then password, with empty strings when no account is
// held. Both callers check for the account first, so they do not send the empty pair.
std::vector<requests::FieldValue> ConnectionManager::GameLoginValues() {
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    const bool user = directory && directory->user;
    return {user ? directory->user->serverLogin : "", user ? directory->user->serverPass : ""};
}

void ConnectionManager::Login_Socket() {
    DirectoryHolder* directory = Directory();
    // Clears the old game token before asking for a new one; the rest of the poker user, its id
    // included, stays until AcceptGameLogin replaces it.
    if (directory && directory->pokerUser) directory->pokerUser->authToken.clear();
    SendGameLogin(requests::signin::kGameLogin);
}

// Without a signed-in account there is nothing to log in with, so it asks for a new Facebook
// sign-in and sends no request.
void ConnectionManager::SendGameLogin(const requests::Request& login) {
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    if (!directory || !directory->user) {
        ReloginFacebookRequested.Raise();
        return;
    }
    // Set before Send so that it already holds when the reply or a failure comes in.
    // EndUnusableLogin clears it when the reply turns out to be unusable.
    blockViewConnectionError = true;
    Send(login, GameLoginValues());
}

// Takes over a successful game login: the player record, the log's secrets, the fail-over state
// and the realtime socket. It returns false when the user id is not a number or there is no
// directory, and in both cases the player held is left unchanged.
bool ConnectionManager::AcceptGameLogin(const LoginSocket& login) {
    Log::AddSecret(login.authToken);
    auto userId = DecimalInt(login.userId);
    if (!userId) {
        Log::Error("the game server's user id is not a number: " + login.userId);
        return false;
    }
    DirectoryHolder* directory = Directory();
    if (!directory) return false;
    // Replaces the whole record, so any field not named here returns to its default instead of
    // surviving from the previous login.
    directory->pokerUser = PokerUser{.userId = *userId, .authToken = login.authToken};
    // The token this one replaces is used no more: the log stops looking for it, so that its list
    // of secrets does not grow with every login.
    if (gameToken_ != login.authToken) {
        // Reached only when the token has changed. If the server returned the same one, forgetting
        // it would undo the AddSecret at the top of this method. The held token is empty before
        // the first login, and then there is nothing to forget.
        if (!gameToken_.empty()) Log::ForgetSecret(gameToken_);
        gameToken_ = login.authToken;
    }
    failOver_.Restart();
    if (directory->user) directory->user->serverId = login.serverId;
    Provider* locator = Provider::Instance();
    // The socket is started last, once the player and the server id are in place. A missing
    // provider or socket manager does not fail the login.
    if (::SocketIOManager* socket = locator ? locator->SocketIOManager() : nullptr)
        socket->InitSocketManager(login.authToken);
    return true;
}

// Ends a game login that can be neither used nor retried: it lifts the block set by SendGameLogin
// and then opens the connection error. The method name serves only the log line.
void ConnectionManager::EndUnusableLogin(const char* method) {
    Log::Error(std::string(method) +
               ": the game server's reply is neither a login nor a refusal");
    blockViewConnectionError = false;
    popups_.OpenConnectionError();
}

void ConnectionManager::Login_SocketResponse(const std::string& reply) {
    auto login = core::json::Read<LoginSocket>(reply);
    // The whole reply is logged on the next line, so its token must be registered first. That is
    // why the reply is parsed before the check for an empty one.
    if (login) Log::AddSecret(login->authToken);
    Log::Info("Login_SocketResponce responce: " + reply);
    // An empty reply counts as a lost connection, not as an answer: the error popup is taken down
    // and the client reconnects.
    if (reply.empty()) {
        popups_.RemoveConnectionError();
        ReconnectToServer();
        return;
    }
    if (login && login->IsLogin()) {
        // A reply that has the form of a login can still fail here, for instance with a user id of
        // "abc", and then ends like an unreadable one.
        if (!AcceptGameLogin(*login)) EndUnusableLogin("Login_SocketResponse");
        return;
    }
    if (login && login->IsRefusal()) {
        std::string line = "ReconnectTrue ";
        // The word tells whether the token is empty. With no token and user id "7" the line reads
        // "ReconnectTrue True :7".
        line += login->authToken.empty() ? "True" : "False";
        line += " :";
        line += login->userId;
        Log::Error(line);
        GameLoginRefused.Raise();
        ReconnectToServer();
        return;
    }
    EndUnusableLogin("Login_SocketResponse");
}

void ConnectionManager::LoginToGameSocket() {
    Send(requests::signin::kEnterLobby);
}

void ConnectionManager::LoginToGameSocketResponse(const std::string& reply) {
    Log::Info("game-server login reply: " + reply);
}

// Returns the text between the first "=" and the second, or up to the end when there is no second.
// For "v=12=x" the signs are at 1 and 4, so two characters from position 2 are taken: "12". A
// missing, empty, overlong or malformed resource gives an empty string.
std::string ConnectionManager::GetBuildNumber() {
    std::ifstream in(SignInSettings::versionResource, std::ios::binary);
    if (!in) return {};
    // Room for one byte more than the limit: a resource of exactly the limit passes, and a longer
    // one shows itself by filling the extra byte, without being read in full.
    std::string text(SignInSettings::kMaxVersionBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A resource shorter than the buffer ends the read early, so gcount gives the real length and
    // cuts off the zero padding.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > SignInSettings::kMaxVersionBytes) {
        Log::Error("the Version resource is longer than " +
                   std::to_string(SignInSettings::kMaxVersionBytes) + " bytes");
        return {};
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (text.empty()) return {};
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos) {
        Log::Error("the Version resource has no \"=\"");
        return {};
    }
    const std::size_t end = text.find('=', equals + 1);
    return text.substr(equals + 1, end == std::string::npos ? std::string::npos : end - equals - 1);
}

// Unlike the Facebook sign-in, this request carries neither a user id nor the stored signatures.
void ConnectionManager::SendSavedAuthorization(const std::string& savedToken) {
    Log::AddSecret(savedToken);
    Send(requests::signin::kSaved,
         {savedToken, SignInSettings::appId, GetBuildNumber(), SignInSettings::buildVersion});
}

void ConnectionManager::PokerAuthorization() {
    AuthorizationToPoker();
}

void ConnectionManager::AuthorizationToPoker() {
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    // Does nothing without an account, and no event tells the caller so.
    if (!directory || !directory->user) return;
    Send(requests::signin::kPokerLogin, GameLoginValues());
}

void ConnectionManager::PokerLoginResponse(const std::string& reply) {
    if (reply.empty()) {
        SendLoginPokerEvent(RequestStatus::Error);
        return;
    }
    auto user = core::json::Read<PokerUser>(reply);
    if (!user) return;
    Log::AddSecret(user->authToken);
    // A user id of 0 stands for a failed login. It is checked before the record is stored, so the
    // poker user held survives the failure.
    if (user->userId == 0) {
        SendLoginPokerEvent(RequestStatus::Error);
        return;
    }
    // Stored before the event is sent, so that whoever handles it finds the new player.
    if (DirectoryHolder* directory = Directory()) directory->pokerUser = *user;
    SendLoginPokerEvent(RequestStatus::Done);
}

// Asks where the signed-in player is. Without an account the id sent is "0", so the request goes
// out either way.
void ConnectionManager::GetCurrentUserLocation() {
    const DirectoryHolder* directory = DirectoryHolder::Instance();
    UserIdsData ids;
    ids.userIds.push_back(
        std::to_string(directory && directory->user ? directory->user->userId : 0));
    Send(requests::signin::kUserLocation, {core::json::ToJson(ids)});
}

// One entry with a room id is enough to stop here. With none, or with a reply that does not read,
// the poker login follows.
void ConnectionManager::GetCurrentUserLocationResponse(const std::string& reply) {
    auto location = core::json::Read<UserLocation>(reply);
    if (location) {
        for (const auto& entry : location->data)
            if (!entry.roomId.empty()) return;
    }
    AuthorizationToPoker();
}
