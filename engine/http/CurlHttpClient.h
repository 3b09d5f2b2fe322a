#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/http/HttpClient.h"

namespace engine {

// HttpClient over libcurl's multi interface. TLS peer and host verification are always on,
// at most 5 redirects are followed (HTTP and HTTPS only, never from HTTPS down to HTTP), a reply
// body longer than the request's limit fails the request, and no header of our own is sent.
// One thread uses it: the one that pumps it.
class CurlHttpClient final : public HttpClient {
  public:
    struct Options {
        // PEM certificates of the authorities to trust in place of the system's certificate
        // store, for a private deployment or a test server; empty: the system's store.
        std::string trustedCaPem;
    };

    CurlHttpClient();
    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestId Send(HttpRequest request, HttpCallback callback) override;
    void Cancel(HttpRequestId id) override;
    bool IsDone(HttpRequestId id) const override;
    void Pump() override;
    void PlanWait(WaitPlan& plan) const override;
    HttpResponse FetchBlocking(const std::string& url, std::chrono::milliseconds timeout) override;

    // Blocks until a transfer has something to do or `timeout` has passed; for loops that have
    // nothing else to do meanwhile (tools, tests).
    void WaitForActivity(std::chrono::milliseconds timeout);

    // Requests started and not yet delivered or cancelled.
    std::size_t PendingCount() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
