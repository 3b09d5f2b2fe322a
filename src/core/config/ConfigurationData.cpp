#include "core/config/ConfigurationData.h"

#include "core/DocumentLoader.h"
#include "core/config/BaseAddresses.h"
#include "core/config/ConfigurationParser.h"
#include "engine/log/Log.h"

void ConfigurationData::InitData(const std::function<void(RequestStatus)>& request) {
    DocumentLoader* loader = DocumentLoader::Instance();
    auto document = loader ? loader->GetXmlPokerConfig() : nullptr;
    if (!document) {
        request(RequestStatus::Error);
        return;
    }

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

    if (!BaseAddresses::ACCOUNT_SERVER.empty()) {
        BaseAddresses::CASINO_PATH = BaseAddresses::ACCOUNT_SERVER;
    } else if (auto host = ConfigHost(BaseAddresses::POKER_CONFIG_PATH)) {
        BaseAddresses::CASINO_PATH = "https://" + *host;
        engine::Log::Error("CASINO_PATH: " +
                           BaseAddresses::CASINO_PATH);
    } else {
        engine::Log::Error(
            "no host in the configuration address, "
            "CASINO_PATH stays " +
            BaseAddresses::CASINO_PATH);
    }

    for (const auto& url : loaded->urls->urls) {
        if (url.type != "i18n") continue;
        BaseAddresses::POKER_FEED_PATH = url.path + "en.xml";
        if (initFeedDataList) initFeedDataList();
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
