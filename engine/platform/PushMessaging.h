#pragma once

#include <memory>
#include <string>

#include "engine/event/Event.h"

namespace engine::platform {

struct PushMessage {
    std::string from;
    std::string body;
};

// The push-messaging service: it hands out the device token and delivers messages, both as
// events on the main thread.
class PushMessaging {
  public:
    virtual ~PushMessaging() = default;
    Event<const std::string&> TokenReceived;
    Event<const PushMessage&> MessageReceived;
};

// On the desktop there is no push service: no token and no message ever arrive.
class DesktopPushMessaging final : public PushMessaging {};

// For tests: the test decides when a token or a message arrives.
class FakePushMessaging final : public PushMessaging {
  public:
    void DeliverToken(const std::string& token) { TokenReceived.Raise(token); }
    void DeliverMessage(const PushMessage& message) { MessageReceived.Raise(message); }
};

// The platform services in use; the app and the tests install the implementations.
class Platform {
  public:
    static PushMessaging& Push();
    static void SetPush(std::unique_ptr<PushMessaging> push);
};

}  // namespace engine::platform
