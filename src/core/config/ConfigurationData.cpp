/*
 * Runs one configuration load as a fixed sequence: fetch, parse, replace the shared configuration,
 * derive the account and feed addresses, run the two hooks, then report. The hooks come after the
 * replacement, so they already see the new configuration, and Done is reported last.
 */
#include "core/config/ConfigurationData.h"

#include "core/DocumentLoader.h"
#include "core/config/ConfigurationParser.h"
#include "engine/log/Log.h"

void ConfigurationData::InitData(const std::function<void(RequestStatus)>& request) {
    if (!addresses) {
        engine::Log::Error("no server addresses: the configuration is not loaded");
        request(RequestStatus::Error);
        return;
    }
    DocumentLoader* loader = DocumentLoader::Instance();
    auto document = loader ? loader->GetXmlPokerConfig(addresses->config) : nullptr;
    if (!document) {
        request(RequestStatus::Error);
        return;
    }

    // Parsed into a local first: when the parser throws, pokerConfiguration and the addresses have
    // not been touched.
    std::shared_ptr<const PokerConfiguration> loaded;
    try {
        loaded =
            std::make_shared<const PokerConfiguration>(config::ParsePokerConfiguration(*document));
    } catch (const config::ConfigParseError& error) {
        engine::Log::Error(
            std::string("configuration not taken, the previous "
                        "one stays: ") +
            error.what());
        if (loader->openConnectionError) loader->openConnectionError();
        request(RequestStatus::Error);
        return;
    }
    pokerConfiguration = loaded;

    // An account server that was set stays in force (Account()); otherwise the configuration's
    // host is the account server.
    if (addresses->account) {
    } else if (auto host = ConfigHost(addresses->config)) {
        addresses->configuredAccount = "https://" + *host;
        engine::Log::Error("CASINO_PATH: " + addresses->configuredAccount);
    } else {
        engine::Log::Error(
            "no host in the configuration address, "
            "CASINO_PATH stays " +
            addresses->configuredAccount);
    }

    for (const auto& url : loaded->urls->urls) {
        if (url.type != "i18n") continue;
        addresses->feed = url.path + "en.xml";
        if (initFeedDataList) initFeedDataList(addresses->feed);
        break;
    }

    if (initPostfixes) initPostfixes();
    request(RequestStatus::Done);
}

std::optional<std::string> ConfigurationData::ConfigHost(std::string_view configAddress) {
    // The part after the scheme's "//" up to the next "/"; a port, should one be written, is
    // not part of the host.
    const std::size_t scheme = configAddress.find("://");
    if (scheme == std::string_view::npos) return std::nullopt;
    std::string_view rest = configAddress.substr(scheme + 3);
    rest = rest.substr(0, rest.find('/'));
    rest = rest.substr(0, rest.find(':'));
    return std::string(rest);
}
