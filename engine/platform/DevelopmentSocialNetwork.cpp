// The development server's social network: the sign-in, the session, the permissions, the posts,
// the photos and the invites are the server's /__social answers, one line per item and
// tab-separated fields, so that a test or a person decides through the server's control hooks
// how a login or an invite ends, and reads what was posted.
#include <functional>
#include <memory>
#include <utility>

#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "engine/platform/DevelopmentAnswers.h"
#include "engine/platform/SocialNetwork.h"

namespace engine::platform {

namespace {

// The longest answer of the network read; a longer one fails the step.
constexpr std::size_t kMaxSocialAnswerBytes = 64 * 1024;
// The most permissions read from one answer.
constexpr std::size_t kMaxPermissions = 64;

// Turns each social call into one HTTP request and its answer into the caller's callback. The
// public methods gather the fields and two endings, Get or Post builds the request, and Start
// sends it; the answer's text is then cut into rows, and the first field of the first row often
// decides the outcome. The session lives in a shared State that the callbacks reach through a weak
// pointer, never through the network object itself. Init and LogIn fill the token there, LogOut
// clears it, and the other calls send whatever token is held, or an empty one.
class DevelopmentSocialNetwork final : public SocialNetwork {
  public:
    DevelopmentSocialNetwork(HttpClient& http, std::string base)
        : http_(http), watch_(http.Watch()), base_(std::move(base)) {}

    // The SDK comes up with the session the server still holds (a sign-in of an earlier run).
    void Init(Done onInitialised, HideGame) override {
        Get("/__social/session", {},
            [done = onInitialised](State& state, const HttpResponse& answer) {
                if (!answer.ok()) {
                    Log::Error("the development social network did not answer: " + answer.error);
                } else {
                    // Set even when the server holds no session: being initialised and being
                    // signed in are separate states. After a failed answer it stays false, yet the
                    // caller's callback still runs, so the callback alone does not prove success.
                    state.initialised = true;
                    state.TakeSession(AnswerRows(answer.body));
                }
                if (done) done();
            },
            [done = std::move(onInitialised)] {
                if (done) done();
            });
    }

    bool IsInitialized() const override { return state_->initialised; }
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return state_->token.has_value(); }

    std::optional<SocialAccessToken> AccessToken() const override {
        // The token is registered with the log's masking before it leaves this class, so a caller
        // that logs it does not print it in clear.
        if (state_->token) Log::AddSecret(state_->token->token);
        return state_->token;
    }

    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  LoginDone done) override {
        LogIn("read", permissions, std::move(done));
    }

    void LogInWithPublishPermissions(const std::vector<std::string>& permissions,
                                     LoginDone done) override {
        LogIn("publish", permissions, std::move(done));
    }

    void LogOut() override {
        // The token is copied before the reset, because the request still has to name the session
        // it ends. The user is signed out locally at once, whatever the server answers; a failed
        // request only leaves a warning.
        const std::string token = TokenText();
        state_->token.reset();
        Post("/__social/logout", {{"access_token", token}},
             [](State&, const HttpResponse& answer) {
                 if (!answer.ok()) Log::Warning("the social sign-out was not heard: " + answer.error);
             },
             [] {});
    }

    void Share(const SocialShare& post, ShareDone done) override {
        // The second ending, for when the network or its client is gone. It holds its own copy of
        // the callback, and an empty callback is allowed, which is why it is tested before the
        // call.
        auto failed = [done] {
            if (done) done(false);
        };
        Post("/__social/feed",
             {{"access_token", TokenText()},
              {"to", post.to},
              {"link", post.link},
              {"name", post.name},
              {"caption", post.caption},
              {"description", post.description},
              {"picture", post.picture}},
             [done](State&, const HttpResponse& answer) {
                 // The caller learns only true or false; the server's reason goes to the log
                 // alone.
                 if (!answer.ok()) Log::Error("the post was refused: " + Reason(answer));
                 if (done) done(answer.ok());
             },
             failed);
    }

    void InviteToApp(const AppInvite& invite, InviteDone done) override {
        auto failed = [done] {
            if (done) done(AppInviteResult{.cancelled = false, .error = kGone});
        };
        Post("/__social/invite",
             {{"access_token", TokenText()}, {"message", invite.message}, {"filter", invite.filter}},
             [done](State&, const HttpResponse& answer) {
                 AppInviteResult result;
                 const auto rows = AnswerRows(answer.body);
                 // An ok answer without any row counts as an error too. Reading [0] after this
                 // test needs no size check, since SplitAnswer yields at least one field for each
                 // line.
                 if (!answer.ok() || rows.empty())
                     result.error = Reason(answer);
                 else
                     result.cancelled = rows.front()[0] == "cancelled";
                 if (done) done(result);
             },
             failed);
    }

    void Permissions(PermissionsDone done) override {
        auto failed = [done] {
            if (done) done(SocialPermissions{.error = kGone, .data = {}});
        };
        Get("/__social/permissions", {{"access_token", TokenText()}},
            [done](State&, const HttpResponse& answer) {
                SocialPermissions permissions;
                if (!answer.ok()) {
                    permissions.error = Reason(answer);
                } else {
                    for (const auto& row : AnswerRows(answer.body)) {
                        // A row needs two fields to make an entry; a shorter one is passed over
                        // without failing the rest of the answer.
                        if (row.size() < 2) continue;
                        // The test comes before the push, so 64 entries are kept and the 65th
                        // complete row brings the warning and ends the loop. The caller still
                        // receives the first 64 with no error set.
                        if (permissions.data.size() == kMaxPermissions) {
                            Log::Warning("permissions past " + std::to_string(kMaxPermissions) +
                                         " are left out");
                            break;
                        }
                        permissions.data.push_back({row[0], row[1]});
                    }
                }
                if (done) done(permissions);
            },
            failed);
    }

    void UploadPhoto(const SocialPhoto& photo, UploadDone done) override {
        HttpFields form = {{"access_token", TokenText()},
                           {"image", photo.png},
                           {"filename", photo.fileName}};
        // The message field is left out altogether when there is no text, rather than sent empty.
        if (!photo.message.empty()) form.emplace_back("message", photo.message);
        Post("/__social/photos", std::move(form),
             [done](State&, const HttpResponse& answer) {
                 // The callback takes one string: empty for a photo that was accepted, otherwise
                 // the reason it was not.
                 if (done) done(answer.ok() ? std::string() : Reason(answer));
             },
             [done] {
                 if (done) done(kGone);
             });
    }

  private:
    static constexpr const char* kGone = "the development social network is gone";

    struct State;
    using Then = std::function<void(State&, const HttpResponse&)>;
    using Failed = std::function<void()>;

    // What the answers reach: it outlives the network while a request is in flight.
    struct State {
        bool initialised = false;
        // Empty means signed out; IsLoggedIn, AccessToken and TokenText all read the session from
        // here.
        std::optional<SocialAccessToken> token;

        // "token\tuser id": the signed-in user; nothing else leaves him signed out.
        void TakeSession(const std::vector<std::vector<std::string>>& rows) {
            // The old token goes first, so rows that are missing or too short end the session
            // instead of keeping a stale one. An empty user id is accepted, an empty token is not.
            token.reset();
            if (rows.empty() || rows.front().size() < 2 || rows.front()[0].empty()) return;
            Log::AddSecret(rows.front()[0]);
            token = SocialAccessToken{rows.front()[0], rows.front()[1]};
        }
    };

    // The server's refusal in its own words, or the transport's.
    static std::string Reason(const HttpResponse& answer) {
        const auto rows = AnswerRows(answer.body);
        // The server's words are the second field of the first row: "error\tno such user" gives
        // "no such user". A row with a single field falls through to the transport's error, and to
        // "no answer" when that is empty as well.
        if (!rows.empty() && rows.front().size() > 1) return rows.front()[1];
        return answer.error.empty() ? "no answer" : answer.error;
    }

    // Gives an empty string when signed out, so requests carry the access_token field either way
    // and the server decides what to do without a session.
    std::string TokenText() const { return state_->token ? state_->token->token : std::string(); }

    // "granted\ttoken\tuser id" signs the user in; "cancelled" is the player's no; anything else
    // is an error.
    void LogIn(const char* kind, const std::vector<std::string>& permissions, LoginDone done) {
        std::string list;
        // Joins the names with commas and no spaces: {"email", "friends"} becomes "email,friends",
        // and an empty list stays an empty string.
        for (const std::string& permission : permissions)
            list += (list.empty() ? "" : ",") + permission;
        Post("/__social/login",
             {{"kind", kind}, {"permissions", list}, {"access_token", TokenText()}},
             [done](State& state, const HttpResponse& answer) {
                 SocialLoginResult result;
                 const auto rows = AnswerRows(answer.body);
                 if (answer.ok() && !rows.empty() && rows.front()[0] == "granted") {
                     std::vector<std::vector<std::string>> session = rows;
                     // Dropping the leading word leaves the layout TakeSession expects:
                     // "granted\tabc\t7" becomes {"abc", "7"}, token then user id. Without this
                     // step "granted" would be stored as the token.
                     session.front().erase(session.front().begin());
                     state.TakeSession(session);
                     // TakeSession has already cleared any earlier token by now, so a grant
                     // without a usable token leaves the user signed out. A cancelled or refused
                     // login does not touch the session that was there before.
                     if (!state.token) result.error = "the sign-in handed out no token";
                 } else if (answer.ok() && !rows.empty() && rows.front()[0] == "cancelled") {
                     result.cancelled = true;
                 } else {
                     result.error = Reason(answer);
                 }
                 if (done) done(result);
             },
             [done] {
                 if (done) done(SocialLoginResult{.cancelled = false, .error = kGone});
             });
    }

    void Get(std::string_view path, HttpFields query, Then then, Failed failed) {
        HttpRequest request;
        request.url = base_ + std::string(path);
        request.query = std::move(query);
        Start(std::move(request), std::move(then), std::move(failed));
    }

    void Post(std::string_view path, HttpFields form, Then then, Failed failed) {
        HttpRequest request;
        request.method = HttpMethod::Post;
        request.url = base_ + std::string(path);
        request.form = std::move(form);
        Start(std::move(request), std::move(then), std::move(failed));
    }

    // The answer reaches `then` while the network lives; once it or its client has gone, the
    // caller hears `failed` instead, so that no wait is left open.
    void Start(HttpRequest request, Then then, Failed failed) {
        // http_ is a plain reference and may be used only while the watch is alive, so this test
        // must come before Send. In this case `failed` runs before Start returns, and the caller
        // may hear its callback while still inside its own call.
        if (watch_.expired()) {
            failed();
            return;
        }
        request.maxBodyBytes = kMaxSocialAnswerBytes;
        // The request carries only a weak pointer, so destroying the network ends the State and a
        // late answer runs `failed`. Locking it keeps the State alive for the whole of `then`,
        // even if the callback destroys the network.
        std::weak_ptr<State> state = state_;
        http_.Send(std::move(request), [state, then = std::move(then),
                                        failed = std::move(failed)](HttpResponse answer) {
            if (auto alive = state.lock())
                then(*alive, answer);
            else
                failed();
        });
    }

    HttpClient& http_;
    // Expires when the HTTP client goes; the client is not owned here and may be destroyed first.
    std::weak_ptr<void> watch_;
    std::string base_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace

std::unique_ptr<SocialNetwork> MakeDevelopmentSocialNetwork(HttpClient& http, std::string base) {
    return std::make_unique<DevelopmentSocialNetwork>(http, std::move(base));
}

}  // namespace engine::platform
