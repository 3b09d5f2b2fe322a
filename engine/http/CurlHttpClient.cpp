#include "engine/http/CurlHttpClient.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <deque>
#include <exception>
#include <thread>
#include <unordered_map>

#include "engine/http/CurlLibrary.h"
#include "engine/http/UrlEncoding.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr long kMaxRedirects = 5;
// How soon transfers are pumped again while curl has no socket to hand out for them.
constexpr double kUnwatchedStepSeconds = 0.01;

// Why a callback of ours stopped a transfer.
enum class Stop { None, BodyTooLong, HeadTooLong, SchemeLowered, NotKept };

struct Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    HttpCallback callback;
    std::string method;
    std::string logUrl;
    std::string postBody;
    std::size_t maxBodyBytes = kMaxReplyBytes;
    HttpResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool blocking = false;
    bool finished = false;
    Stop stop = Stop::None;
    // The status, Location and size of the response head being read.
    long headStatus = 0;
    std::string location;
    std::size_t headBytes = 0;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy) CurlLibrary::Get()->easyCleanup(easy);
    }
};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Whether following the Location of the head just read would go from HTTPS to plain HTTP.
// A relative Location keeps the scheme of the address it came from.
bool RedirectLowersScheme(const Transfer& t) {
    const bool redirect = t.headStatus >= 300 && t.headStatus < 400 && t.headStatus != 304;
    if (!redirect || t.location.empty()) return false;
    char* current = nullptr;
    CurlLibrary::Get()->easyGetinfo(t.easy, CURLINFO_EFFECTIVE_URL, &current);
    return current && StartsWithNoCase(current, "https:") && StartsWithNoCase(t.location, "http:");
}

// curl is C: nothing may be thrown through it. A refusal returns 0, which ends the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) noexcept {
    auto* t = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (bytes > t->maxBodyBytes - t->response.body.size()) {
        t->stop = Stop::BodyTooLong;
        return 0;
    }
    try {
        t->response.body.append(data, bytes);
    } catch (...) {
        t->stop = Stop::NotKept;
        return 0;
    }
    return bytes;
}

// Keeps the header lines of the last response only: a status line starts a new response
// (a redirect, or an interim 100 Continue). The blank line that ends a head is where a redirect
// that would lower the scheme is refused. A head longer than kMaxHeadBytes ends the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) noexcept {
    auto* t = static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) t->headBytes = 0;
    if (line.size() > kMaxHeadBytes - t->headBytes) {
        t->stop = Stop::HeadTooLong;
        return 0;
    }
    t->headBytes += line.size();
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    try {
        if (line.starts_with("HTTP/")) {
            t->response.headers.clear();
            t->location.clear();
            t->headStatus = 0;
            if (auto space = line.find(' '); space != std::string_view::npos) {
                std::string_view code = line.substr(space + 1, 3);
                std::from_chars(code.data(), code.data() + code.size(), t->headStatus);
            }
        } else if (line.empty()) {
            if (RedirectLowersScheme(*t)) {
                t->stop = Stop::SchemeLowered;
                return 0;
            }
        } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
            std::string_view name = line.substr(0, colon);
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
                value.remove_prefix(1);
            t->response.headers.emplace_back(std::string(name), std::string(value));
            if (name.size() == 8 && StartsWithNoCase(name, "location")) t->location = value;
        }
    } catch (...) {
        t->stop = Stop::NotKept;
        return 0;
    }
    return size * count;
}

bool Configure(Transfer& t, const HttpRequest& request, const std::string& url,
               const std::string& trustedCaPem) {
    CURL* e = t.easy;
    bool ok = true;
    auto set = [&](CURLoption option, auto value) {
        ok = ok && CurlLibrary::Get()->easySetopt(e, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(&t));
    set(CURLOPT_ERRORBUFFER, t.errorBuffer);
    set(CURLOPT_WRITEFUNCTION, &OnBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
    set(CURLOPT_HEADERFUNCTION, &OnHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&t));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
    // A declared length above the limit ends the transfer before its body; OnBody counts the rest.
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    // Without a CA directory OpenSSL's certificate store can be cached between connections;
    // the bundle file alone is read.
    set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    if (!trustedCaPem.empty()) {
        // curl copies the certificates; they replace the bundle file.
        curl_blob authorities{const_cast<char*>(trustedCaPem.data()), trustedCaPem.size(),
                              CURL_BLOB_COPY};
        set(CURLOPT_CAINFO_BLOB, &authorities);
    }
    if (request.method == HttpMethod::Post) {
        t.postBody = EncodeFields(request.form);
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE, static_cast<long>(t.postBody.size()));
        set(CURLOPT_POSTFIELDS, t.postBody.c_str());
    } else {
        set(CURLOPT_HTTPGET, 1L);
    }
    return ok;
}

// Fills in status, effective URL and error once curl has ended the transfer.
void Complete(Transfer& t, CURLcode result) {
    const CurlLibrary& curl = *CurlLibrary::Get();
    long status = 0;
    curl.easyGetinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.response.status = status;
    char* effective = nullptr;
    if (curl.easyGetinfo(t.easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective)
        t.response.effectiveUrl = effective;
    if (t.stop == Stop::BodyTooLong || result == CURLE_FILESIZE_EXCEEDED) {
        t.response.body = std::string();
        t.response.error = ReplyTooLongError(t.maxBodyBytes);
    } else if (t.stop == Stop::HeadTooLong) {
        t.response.body = std::string();
        t.response.error =
            "the reply's head is longer than " + std::to_string(kMaxHeadBytes) + " bytes";
    } else if (t.stop == Stop::SchemeLowered) {
        t.response.error = "refused a redirect from HTTPS to plain HTTP: " + UrlForLog(t.location);
    } else if (t.stop == Stop::NotKept) {
        t.response.body = std::string();
        t.response.error = "the reply could not be kept";
    } else if (result != CURLE_OK) {
        t.response.error = curl.easyStrerror(result);
        if (t.errorBuffer[0] != '\0') t.response.error += std::string(": ") + t.errorBuffer;
    } else if (status >= 400) {
        t.response.error = "HTTP " + std::to_string(status);
    }
    t.finished = true;
}

void LogFailure(std::string_view method, const Transfer& t) {
    Log::Warning(std::string(method) + ": " + t.method + " " + t.logUrl +
                 " failed: " + t.response.error);
}

}  // namespace

struct CurlHttpClient::Impl {
    Options options;
    // Without the library every request fails as one that could not be set up.
    const CurlLibrary* curl = CurlLibrary::Get();
    CURLM* multi = nullptr;
    HttpRequestId nextId = 1;
    std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> transfers;
    // Ended transfers whose callbacks have not run yet, in the order they ended.
    std::deque<HttpRequestId> ended;

    explicit Impl(Options clientOptions) : options(std::move(clientOptions)) {
        if (curl) multi = curl->multiInit();
    }
    ~Impl() {
        for (auto& [id, transfer] : transfers)
            if (!transfer->finished) curl->multiRemoveHandle(multi, transfer->easy);
        transfers.clear();
        if (multi) curl->multiCleanup(multi);
    }

    // Starts a transfer; on a set-up failure it is already ended with an error.
    Transfer& Start(const HttpRequest& request, HttpCallback callback, bool blocking) {
        auto transfer = std::make_unique<Transfer>();
        Transfer& t = *transfer;
        t.id = nextId++;
        t.callback = std::move(callback);
        t.blocking = blocking;
        t.method = std::string(MethodName(request.method));
        t.maxBodyBytes = request.maxBodyBytes;
        std::string url = RequestUrl(request);
        t.logUrl = UrlForLog(url);
        transfers.emplace(t.id, std::move(transfer));
        if (multi) t.easy = curl->easyInit();
        if (!t.easy || !Configure(t, request, url, options.trustedCaPem) ||
            curl->multiAddHandle(multi, t.easy) != CURLM_OK) {
            t.response.error = "could not set up the request";
            t.finished = true;
            if (!t.blocking) ended.push_back(t.id);
        }
        return t;
    }

    // Lets curl move every transfer on and records those that have ended.
    void Perform() {
        if (!multi) return;
        int running = 0;
        curl->multiPerform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl->multiInfoRead(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            void* data = nullptr;
            curl->easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &data);
            auto* t = static_cast<Transfer*>(data);
            CURLcode result = message->data.result;
            curl->multiRemoveHandle(multi, message->easy_handle);
            Complete(*t, result);
            if (!t->blocking) ended.push_back(t->id);
        }
    }

    void Remove(Transfer& t) {
        if (!t.finished) curl->multiRemoveHandle(multi, t.easy);
        transfers.erase(t.id);
    }
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}
CurlHttpClient::CurlHttpClient(Options options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}
CurlHttpClient::~CurlHttpClient() = default;

HttpRequestId CurlHttpClient::Send(HttpRequest request, HttpCallback callback) {
    return impl_->Start(request, std::move(callback), false).id;
}

void CurlHttpClient::Cancel(HttpRequestId id) {
    auto it = impl_->transfers.find(id);
    if (it != impl_->transfers.end()) impl_->Remove(*it->second);
}

bool CurlHttpClient::IsDone(HttpRequestId id) const {
    return !impl_->transfers.contains(id);
}

std::size_t CurlHttpClient::PendingCount() const {
    return impl_->transfers.size();
}

void CurlHttpClient::Pump() {
    impl_->Perform();
    // Only what has ended so far: a callback that starts a request does not see it end here.
    std::size_t count = impl_->ended.size();
    for (std::size_t i = 0; i < count && !impl_->ended.empty(); ++i) {
        HttpRequestId id = impl_->ended.front();
        impl_->ended.pop_front();
        auto it = impl_->transfers.find(id);
        if (it == impl_->transfers.end()) continue;  // cancelled after it ended
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        impl_->transfers.erase(it);
        if (!transfer->response.ok()) LogFailure("Pump", *transfer);
        if (!transfer->callback) continue;
        try {
            transfer->callback(std::move(transfer->response));
        } catch (const std::exception& e) {
            Log::Error("the handler of " + transfer->method + " " +
                       transfer->logUrl + " threw: " + e.what());
        } catch (...) {
            Log::Error("the handler of " + transfer->method + " " +
                       transfer->logUrl + " threw");
        }
    }
}

HttpResponse CurlHttpClient::FetchBlocking(const std::string& url,
                                           std::chrono::milliseconds timeout) {
    HttpRequest request;
    request.url = url;
    request.totalTimeout = timeout;
    request.connectTimeout = std::min(request.connectTimeout, timeout);
    Transfer& t = impl_->Start(request, nullptr, true);
    // curl ends the transfer at its own time-out; the deadline only guards against a stuck loop.
    auto deadline = std::chrono::steady_clock::now() + timeout + std::chrono::seconds(1);
    while (!t.finished && std::chrono::steady_clock::now() < deadline) {
        impl_->Perform();
        if (!t.finished) WaitForActivity(std::chrono::milliseconds(50));
    }
    if (!t.finished) t.response.error = "no answer within the time-out";
    if (!t.response.ok()) LogFailure("FetchBlocking", t);
    HttpResponse response = std::move(t.response);
    impl_->Remove(t);
    return response;
}

void CurlHttpClient::PlanWait(WaitPlan& plan) const {
    // Callbacks to run, or requests that curl has not started yet.
    if (!impl_->ended.empty()) plan.Within(0);
    if (!impl_->multi || impl_->transfers.size() == impl_->ended.size()) return;
    long timeoutMs = -1;
    if (impl_->curl->multiTimeout(impl_->multi, &timeoutMs) == CURLM_OK && timeoutMs >= 0)
        plan.Within(static_cast<double>(timeoutMs) / 1000.0);
    fd_set read;
    fd_set write;
    fd_set error;
    FD_ZERO(&read);
    FD_ZERO(&write);
    FD_ZERO(&error);
    int maxFd = -1;
    if (impl_->curl->multiFdset(impl_->multi, &read, &write, &error, &maxFd) != CURLM_OK ||
        maxFd < 0) {
        // Nothing to watch while transfers run (a step that curl cannot hand out): curl's own
        // advice is to look again a little later.
        plan.Within(kUnwatchedStepSeconds);
        return;
    }
    for (int fd = 0; fd <= maxFd; ++fd) {
        if (FD_ISSET(fd, &read) || FD_ISSET(fd, &error)) plan.WatchRead(fd);
        if (FD_ISSET(fd, &write)) plan.WatchWrite(fd);
    }
}

void CurlHttpClient::WaitForActivity(std::chrono::milliseconds timeout) {
    if (impl_->multi) {
        impl_->curl->multiPoll(impl_->multi, nullptr, 0, static_cast<int>(timeout.count()),
                               nullptr);
    } else {
        std::this_thread::sleep_for(timeout);
    }
}

}  // namespace engine
