#pragma once

#include <sys/socket.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <cctype>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "support/ControlHooks.h"

// Another player of the development server, as his client speaks to it: he signs in from a device
// of his own, logs in to the game server, opens his realtime channel and keeps the frames that it
// brings; he posts private messages and table requests with his game token. The road tests play
// the client against him. Header only; the test executable links Boost's headers and threads.
namespace testsupport {

class OtherPlayer {
  public:
    OtherPlayer(int port, const std::string& deviceId) : port_(port) {
        const HookReply signIn = AskHook(port_, "POST", "/api/v1/auth/guest",
                                         "game=poker&platform=desktop&uid=" + deviceId);
        const auto account = nlohmann::json::parse(signIn.body, nullptr, false);
        if (!account.is_object() || !account.contains("serverLogin")) return;
        accountToken = account.value("authToken", "");
        const HookReply login =
            AskHook(port_, "POST", "/lobby/login",
                    "login=" + account["serverLogin"].get<std::string>() +
                        "&password=" + account.value("serverPass", "") + "&v=1");
        const auto session = nlohmann::json::parse(login.body, nullptr, false);
        if (!session.is_object() || !session.contains("authToken")) return;
        token = session["authToken"];
        id = session.value("userId", "");
        Open();
    }
    ~OtherPlayer() {
        if (ws_) ::shutdown(ws_->next_layer().native_handle(), SHUT_RDWR);
        if (reader_.joinable()) reader_.join();
    }
    OtherPlayer(const OtherPlayer&) = delete;
    OtherPlayer& operator=(const OtherPlayer&) = delete;

    // Signed in, logged in and his channel open.
    bool Ready() const { return !token.empty() && ws_ != nullptr; }

    // The "data" of the frames of that event type that his channel has brought so far.
    std::vector<nlohmann::json> Received(const std::string& eventType) const {
        std::lock_guard lock(mutex_);
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& frame : frames_) {
            if (frame.value("eventType", "") == eventType) found.push_back(frame["data"]);
            if (frame.value("eventType", "") != "RoomEvent") continue;
            for (const nlohmann::json& event : frame["data"]["events"])
                if (event.value("eventType", "") == eventType) found.push_back(event["data"]);
        }
        return found;
    }
    // The private messages he has got, each the message read from its text, with "senderId".
    std::vector<nlohmann::json> Messages() const {
        std::vector<nlohmann::json> messages;
        for (const nlohmann::json& data : Received("PrivateMessageEvent")) {
            nlohmann::json message =
                nlohmann::json::parse(data.value("message", ""), nullptr, false);
            if (!message.is_object()) continue;
            message["senderId"] = data["senderId"];
            messages.push_back(std::move(message));
        }
        return messages;
    }

    // A game-server request with his token and the form fields ("roomId=9001&password=").
    HookReply Post(const std::string& path, const std::string& fields) const {
        return AskHook(port_, "POST", path, "authToken=" + token + "&" + fields);
    }
    // An account-server request with his account token: a POST with the form fields
    // ("name=Night%20Owls&pic=badge2.png"), a GET with them as its query.
    HookReply AccountPost(const std::string& path, const std::string& fields = {}) const {
        return AskHook(port_, "POST", path, "authToken=" + accountToken + Then(fields));
    }
    HookReply AccountGet(const std::string& path, const std::string& fields = {}) const {
        return AskHook(port_, "GET", path + "?authToken=" + accountToken + Then(fields));
    }
    // A private message of that type and number, with a room id for "1x1_ready".
    HookReply Send(const std::string& receiver, const std::string& type, const std::string& aaid,
                   const std::string& roomId = "") const {
        nlohmann::json message = {{"type", type},        {"aaid", aaid},
                                  {"serverId", nullptr}, {"gameType", nullptr},
                                  {"roomId", nullptr},   {"roomName", nullptr}};
        if (!roomId.empty()) {
            message["roomId"] = roomId;
            message["gameType"] = "QZ_POKER";
        }
        const nlohmann::json data = {{"message", message.dump()}, {"receivers", {receiver}}};
        return Post("/lobby/send_private_message", "data=" + FormEscaped(data.dump()));
    }

    std::string token;         // his game token
    std::string accountToken;  // his account-server token
    std::string id;            // his game-server id, as text

  private:
    static std::string Then(const std::string& fields) {
        return fields.empty() ? "" : "&" + fields;
    }
    static std::string FormEscaped(const std::string& text) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string escaped;
        for (unsigned char c : text) {
            if (std::isalnum(c)) {
                escaped += static_cast<char>(c);
                continue;
            }
            escaped += '%';
            escaped += kHex[c >> 4];
            escaped += kHex[c & 15];
        }
        return escaped;
    }

    void Open() {
        namespace asio = boost::asio;
        auto ws = std::make_unique<boost::beast::websocket::stream<asio::ip::tcp::socket>>(io_);
        boost::beast::error_code error;
        ws->next_layer().connect(
            {asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_)}, error);
        if (!error)
            ws->handshake("127.0.0.1:" + std::to_string(port_), "/sockets?authToken=" + token,
                          error);
        if (error) return;
        ws_ = std::move(ws);
        reader_ = std::thread([this] {
            for (;;) {
                boost::beast::flat_buffer buffer;
                boost::beast::error_code readError;
                ws_->read(buffer, readError);
                if (readError) return;
                auto frame = nlohmann::json::parse(boost::beast::buffers_to_string(buffer.data()),
                                                   nullptr, false);
                if (!frame.is_object()) continue;
                std::lock_guard lock(mutex_);
                frames_.push_back(std::move(frame));
            }
        });
    }

    int port_;
    boost::asio::io_context io_;
    std::unique_ptr<boost::beast::websocket::stream<boost::asio::ip::tcp::socket>> ws_;
    std::thread reader_;
    mutable std::mutex mutex_;
    std::vector<nlohmann::json> frames_;
};

}  // namespace testsupport
