#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// The values of the build that the account sign-in sends: the game and platform texts, the
// social network's application id, the app's version text and the text resource "Version"
// (whose build number the sign-in reads). The application sets them at start-up.
struct SignInSettings {
    static constexpr std::string_view kGame = "QZ_POKER";
    static constexpr std::string_view kPlatform = "android";
    // A "Version" resource longer than this is not read.
    static constexpr std::size_t kMaxVersionBytes = 256;

    static inline std::string appId;
    static inline std::string buildVersion;
    static inline std::filesystem::path versionResource;
};
