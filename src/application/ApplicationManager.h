#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/ApplicationState.h"
#include "core/EventTypes.h"
#include "core/RequestStatus.h"
#include "data/Decimal.h"
#include "engine/event/Event.h"
#include "engine/loop/Task.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "lobby/LobbyApplication.h"
#include "net/ApplicationControl.h"
#include "ui/ApplicationFlags.h"
#include "ui/WindowType.h"

class EventManager;

// The application controller on the main scene's object, beside Provider. The locator calls
// Init once it has added the managers; the login road starts from there:
//   stored login kind (or the login screen) → configuration file → account authorisation →
//   achievements, account data and store products → game-server login → realtime channel →
//   the game server's login event → the first screen → its opening popups.
// Each step starts on the success of the one before; a failed step ends the road until a
// restart, a pause and resume, or a relogin.
//
// It also keeps the application state and owns the three screen roots (start screen, lobby,
// room: at most one exists after each builder), the full-screen loader and the small loader with
// a text, handles pause and resume, and switches game servers.
class ApplicationManager : public engine::Component,
                           public ApplicationFlags,
                           public ApplicationControl,
                           public lobby::LobbyApplication {
  public:
    using BoolParameter = engine::Event<bool>;
    using AllDataInit = engine::Event<const ApplicationManager&, const EventArgs&>;

    // The stored login kinds ("LoginType").
    static constexpr int kLoginFacebook = 1;
    static constexpr int kLoginGuest = 2;
    // What the social sign-in says where the device has no social network, and where its login
    // dialog ends without a login.
    static constexpr const char* kNoSocialNetworkMessage =
        "NO SOCIAL NETWORK IS AVAILABLE ON THIS DEVICE";
    static constexpr const char* kSocialLoginFailedMessage =
        "THE SOCIAL NETWORK SIGN-IN DID NOT SUCCEED, PLEASE TRY AGAIN";
    // The debug key R (sleep on release, wake on press) acts only in a debug build.
#ifdef NDEBUG
    static constexpr bool kDebugKey = false;
#else
    static constexpr bool kDebugKey = true;
#endif

    ApplicationState state = ApplicationState::None;
    ::CurrentState currentState = ::CurrentState::Default;
    ::CurrentRoom currentRoom = ::CurrentRoom::Public;
    // The social network's access token for this run (registered with the log's masking).
    std::string FACEBOOK_TOKEN;
    // The completion callback handed to the configuration loader.
    std::function<void(RequestStatus)> action;
    // The number words of the feed texts ("number-" + word), read with them at every
    // configuration load; the chips and time-bonus popups show amounts in words with them.
    std::unordered_map<std::string, std::string> convertDataList;
    // Shows (true) or hides (false) the full-screen loader; LoaderHandler listens from Init on.
    BoolParameter SendLoaderEvent;
    // Raised when a screen's data has arrived; each registration of InitDataHandler runs once.
    AllDataInit AllDataInitEvent;
    bool specialWasOpened = false;
    int reconnectServerId = 0;
    // The stake remembered between a join request and the sit-down.
    Decimal rate;
    bool isAllInRoom = false;

    // The screen roots; at most one exists after each builder.
    static inline engine::Ref<engine::GameObject> startScreen;
    static inline engine::Ref<engine::GameObject> lobby;
    static inline engine::Ref<engine::GameObject> room;

    // The requests of the lobby and the table that PutInRoom and the end of a server switch make:
    // joining a room and sitting down with a buy-in at a place (-1: any). The application wires
    // them to the request layer; while one is unset the step is skipped with a log line.
    std::function<void(const std::string& roomId, const std::string& password,
                       const std::string& type)>
        requestJoinRoom;
    std::function<void(const Decimal& buyIn, int placeId)> requestSitDown;

    // Login road -------------------------------------------------------------------------------
    // Starts the application: the loader, the state, then by the stored login kind the login
    // screen, the social sign-in or the guest sign-in.
    void Init();
    // The login screen's buttons: 2 guest, 1 social network.
    void Login(int loginType);
    void FacebookLogin() {
        Login(kLoginFacebook);
    }
    void InitializeFb();
    void InitializeGuest();
    void InitializeFbFromStart();
    // The sign-in of the stored login kind again.
    void Relogin();
    // The account authorisation again, without the configuration file.
    void ReloginFacebook();
    void ConfigDataRequest(RequestStatus status);
    void CasinoAuthorizationRequest(RequestStatus status);
    void GetUserDataRequest(RequestStatus status);
    void InitInapp();
    // Builds the money suffix list (Helper.convertDataKeys) from the configuration's
    // money.postfixes; an empty text or one without "/" leaves the list as it is.
    void InitPostfixes();
    // The opening popups of a screen once its data has arrived.
    void InitDataHandler(const ApplicationManager& sender, const EventArgs& args);
    void SendAllDataInitEvent() override;
    std::optional<std::string> MoneyWord(const std::string& key) const override {
        auto word = convertDataList.find(key);
        if (word == convertDataList.end()) return std::nullopt;
        return word->second;
    }
    engine::Task OpenRandomSpecial();
    engine::Task SenFbWelcome();
    // True when the stored "BlockTableGift" exists and is not zero.
    static bool GetBlockTableGift();
    // The stored social token, or "" when there is none.
    static std::string LoadToken();

    // Application state and screen roots ------------------------------------------------------
    ApplicationState State() const override {
        return state;
    }
    void SetCurrentState(::CurrentState newState) override {
        currentState = newState;
    }
    ::CurrentRoom GetCurrentRoom() const override {
        return currentRoom;
    }
    void SetCurrentRoom(::CurrentRoom newRoom) override {
        currentRoom = newRoom;
    }
    bool IsAllInRoom() const override {
        return isAllInRoom;
    }
    void SetAllInRoom(bool allIn) override {
        isAllInRoom = allIn;
    }
    void SetApplicationState(ApplicationState newState) override;
    void SetStateOnly(ApplicationState newState) override {
        state = newState;
    }
    void LoadStartScreen() override {
        GoToStartScreen();
    }
    void GoToStartScreen();
    void SetLobby(const std::string& pokerType) override;
    void SetRoom() override;
    void RemoveRoom();
    void DestroyAssets(engine::GameObject* screen);
    void LeaveRoom(RequestStatus status);
    // Joins the room and sits down with the stake once its screen is built; false when the join
    // could not be asked for (logged).
    bool PutInRoom(const std::string& roomId, const Decimal& roomRate, const std::string& password,
                   const std::string& type);
    void PutInPlace(const EventManager& sender, const EventArgs& args);
    // Moves the player to the configured game server with that id, then joins `joinRoomId` (or
    // builds the lobby when it is empty).
    void ReconnectToServer(int serverId, const std::string& joinRoomId) override;
    void SendLeaderBoard(bool open);
    static std::chrono::system_clock::time_point FromTimestamp(int timestamp);
    engine::Task DoItWithDelay(float delay, std::function<void(WindowType)> callback,
                               WindowType type);

    // Loaders ---------------------------------------------------------------------------------
    void LoaderHandler(bool open);
    void SendLoader(bool open) override;
    void DisableLoaders();
    void SendSimpleLoader(bool open, const std::string& message) override;

    // Pause and resume ------------------------------------------------------------------------
    // Before a reconnection: the table's pending steps stop, what it left on screen is cleared
    // and every screen root goes (the loader shows), as when the app wakes up; `currentState`
    // is Login until the game server's login event.
    void ClearForReconnect();
    void ReloadReset();
    void ReloadUser();
    void SleepOut();
    void ReloadConfig(RequestStatus status);
    // The sign-in road stopped on `what`: the connection recovery signs in again, behind the
    // connection popup shown already or its own.
    void RecoverSignIn(const std::string& what);
    // The configuration could not be loaded: RecoverSignIn, which loads it again first.
    void RecoverConfiguration();

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

  private:
    // The feed texts at that address through the social posts, which hand back the number words.
    void InitFeedDataList(const std::string& feedAddress);
    // Starts the social SDK; `signingIn`: the player asked for the social sign-in.
    void InitSocialNetwork(bool signingIn);
    // Loads the configuration file with `action` = ConfigDataRequest.
    void LoadConfiguration();
    // The account authorisation with the token, the device id and the stored login kind.
    void SendAuthorization();
    // The realtime side of the road, which the player channel's handlers carry out.
    enum class PlayerTask { StartScreenData, WaitInitPlace };
    void PrepareDispatch();
    void StartPlayerTask(PlayerTask task);
    void GoToSleep();
    void WakeUp();
    void UnsubscribePutInPlace();
    void JoinRoomResult(RequestStatus status);
    void JoinRefused();
    void JoinSavedRoom(const std::string& roomId);
    engine::Task SleepOutLater();
    engine::Task LoadSceneAtEndOfFrame(std::string scene);

    engine::Ref<engine::GameObject> loader;
    engine::Ref<engine::GameObject> simpleLoader;
    engine::EventToken leaveRoomToken_;
    engine::EventToken putInPlaceToken_;
    engine::EventToken joinResultToken_;
};
