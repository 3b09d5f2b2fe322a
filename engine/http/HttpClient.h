#pragma once

#include <chrono>
#include <string>

#include "engine/event/Tracked.h"
#include "engine/http/HttpTypes.h"
#include "engine/loop/WaitPlan.h"

namespace engine {

// An HTTP client pumped by the frame loop. Requests run in the background; their callbacks run
// inside Pump, on the thread that calls it, never inside Send. A response whose status is 400 or
// higher is a failure (HttpResponse::ok is false). Whoever does not own a client keeps a
// Ref<HttpClient> to it, which reads as absent once the client is gone.
class HttpClient : public Tracked {
  public:
    virtual ~HttpClient() = default;

    // Starts the request; the callback runs once, inside a later Pump, unless the request is
    // cancelled first. Returns an id that is never 0.
    virtual HttpRequestId Send(HttpRequest request, HttpCallback callback) = 0;
    // Stops the request; its callback will not run. Unknown or finished ids are ignored.
    virtual void Cancel(HttpRequestId id) = 0;
    // True once the request's callback has run or the request was cancelled (or the id is unknown).
    virtual bool IsDone(HttpRequestId id) const = 0;
    // Moves transfers on and runs the callbacks of the requests that have ended.
    virtual void Pump() = 0;
    // What the transfers need of the frame loop's sleep: the sockets to watch and when to pump
    // again. A client pumped only by explicit frames (a test's) needs nothing.
    virtual void PlanWait(WaitPlan&) const {}

    // A GET that blocks the caller until it ends or `timeout` has passed. Meant only for the
    // documents that must be in hand before the frame goes on; it runs no callbacks.
    virtual HttpResponse FetchBlocking(const std::string& url,
                                       std::chrono::milliseconds timeout) = 0;
};

}  // namespace engine
