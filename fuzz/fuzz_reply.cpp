// Replies of the account server, and the private message that the client also writes: what
// reads must keep its amounts exactly and read back the same after writing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/json/JsonReader.h"
#include "data/json/JsonWriter.h"
#include "data/records/Message.h"
#include "data/records/UseData.h"
#include "data/records/UserProfile.h"

namespace {

// The scale is compared as well as the value: an amount read as 1.50 that comes back as 1.5 has
// lost a decimal place, and traps even if the two compare equal.
void CheckAmount(const Decimal& amount) {
    const auto again = Decimal::TryParse(amount.ToString());
    if (!again || !(*again == amount) || again->Scale() != amount.Scale()) __builtin_trap();
}

void ReadAccountDetails(std::string_view text) {
    auto data = core::json::Read<UseData>(text);
    // Input that is no such record is an ordinary outcome here and ends the check quietly; only a
    // record that was read can trap.
    if (!data) return;
    for (const UserEvents& event : data->events) CheckAmount(event.amount);
    if (data->bonuses && data->bonuses->daily_bonus && data->bonuses->daily_bonus->collected) {
        CheckAmount(data->bonuses->daily_bonus->collected->amount);
    }
}

void ReadProfile(std::string_view text) {
    auto profile = core::json::Read<UserProfile>(text);
    if (!profile) return;
    if (profile->info) CheckAmount(profile->info->balance);
    (void)core::json::Read<CurrentUserInfo>(profile->vip);
    (void)core::json::Read<Club>(profile->club);
}

void WriteMessageBack(std::string_view text) {
    auto message = core::json::Read<Message>(text);
    if (!message) return;
    auto again = core::json::Read<Message>(core::json::ToJson(*message));
    // A second read that fails traps too, since the writer must produce what the reader accepts.
    // Fields are compared instead of texts, because spacing and key order may change in writing.
    if (!again || again->type != message->type || again->aaid != message->aaid ||
        again->serverId != message->serverId || again->gameType != message->gameType ||
        again->roomId != message->roomId || again->roomName != message->roomName) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view takes its length from size, as the fuzzer's bytes have no terminating zero.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAccountDetails(text);
    ReadProfile(text);
    WriteMessageBack(text);
    return 0;
}
