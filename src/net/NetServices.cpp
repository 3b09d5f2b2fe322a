/*
 * Ties the two network clients to the world's frame loop: Awake registers the pumping and the
 * waiting, and OnDestroy takes both back.
 */
#include "net/NetServices.h"

#include "engine/http/CurlHttpClient.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

NetServices::NetServices(std::unique_ptr<engine::HttpClient> http,
                         std::unique_ptr<engine::ws::WebSocketClient> webSocket)
    : http_(std::move(http)), webSocket_(std::move(webSocket)) {}

NetServices::~NetServices() = default;

NetServices& NetServices::On(engine::GameObject& object) {
    // Reusing what is there keeps repeated calls from creating a second pair of clients.
    if (auto* present = object.GetComponentInChildren<NetServices>(true)) return *present;
    engine::GameObject& holder = object.world().CreateObject("NetServices", &object);
    return holder.AddComponent<NetServices>(std::make_unique<engine::CurlHttpClient>(),
                                            engine::ws::MakeWebSocketClient());
}

void NetServices::Awake() {
    pumpHook_ = world().AddFrameHook(engine::FrameStage::Input, [this] { Pump(); });
    // Both clients add to the plan, so traffic on either can end the sleep between frames.
    waitSource_ = world().AddWaitSource([this](engine::WaitPlan& plan) {
        http_->PlanWait(plan);
        webSocket_->PlanWait(plan);
    });
}

void NetServices::OnDestroy() {
    // Both callbacks capture this, so they must be gone before the object is. Zero means not
    // registered.
    if (pumpHook_ != 0) world().RemoveFrameHook(pumpHook_);
    if (waitSource_ != 0) world().RemoveWaitSource(waitSource_);
    pumpHook_ = 0;
    waitSource_ = 0;
}

void NetServices::Pump() {
    http_->Pump();
    webSocket_->Pump();
}
