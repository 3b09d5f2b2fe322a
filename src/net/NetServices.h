#pragma once

#include <memory>

#include "engine/http/HttpClient.h"
#include "engine/object/Component.h"
#include "engine/ws/WebSocketClient.h"

// The network clients of the main scene: one HTTP client and one WebSocket client, pumped at the
// input stage of every frame while this component lives, so that their callbacks run on the main
// thread before the frame's updates and tasks. Between frames the loop sleeps on their sockets,
// so a reply is handled by the pass that follows its arrival. ConnectionManager and SocketIOManager are handed
// these clients when they are added; tests hand them fakes instead.
class NetServices : public engine::Component {
  public:
    NetServices(std::unique_ptr<engine::HttpClient> http,
                std::unique_ptr<engine::ws::WebSocketClient> webSocket);
    ~NetServices() override;

    // The services of the object: found on it or below it, or else added with the real clients on
    // a child object of that name, which lives and dies with it.
    static NetServices& On(engine::GameObject& object);

    engine::HttpClient& Http() const { return *http_; }
    engine::ws::WebSocketClient& WebSocket() const { return *webSocket_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Pump();

    std::unique_ptr<engine::HttpClient> http_;
    std::unique_ptr<engine::ws::WebSocketClient> webSocket_;
    int pumpHook_ = 0;
    int waitSource_ = 0;
};
