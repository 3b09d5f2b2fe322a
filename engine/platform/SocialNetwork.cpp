/*
 * Holds the network in use in a function-local static and implements the desktop and the fake
 * network. Set destroys the previous network, so a reference kept from Get does not outlive it;
 * null puts the desktop one back. Both networks call a callback before the operation returns,
 * except a fake Init that is held, and they accept empty callbacks. The fake records the request
 * and changes its state first, so that a callback already sees the outcome.
 */
#include "engine/platform/SocialNetwork.h"

#include "engine/log/Log.h"

namespace engine::platform {
namespace {

std::unique_ptr<SocialNetwork>& Slot() {
    static std::unique_ptr<SocialNetwork> network = std::make_unique<DesktopSocialNetwork>();
    return network;
}

}  // namespace

SocialNetwork& Social::Get() {
    return *Slot();
}

void Social::Set(std::unique_ptr<SocialNetwork> network) {
    Slot() = network ? std::move(network) : std::make_unique<DesktopSocialNetwork>();
}

// The callback runs although IsInitialized stays false, so code waiting for it goes on and has to
// ask IsInitialized for the outcome.
void DesktopSocialNetwork::Init(Done onInitialised, HideGame) {
    Log::Info(std::string() + kUnavailable);
    if (onInitialised) onInitialised();
}

void DesktopSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>&,
                                                    LoginDone done) {
    if (done) done(SocialLoginResult{.cancelled = false, .error = kUnavailable});
}

void DesktopSocialNetwork::LogInWithPublishPermissions(const std::vector<std::string>&,
                                                       LoginDone done) {
    if (done) done(SocialLoginResult{.cancelled = false, .error = kUnavailable});
}

void DesktopSocialNetwork::Share(const SocialShare&, ShareDone done) {
    if (done) done(false);
}

void DesktopSocialNetwork::InviteToApp(const AppInvite&, InviteDone done) {
    if (done) done(AppInviteResult{.cancelled = false, .error = kUnavailable});
}

void DesktopSocialNetwork::Permissions(PermissionsDone done) {
    if (done) done(SocialPermissions{.error = kUnavailable, .data = {}});
}

void DesktopSocialNetwork::UploadPhoto(const SocialPhoto&, UploadDone done) {
    if (done) done(kUnavailable);
}

// Each call replaces hideGame, even a held one; initialised stays as it was while the Init is
// held.
void FakeSocialNetwork::Init(Done onInitialised, HideGame onHideGame) {
    ++initCalls;
    hideGame = std::move(onHideGame);
    if (holdsInit) {
        heldInits.push_back(std::move(onInitialised));
        return;
    }
    if (initialisesOnInit) initialised = true;
    if (onInitialised) onInitialised();
}

void FakeSocialNetwork::FinishInits() {
    // The list is moved out before the callbacks run: one that calls Init again while holdsInit is
    // set adds to heldInits, not to the vector being walked, and waits for the next FinishInits.
    std::vector<Done> held = std::move(heldInits);
    heldInits.clear();
    if (initialisesOnInit) initialised = true;
    for (Done& done : held)
        if (done) done();
}

std::optional<SocialAccessToken> FakeSocialNetwork::AccessToken() const {
    // A test may set token directly, without a login, so the masking is registered here as well.
    if (token) Log::AddSecret(token->token);
    return token;
}

void FakeSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                 LoginDone done) {
    loginPermissions.push_back(permissions);
    // A cancelled or failed login leaves an earlier token in place, so IsLoggedIn can still be
    // true afterwards.
    if (!loginResult.cancelled && loginResult.error.empty()) {
        token = loginToken;
        Log::AddSecret(loginToken.token);
    }
    if (done) done(loginResult);
}

void FakeSocialNetwork::LogInWithPublishPermissions(const std::vector<std::string>& asked,
                                                    LoginDone done) {
    publishPermissions.push_back(asked);
    if (!publishLoginResult.cancelled && publishLoginResult.error.empty()) {
        // An entry already listed is overwritten and a missing one appended: with
        // "publish_actions" listed as "declined" and publishStatus "granted", asking for it turns
        // that entry to "granted" and adds no second one.
        for (const std::string& name : asked) {
            bool listed = false;
            for (SocialPermission& entry : permissions.data) {
                if (entry.permission != name) continue;
                entry.status = publishStatus;
                listed = true;
            }
            if (!listed) permissions.data.push_back({name, publishStatus});
        }
    }
    if (done) done(publishLoginResult);
}

void FakeSocialNetwork::Permissions(PermissionsDone done) {
    ++permissionReads;
    if (done) done(permissions);
}

void FakeSocialNetwork::UploadPhoto(const SocialPhoto& photo, UploadDone done) {
    photos.push_back(photo);
    if (done) done(uploadError);
}

void FakeSocialNetwork::LogOut() {
    ++logOuts;
    token.reset();
}

void FakeSocialNetwork::Share(const SocialShare& post, ShareDone done) {
    shared.push_back(post);
    if (done) done(sharePosts);
}

void FakeSocialNetwork::InviteToApp(const AppInvite& invite, InviteDone done) {
    invites.push_back(invite);
    if (done) done(inviteResult);
}

}  // namespace engine::platform
