/*
 * Works out one stable id for the device and keeps it for the life of the process. Get calls Load
 * once; Load tries the machine-id file through FromMachineId, then the id in the credential store,
 * and only then draws a random one and stores it. The order matters: a readable machine id wins
 * over a stored id.
 */
#include "engine/platform/DeviceId.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/secrets/CredentialStore.h"
#include "engine/secrets/Installation.h"

namespace engine::platform {
namespace {

// This application's own id, the message that the machine id keys.
constexpr std::array<unsigned char, 16> kApplicationId = {
    0x5d, 0x1c, 0x8e, 0x47, 0xa2, 0x93, 0x4f, 0x0b, 0xb6, 0x71, 0x3e, 0xc9, 0x24, 0x8a, 0xf0, 0x6d};

std::string Hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0f];
    }
    return text;
}

// Returns -1 for anything but a hex digit, which lets the caller reject the text. Both cases are
// accepted, so "A3" and "a3" give the same byte.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> ReadSmallFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // One byte more than the limit is asked for, so a file that is too long shows itself: 65 bytes
    // read means refused, 64 or fewer is the whole file.
    std::string text(DeviceId::kMaxMachineIdFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > DeviceId::kMaxMachineIdFileBytes) return std::nullopt;
    return text;
}

}  // namespace

std::optional<std::string> DeviceId::FromMachineId(std::string_view machineId,
                                                   std::string_view installation) {
    const auto first = machineId.find_first_not_of(" \t\r\n");
    const auto last = machineId.find_last_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    machineId = machineId.substr(first, last - first + 1);
    if (machineId.size() != 32) return std::nullopt;
    std::array<unsigned char, 16> key{};
    bool allZero = true;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const int high = HexValue(machineId[2 * i]);
        const int low = HexValue(machineId[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // Two digits make one byte: "a3" gives 10 << 4 | 3, which is 163.
        key[i] = static_cast<unsigned char>(high << 4 | low);
        allZero = allZero && key[i] == 0;
    }
    // Machines sharing an all-zero id would otherwise end up with the same device id.
    if (allZero) return std::nullopt;
    std::string message(kApplicationId.begin(), kApplicationId.end());
    message.append(installation);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest,
              &size) ||
        size < 16)
        return std::nullopt;
    // SHA-256 gives 32 bytes; the first 16 become the 32 hex digits of the id.
    std::string id = Hex(digest, 16);
    Log::AddSecret(id);
    return id;
}

std::string DeviceId::Load(const std::filesystem::path& machineIdFile, CredentialStore& store,
                           std::string_view installation) {
    if (auto text = ReadSmallFile(machineIdFile))
        if (auto id = FromMachineId(*text, installation)) return *id;
    if (auto stored = store.Read(kStoredName); stored && !stored->empty()) return *stored;
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        Log::Error("no random source for a device id");
        return {};
    }
    std::string id = Hex(bytes, sizeof bytes);
    Log::AddSecret(id);
    Log::Info("no machine id; a new device id is kept in the credential store");
    // A failed write does not stop the caller: the id is still returned and serves this process,
    // but the next start will not find it.
    if (!store.Write(kStoredName, id)) Log::Error("the new device id could not be stored");
    return id;
}

const std::string& DeviceId::Get() {
    // A function-local static is initialised on the first call, and only once even with several
    // threads. Later changes to the file or the store are not seen until the process restarts.
    static const std::string id =
        Load(std::string(kMachineIdPath), Secrets::Get(), CurrentInstallation());
    return id;
}

}  // namespace engine::platform
