#include "ui/screens/RequestPopups.h"

#include "engine/log/Log.h"

void BuddyRequestPopUp::InitMessage(WindowState, const std::vector<std::string>& msg) {
    if (msg.size() < 3) {
        engine::Log::Error(
            "[BuddyRequstPopUp][InitMessage] expected the sender id in the third text");
        return;
    }
    senderId = msg[2];
}

void PvpGameRequestPopUp::InitMessage(WindowState, const std::vector<std::string>& msg) {
    if (msg.size() < 4) {
        engine::Log::Error("expected four texts");
        return;
    }
    aaid = msg[2];
    receivers = {msg[3]};
}
