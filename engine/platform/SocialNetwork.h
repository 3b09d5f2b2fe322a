#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class HttpClient;
}

namespace engine::platform {

// The social network's access token of the logged-in user. `token` is a credential: whoever
// reads it registers it with the log's masking (the implementations do so when they hand it out).
struct SocialAccessToken {
    std::string token;
    std::string userId;
};

struct SocialLoginResult {
    bool cancelled = false;
    // Why the login failed; empty when it succeeded or was cancelled.
    std::string error;
};

// One post to the player's wall.
struct SocialShare {
    // The social-network id of the wall that receives the post; empty for the own wall.
    std::string to;
    std::string link;
    std::string name;
    std::string caption;
    std::string description;
    std::string picture;
};

// An app request to the player's friends on the network.
struct AppInvite {
    std::string message;
    // Which friends the network offers ("app_non_users": those who do not use the app yet).
    std::string filter;
};

struct AppInviteResult {
    bool cancelled = false;
    // Why the invite failed; empty when it was sent or cancelled.
    std::string error;
};

// One permission of the signed-in user as the network reports it ("publish_actions", "granted").
struct SocialPermission {
    std::string permission;
    std::string status;
};

struct SocialPermissions {
    // Why the list could not be read; empty when it was.
    std::string error;
    std::vector<SocialPermission> data;
};

// A photo for the player's albums.
struct SocialPhoto {
    // The picture, PNG-encoded.
    std::string png;
    std::string fileName;
    // The text that goes with it; none when empty.
    std::string message;
};

// The social network's SDK. Callbacks run on the main thread; an implementation may call them
// before the operation returns.
class SocialNetwork {
  public:
    using Done = std::function<void()>;
    // True when the game is shown again, false when the SDK's dialogs cover it.
    using HideGame = std::function<void(bool isGameShown)>;
    using LoginDone = std::function<void(const SocialLoginResult&)>;
    using ShareDone = std::function<void(bool posted)>;
    using InviteDone = std::function<void(const AppInviteResult&)>;
    using PermissionsDone = std::function<void(const SocialPermissions&)>;
    // The error text; empty when the photo was uploaded.
    using UploadDone = std::function<void(const std::string& error)>;

    virtual ~SocialNetwork() = default;

    virtual void Init(Done onInitialised, HideGame onHideGame) = 0;
    virtual bool IsInitialized() const = 0;
    // Reports the app's activation to the network.
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<SocialAccessToken> AccessToken() const = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          LoginDone done) = 0;
    // Asks the player to grant these publishing permissions; a login that is not cancelled may
    // still leave them declined.
    virtual void LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                             LoginDone done) = 0;
    virtual void LogOut() = 0;
    virtual void Share(const SocialShare& post, ShareDone done) = 0;
    virtual void InviteToApp(const AppInvite& invite, InviteDone done) = 0;
    // The signed-in user's permissions and their statuses.
    virtual void Permissions(PermissionsDone done) = 0;
    // Uploads a photo to the signed-in user's albums.
    virtual void UploadPhoto(const SocialPhoto& photo, UploadDone done) = 0;
};

// The desktop has no social network: the SDK never becomes initialised, a login fails, a share
// is not posted and an invite fails.
class DesktopSocialNetwork final : public SocialNetwork {
  public:
    static constexpr const char* kUnavailable = "no social network is available on this device";

    void Init(Done onInitialised, HideGame onHideGame) override;
    bool IsInitialized() const override { return false; }
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return false; }
    std::optional<SocialAccessToken> AccessToken() const override { return std::nullopt; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  LoginDone done) override;
    void LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                     LoginDone done) override;
    void LogOut() override {}
    void Share(const SocialShare& post, ShareDone done) override;
    void InviteToApp(const AppInvite& invite, InviteDone done) override;
    void Permissions(PermissionsDone done) override;
    void UploadPhoto(const SocialPhoto& photo, UploadDone done) override;
};

// For tests: the test sets what the SDK reports and how a login or a share ends, and reads what
// was asked of it.
class FakeSocialNetwork final : public SocialNetwork {
  public:
    // Whether Init makes the SDK initialised.
    bool initialisesOnInit = true;
    // Whether Init waits for FinishInits instead of ending at once.
    bool holdsInit = false;
    bool initialised = false;
    std::optional<SocialAccessToken> token;
    // How the next logins end: a result with no error and not cancelled logs in with `loginToken`.
    SocialLoginResult loginResult;
    SocialAccessToken loginToken;
    bool sharePosts = true;
    // How the next invites end.
    AppInviteResult inviteResult;
    // What the permission list answers, and how the next publish logins end: with no error and
    // not cancelled, each permission asked for takes `publishStatus` in `permissions`.
    SocialPermissions permissions;
    SocialLoginResult publishLoginResult;
    std::string publishStatus = "granted";
    // The error of the next uploads; empty for an upload that succeeds.
    std::string uploadError;

    int initCalls = 0;
    int activations = 0;
    int logOuts = 0;
    std::vector<std::vector<std::string>> loginPermissions;
    std::vector<SocialShare> shared;
    std::vector<AppInvite> invites;
    std::vector<std::vector<std::string>> publishPermissions;
    int permissionReads = 0;
    std::vector<SocialPhoto> photos;
    HideGame hideGame;
    std::vector<Done> heldInits;

    void Init(Done onInitialised, HideGame onHideGame) override;
    // Ends every held Init, in the order they were asked.
    void FinishInits();
    bool IsInitialized() const override { return initialised; }
    void ActivateApp() override { ++activations; }
    bool IsLoggedIn() const override { return token.has_value(); }
    std::optional<SocialAccessToken> AccessToken() const override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  LoginDone done) override;
    void LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                     LoginDone done) override;
    void LogOut() override;
    void Share(const SocialShare& post, ShareDone done) override;
    void InviteToApp(const AppInvite& invite, InviteDone done) override;
    void Permissions(PermissionsDone done) override;
    void UploadPhoto(const SocialPhoto& photo, UploadDone done) override;
};

// The social network of the development server at `base` ("http://127.0.0.1:8080"): its
// sign-in hands out a token of the server's, and its posts, photos and invites are recorded by
// the server, whose control hooks decide how a login, a publishing permission and an invite end.
std::unique_ptr<SocialNetwork> MakeDevelopmentSocialNetwork(engine::HttpClient& http,
                                                            std::string base);

// The social network in use; the app and the tests install it. The desktop's until then.
class Social {
  public:
    static SocialNetwork& Get();
    static void Set(std::unique_ptr<SocialNetwork> network);
};

}  // namespace engine::platform
