#pragma once

#include <string>

namespace engine {

// Which install of the application this is, as a phone app's install is one: told by its data
// folder. "" for the default data folder (~/.local/share/poker-client, however it is spelled,
// which every install used before) or for none at all; the data folder's path otherwise. The
// device id and the keyring's items of an install are its own.
std::string Installation(const char* xdgDataHome, const char* home);
// The install of this process, from XDG_DATA_HOME and HOME.
std::string CurrentInstallation();

}  // namespace engine
