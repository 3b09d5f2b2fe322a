#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/RequestStatus.h"
#include "core/Singleton.h"
#include "core/config/PokerConfiguration.h"
#include "core/config/ServerAddresses.h"

// The parsed configuration file, fetched again at every run of the login road. A load that
// succeeds replaces the whole configuration; one that fails (not fetched, not XML, or not taken
// as it stands) leaves the previous configuration and addresses in force.
class ConfigurationData : public Singleton<ConfigurationData> {
  public:
    using PokerConfiguration = config::PokerConfiguration;
    using Apps = config::Apps;
    using Urls = config::Urls;
    using Servers = config::Servers;
    using Money = config::Money;
    using Speeds = config::Speeds;
    using Bets = config::Bets;
    using Levels = config::Levels;
    using Gifts = config::Gifts;
    using Feeds = config::Feeds;
    using XP = config::XP;
    using VIP = config::VIP;
    using Promos = config::Promos;

    // Where the configuration and feed texts are fetched from; the load writes the account
    // server's base and the feed address there. Handed in by whoever adds the configuration (the
    // locator); none fails every load.
    ServerAddresses* addresses = nullptr;

    // None until the first successful load.
    std::shared_ptr<const PokerConfiguration> pokerConfiguration;

    // Steps of the load that belong to layers above this one, set by ApplicationManager::Init:
    // the feed texts at the feed address (FacebookPost.InitFeedDataList, run once the feed
    // address is set) and the money suffix list (ApplicationManager.InitPostfixes).
    std::function<void(const std::string& feedAddress)> initFeedDataList;
    std::function<void()> initPostfixes;

    // Loads, parses and derives the addresses, then calls `request` once: Done, or Error when the
    // file was not fetched, is not XML or could not be taken as it stands.
    void InitData(const std::function<void(RequestStatus)>& request);

    // The host of a configuration address (scheme, "://", host, "/", path); none when the
    // address has no "://".
    static std::optional<std::string> ConfigHost(std::string_view configAddress);
};
