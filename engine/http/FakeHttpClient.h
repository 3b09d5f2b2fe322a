#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/http/HttpClient.h"

namespace engine {

// An HttpClient for unit tests: records every request and lets the test answer it. An answer is
// delivered (its callback runs) on the next Pump, in the order the answers were given.
class FakeHttpClient final : public HttpClient {
  public:
    struct SentRequest {
        HttpRequestId id = 0;
        HttpRequest request;
        // The URL with the query fields appended, as it would go on the wire.
        std::string url;
    };

    HttpRequestId Send(HttpRequest request, HttpCallback callback) override;
    void Cancel(HttpRequestId id) override;
    bool IsDone(HttpRequestId id) const override;
    void Pump() override;
    // Answers with what SetBlockingAnswer set for the URL, or a transport error.
    HttpResponse FetchBlocking(const std::string& url, std::chrono::milliseconds timeout) override;

    // Every request sent so far, in order (answered and cancelled ones included).
    const std::vector<SentRequest>& Sent() const { return sent_; }
    // Throws std::logic_error when nothing was sent.
    const SentRequest& Last() const;
    // Ids of the requests neither answered nor cancelled, in the order they were sent.
    std::vector<HttpRequestId> Pending() const;

    // Queues the answer of a pending request. As the real client does, an error status without an
    // error text gets "HTTP <status>", and a body longer than the request's limit fails it.
    // Throws std::logic_error when the request is not pending.
    void Answer(HttpRequestId id, HttpResponse response);
    void Reply(HttpRequestId id, std::string body, long status = 200);
    void Fail(HttpRequestId id, std::string error);

    void SetBlockingAnswer(const std::string& url, HttpResponse response);
    // The URLs fetched with FetchBlocking, in order.
    const std::vector<std::string>& BlockingFetches() const { return blockingFetches_; }

  private:
    enum class State { Pending, Answered, Delivered, Cancelled };
    struct Entry {
        State state = State::Pending;
        HttpCallback callback;
        HttpResponse response;
    };

    static HttpResponse Normalised(HttpResponse response, const std::string& url);

    HttpRequestId nextId_ = 1;
    std::vector<SentRequest> sent_;
    std::map<HttpRequestId, Entry> entries_;
    std::vector<HttpRequestId> answerOrder_;
    std::map<std::string, HttpResponse> blockingAnswers_;
    std::vector<std::string> blockingFetches_;
};

}  // namespace engine
