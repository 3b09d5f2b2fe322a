#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class CredentialStore;
}

namespace engine::platform {

// The device's unique id: the guest's only credential, so it is registered with the log's
// masking the moment it is made and never written to a log. As a phone app's id is per install,
// it belongs to this user, this machine and the application's data folder, so that a second data
// folder (another XDG_DATA_HOME) is a second device, while the machine id itself stays unknown:
// an HMAC-SHA256, keyed with the machine id, of an id that belongs to this application (as
// systemd's application-specific machine ids are made) followed by the data folder's path for any
// folder but the default one (whose install keeps the id it always had), written as 32
// lower-case hex digits. Where there is no usable machine id, a random id is made once and kept
// in the credential store under kStoredName.
class DeviceId {
  public:
    static constexpr std::string_view kMachineIdPath = "/etc/machine-id";
    static constexpr std::string_view kStoredName = "deviceId";
    // A machine-id file longer than this is not read.
    static constexpr std::size_t kMaxMachineIdFileBytes = 64;

    // The id of this device (worked out once per process).
    static const std::string& Get();

    // The application-specific id for a machine id (32 hex digits, as /etc/machine-id holds it,
    // white space around it ignored) and an installation (Installation.h); nothing for a text that
    // is no machine id.
    static std::optional<std::string> FromMachineId(std::string_view machineId,
                                                    std::string_view installation = {});
    // From the machine-id file, or else from (or into) the store.
    static std::string Load(const std::filesystem::path& machineIdFile, CredentialStore& store,
                            std::string_view installation = {});
};

}  // namespace engine::platform
