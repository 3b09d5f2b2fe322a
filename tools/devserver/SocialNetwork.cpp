/*
 * Plays a social network in memory for one fixed user: a login hands out a token, later requests
 * must carry it, and the steps taken go to a log that a control hook reads out. At most one token
 * is live at a time; a read login replaces it along with the permission list, and a logout with
 * the matching token clears both. Publish logins change permission statuses, which photo posting
 * then consults. How logins and invites end is set beforehand through Control, and CheckSignIn
 * tests the account sign-in against the same live token.
 */
#include "tools/devserver/SocialNetwork.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>

#include "tools/devserver/Query.h"

namespace devserver {

namespace {

Response Text(int status, std::string body) {
    return TextAnswer(status, std::move(body));
}

std::string Value(const Fields& fields, std::string_view name) {
    return FieldValue(fields, name).value_or("");
}

// A log field: tabs and line ends would split the line.
std::string Field(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

std::string RandomToken() {
    static std::mt19937_64 random{std::random_device{}()};
    // Ten characters of prefix, 32 hex digits and the terminator take 43 of the 48 bytes.
    char text[48];
    std::snprintf(text, sizeof text, "devsocial-%016llx%016llx",
                  static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}

std::uint32_t BigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    // The cast stops a byte above 0x7f from being sign-extended where char is signed, which would
    // set all the higher bits. The bytes 00 00 01 40 give 320.
    for (char c : bytes) value = value << 8 | static_cast<unsigned char>(c);
    return value;
}

// "width x height" of a PNG from its header; nothing for bytes that are no PNG.
std::optional<std::string> PngSize(std::string_view png) {
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    // The signature takes bytes 0 to 7, the first chunk's length 8 to 11, its type 12 to 15, and
    // the big-endian width and height 16 to 23, hence the minimum of 24.
    if (png.size() < 24 || !png.starts_with(kSignature) || png.substr(12, 4) != "IHDR")
        return std::nullopt;
    return std::to_string(BigEndian(png.substr(16, 4))) + "x" +
           std::to_string(BigEndian(png.substr(20, 4)));
}

// Empty names are dropped: "a,,b," gives a and b.
std::vector<std::string> SplitList(std::string_view list) {
    std::vector<std::string> names;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        if (comma != 0) names.emplace_back(list.substr(0, comma));
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return names;
}

}  // namespace

Response SocialNetwork::Refuse(int status, std::string_view path, std::string reason) {
    log_.push_back("refused\t" + std::string(path) + "\t" + Field(reason));
    return Text(status, "error\t" + reason + "\n");
}

bool SocialNetwork::SignedIn(std::string_view path, const Fields& fields) {
    // A missing access_token reads as an empty string, so without the first test it would match
    // while nobody is signed in.
    if (!token_.empty() && Value(fields, "access_token") == token_) return true;
    // Called for its log entry; the response is dropped, and Handle builds its own 401.
    Refuse(401, path, "not signed in to the social network");
    return false;
}

Response SocialNetwork::Handle(std::string_view path, const Fields& fields) {
    if (path == "/__social/session")
        return Text(200, token_.empty() ? "" : token_ + "\t" + kUserId + "\n");
    if (path == "/__social/login") return LogIn(fields);
    if (path == "/__social/logout") {
        // A logout with a stale token changes nothing yet still reports success.
        if (Value(fields, "access_token") == token_) {
            token_.clear();
            permissions_.clear();
        }
        return Text(200, "signed out\n");
    }
    // The three paths above work without a live token. Everything below needs one, so an unknown
    // path gets 401 rather than 404 when the token is wrong.
    if (!SignedIn(path, fields)) return Text(401, "error\tnot signed in to the social network\n");
    if (path == "/__social/permissions") {
        std::string lines;
        for (const Permission& permission : permissions_)
            lines += permission.name + "\t" + permission.status + "\n";
        return Text(200, std::move(lines));
    }
    if (path == "/__social/feed") {
        std::string line = "post";
        for (const char* name : {"to", "link", "name", "caption", "description", "picture"})
            line += "\t" + Field(Value(fields, name));
        log_.push_back(std::move(line));
        // One counter numbers posts, photos and invites together, so ids can run post-1, photo-2,
        // request-3.
        return Text(200, "posted\tpost-" + std::to_string(++counter_) + "\n");
    }
    if (path == "/__social/photos") return Photo(fields);
    if (path == "/__social/invite") {
        if (inviteOutcome_ == "cancel") {
            log_.push_back("invite cancelled");
            return Text(200, "cancelled\n");
        }
        log_.push_back("invite\t" + Field(Value(fields, "message")) + "\t" +
                       Field(Value(fields, "filter")));
        return Text(200, "sent\trequest-" + std::to_string(++counter_) + "\n");
    }
    return Text(404, "error\tno such social path\n");
}

// A read login starts a new session with a fresh token and just the permissions asked for, all
// granted. A publish login keeps the token and merges its permissions into the list. A cancelled
// login returns before anything is changed or logged.
Response SocialNetwork::LogIn(const Fields& fields) {
    const std::string kind = Value(fields, "kind");
    if (kind != "read" && kind != "publish") return Text(400, "error\tkind= read or publish\n");
    const std::vector<std::string> asked = SplitList(Value(fields, "permissions"));
    if (kind == "publish") {
        if (token_.empty() || Value(fields, "access_token") != token_)
            return Refuse(401, "/__social/login", "a publish login needs a signed-in user");
        if (publishOutcome_ == "cancel") return Text(200, "cancelled\n");
        for (const std::string& name : asked) {
            // An existing entry is overwritten, so a declined publish login also turns an earlier
            // granted permission into a declined one.
            const std::string status = publishOutcome_ == "decline" ? "declined" : "granted";
            bool listed = false;
            for (Permission& permission : permissions_) {
                if (permission.name != name) continue;
                permission.status = status;
                listed = true;
            }
            if (!listed) permissions_.push_back({name, status});
        }
    } else {
        if (loginOutcome_ == "cancel") return Text(200, "cancelled\n");
        token_ = RandomToken();
        permissions_.clear();
        for (const std::string& name : asked) permissions_.push_back({name, "granted"});
    }
    log_.push_back("login\t" + kind + "\t" + kUserId + "\t" + Field(Value(fields, "permissions")));
    return Text(200, "granted\t" + token_ + "\t" + kUserId + "\n");
}

// The checks run permission, size, then format, so with the permission granted an oversized file
// that is no PNG gets 413.
Response SocialNetwork::Photo(const Fields& fields) {
    bool granted = false;
    for (const Permission& permission : permissions_)
        if (permission.name == "publish_actions" && permission.status == "granted") granted = true;
    if (!granted) return Refuse(403, "/__social/photos", "publish_actions is not granted");
    const std::string image = Value(fields, "image");
    if (image.size() > kMaxPhotoBytes)
        return Refuse(413, "/__social/photos",
                      "a photo larger than " + std::to_string(kMaxPhotoBytes) + " bytes");
    const auto size = PngSize(image);
    if (!size) return Refuse(400, "/__social/photos", "the image is no PNG");
    // An absent message is logged as "-", while one that is present but empty leaves an empty
    // column.
    const auto message = FieldValue(fields, "message");
    log_.push_back("photo\t" + Field(Value(fields, "filename")) + "\t" + *size + "\t" +
                   (message ? Field(*message) : std::string("-")));
    return Text(200, "posted\tphoto-" + std::to_string(++counter_) + "\n");
}

// The token comes in the field "token" here, not "access_token". A refusal travels with HTTP
// status 200; the JSON body carries the failure and its code 401.
std::optional<Response> SocialNetwork::CheckSignIn(const Fields& fields) {
    if (!token_.empty() && Value(fields, "token") == token_) {
        log_.push_back(std::string("signin\t") + kUserId);
        return std::nullopt;
    }
    log_.push_back(std::string("refused\t") + kSignInPath + "\tunknown social token");
    return JsonAnswer(200, R"({"success":false,"cause":"unknown social token","code":401})");
}

Response SocialNetwork::Control(std::string_view path, const Request& request,
                                const Fields& query) {
    if (path == "/__control/social/log") {
        if (request.method != "GET") return Text(405, "GET only\n");
        std::string lines;
        for (const std::string& line : log_) lines += line + "\n";
        return Text(200, std::move(lines));
    }
    if (path != "/__control/social") return Text(404, "not found\n");
    if (request.method != "POST") return Text(405, "POST only\n");
    struct Setting {
        const char* name;
        std::string* value;
        std::vector<std::string> allowed;
    };
    const Setting settings[] = {{"login", &loginOutcome_, {"grant", "cancel"}},
                                {"publish", &publishOutcome_, {"grant", "decline", "cancel"}},
                                {"invite", &inviteOutcome_, {"send", "cancel"}}};
    for (const Setting& setting : settings) {
        const auto value = FieldValue(query, setting.name);
        // A parameter left out keeps its current outcome, so a POST with none of them just reports
        // the three settings.
        if (!value) continue;
        if (std::find(setting.allowed.begin(), setting.allowed.end(), *value) ==
            setting.allowed.end())
            return Text(400, std::string("bad ") + setting.name + "\n");
        *setting.value = *value;
    }
    return Text(200, "login " + loginOutcome_ + ", publish " + publishOutcome_ + ", invite " +
                         inviteOutcome_ + "\n");
}

}  // namespace devserver
