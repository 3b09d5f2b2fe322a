#pragma once

#include <string>

#include "NetFixture.h"
#include "core/holders/DirectoryHolder.h"
#include "core/holders/PlayerHolder.h"
#include "net/PlayerHandler.h"
#include "net/StompMessageHandler.h"
#include "support/PlayerChannelDoubles.h"

namespace nettest {

// The main scene's network side with the envelope dispatch and the player handler, the stand-ins
// of the screens above them, and stored settings of the test's own. The player is signed in to
// the game server with the token "tok".
class PlayerChannelFixture : public NetFixture {
  protected:
    void SetUp() override {
        NetFixture::SetUp();
        stomp =
            &world.CreateObject("StompMessageHandler").AddComponent<StompMessageHandler>(popups_);
        stomp->Init();
        players = &world.CreateObject("PlayerHandler").AddComponent<PlayerHandler>(popups_);
        engine::GameObject& screens = world.CreateObject("Screens");
        application = &screens.AddComponent<FakeApplication>(calls);
        room = &screens.AddComponent<RecordingRoomEvents>(calls);
        lobby = &screens.AddComponent<RecordingLobby>(calls);
        DirectoryHolder::Instance()->pokerUser->authToken = "tok";
        socket->dispatch = [this]() -> EnvelopeDispatch* { return stomp; };
    }

    FakeTable& AddTable() { return world.CreateObject("Table").AddComponent<FakeTable>(calls); }
    FakePanel& AddPanel() { return world.CreateObject("Panel").AddComponent<FakePanel>(calls); }

    // Signs the player in as id 5001 with a balance of 1000, at no table.
    void SignIn() {
        stomp->PlayerMessage(Player("LoginEvent",
                                    R"({"userInfo":{"userName":"Guest 5001","id":5001,)"
                                    R"("photo":"p.png","balance":1000,"xp":50,"level":1}})"));
        calls.clear();
    }

    static std::string Player(const std::string& eventType, const std::string& data,
                              const std::string& target = "player_tok") {
        return R"({"target":")" + target + R"(","eventType":")" + eventType +
               R"(","index":1,"timestamp":"t","data":)" + data + "}";
    }
    static std::string Lobby(const std::string& eventType, const std::string& data = "{}") {
        return Player(eventType, data, "lobby");
    }
    // A "RoomEvent" frame with these events, each `{"eventType":...,"data":...}`.
    static std::string Batch(const std::string& events) {
        return R"({"target":"room_1","eventType":"RoomEvent","data":{"events":[)" + events + "]}}";
    }
    static std::string Event(const std::string& eventType, const std::string& data = "{}") {
        return R"({"eventType":")" + eventType + R"(","data":)" + data + "}";
    }

    ScopedPrefs prefs;
    Calls calls;
    StompMessageHandler* stomp = nullptr;
    PlayerHandler* players = nullptr;
    FakeApplication* application = nullptr;
    RecordingRoomEvents* room = nullptr;
    RecordingLobby* lobby = nullptr;

  private:
    RecordingPlayerPopups popups_{calls};
};

}  // namespace nettest
