/*
 * Keeps each request in two places: sent_ is the record a test reads, entries_ holds the callback
 * and the state. A request goes from Pending to Answered when the test answers it, and to
 * Delivered when Pump runs its callback; Cancel can end it before delivery. Reply and Fail only
 * build a response and go through Answer. Blocking fetches use none of this and read a table keyed
 * by URL.
 */
#include "engine/http/FakeHttpClient.h"

#include <stdexcept>
#include <utility>

#include "engine/http/UrlEncoding.h"

namespace engine {

HttpRequestId FakeHttpClient::Send(HttpRequest request, HttpCallback callback) {
    HttpRequestId id = nextId_++;
    // Built before the next line moves the request away.
    std::string url = RequestUrl(request);
    sent_.push_back({id, std::move(request), std::move(url)});
    entries_[id].callback = std::move(callback);
    return id;
}

void FakeHttpClient::Cancel(HttpRequestId id) {
    auto it = entries_.find(id);
    if (it != entries_.end() && it->second.state != State::Delivered) {
        it->second.state = State::Cancelled;
        // An answered id stays in answerOrder_ after this; Pump skips it by its state. Clearing
        // the callback also frees what it captured.
        it->second.callback = nullptr;
    }
}

bool FakeHttpClient::IsDone(HttpRequestId id) const {
    auto it = entries_.find(id);
    return it == entries_.end() || it->second.state == State::Delivered ||
           it->second.state == State::Cancelled;
}

void FakeHttpClient::Pump() {
    // Answers given by the callbacks that run here wait for the next Pump.
    std::vector<HttpRequestId> due = std::exchange(answerOrder_, {});
    for (HttpRequestId id : due) {
        // The reference stays good while the callback runs: a Send from inside it adds to the map,
        // which does not move existing entries.
        Entry& entry = entries_.at(id);
        if (entry.state != State::Answered) continue;
        // Set before the callback runs, so IsDone is already true inside it and a Cancel of the
        // same id changes nothing.
        entry.state = State::Delivered;
        HttpCallback callback = std::move(entry.callback);
        if (callback) callback(std::move(entry.response));
    }
}

HttpResponse FakeHttpClient::FetchBlocking(const std::string& url, std::chrono::milliseconds) {
    blockingFetches_.push_back(url);
    auto it = blockingAnswers_.find(url);
    if (it == blockingAnswers_.end()) {
        HttpResponse failed;
        failed.error = "Couldn't connect to server";
        return failed;
    }
    return it->second;
}

const FakeHttpClient::SentRequest& FakeHttpClient::Last() const {
    if (sent_.empty()) throw std::logic_error("FakeHttpClient: no request was sent");
    return sent_.back();
}

std::vector<HttpRequestId> FakeHttpClient::Pending() const {
    std::vector<HttpRequestId> ids;
    // The map is sorted by id and ids only grow, which gives sending order.
    for (const auto& [id, entry] : entries_)
        if (entry.state == State::Pending) ids.push_back(id);
    return ids;
}

void FakeHttpClient::Answer(HttpRequestId id, HttpResponse response) {
    auto it = entries_.find(id);
    if (it == entries_.end() || it->second.state != State::Pending)
        throw std::logic_error("FakeHttpClient: request " + std::to_string(id) + " is not pending");
    // Ids start at 1 and each Send appends one record, so id 3 is at index 2.
    const SentRequest& sent = sent_.at(id - 1);
    if (response.body.size() > sent.request.maxBodyBytes) {
        response.body.clear();
        // Set before Normalised, which keeps an existing error: an overlong reply with status 500
        // reports its length, not "HTTP 500".
        response.error = ReplyTooLongError(sent.request.maxBodyBytes);
    }
    it->second.response = Normalised(std::move(response), sent.url);
    it->second.state = State::Answered;
    answerOrder_.push_back(id);
}

void FakeHttpClient::Reply(HttpRequestId id, std::string body, long status) {
    HttpResponse response;
    response.status = status;
    response.body = std::move(body);
    Answer(id, std::move(response));
}

void FakeHttpClient::Fail(HttpRequestId id, std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    Answer(id, std::move(response));
}

void FakeHttpClient::SetBlockingAnswer(const std::string& url, HttpResponse response) {
    blockingAnswers_[url] = Normalised(std::move(response), url);
}

HttpResponse FakeHttpClient::Normalised(HttpResponse response, const std::string& url) {
    if (response.error.empty() && response.status >= 400)
        response.error = "HTTP " + std::to_string(response.status);
    if (response.effectiveUrl.empty()) response.effectiveUrl = url;
    return response;
}

}  // namespace engine
