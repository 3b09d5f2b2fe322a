/*
 * Decides whether a text may go to the browser and opens it if so. OpenWebLink runs IsWebLink
 * first, so a refused link does not reach the URL opener; the length and scheme are tested before
 * the scan over every character.
 */
#include "ui/WebLink.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"
#include "engine/platform/UrlOpener.h"

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char wanted, char given) {
               // Only the given character is lowered, so the prefix must be lower case already.
               // The cast avoids the undefined behaviour of tolower on negative char values.
               return std::tolower(static_cast<unsigned char>(given)) == wanted;
           });
}

bool IsAddressCharacter(char c) {
    if (std::isalnum(static_cast<unsigned char>(c))) return true;
    constexpr std::string_view kOthers = "-._~:/?#[]@!$&'()*+,;=%";
    return kOthers.find(c) != std::string_view::npos;
}

}  // namespace

bool IsWebLink(std::string_view link) {
    if (link.size() > kMaxWebLinkBytes) return false;
    std::size_t schemeEnd = 0;
    if (StartsWithNoCase(link, "https://"))
        schemeEnd = 8;
    else if (StartsWithNoCase(link, "http://"))
        schemeEnd = 7;
    else
        return false;
    const std::string_view rest = link.substr(schemeEnd);
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
        return false;
    return std::all_of(link.begin(), link.end(), IsAddressCharacter);
}

bool OpenWebLink(const std::string& link) {
    if (!IsWebLink(link)) {
        engine::Log::Warning("not a web address, not opened: " +
                             link.substr(0, std::min<std::size_t>(link.size(), 80)));
        return false;
    }
    return engine::platform::UrlOpener::Current().Open(link);
}
