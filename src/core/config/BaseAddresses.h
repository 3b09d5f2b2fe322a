#pragma once

#include <string>

// The base addresses that the configuration load reads and writes. The endpoint table builds on
// them; the application sets the two defaults from its settings at start-up.
struct BaseAddresses {
    // The configuration file's address: scheme, "://", host, "/", path; never written at run time.
    static inline std::string POKER_CONFIG_PATH = "https://localhost/files/configs/poker.xml";
    // The account server's base: "https://" + the configuration address's host once it has loaded.
    static inline std::string CASINO_PATH = "https://localhost";
    // When set, the account server's base stays this address at every configuration load (the
    // development server on the loopback, which also serves the configuration file).
    static inline std::string ACCOUNT_SERVER;
    // The feed-text file's address: the configuration's first "i18n" address + "en.xml".
    static inline std::string POKER_FEED_PATH;
};
