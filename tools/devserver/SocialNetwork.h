#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/Exchange.h"

namespace devserver {

// The development social network that the client signs in to and posts through when it runs
// against this server. Answers are one line per item, tab-separated fields.
//   /__social/session                  "token\tuser id" of the signed-in user, or nothing
//   /__social/login (POST kind=read|publish, permissions, access_token)   "granted\ttoken\tuser
//                       id" or "cancelled", as the control hook says; a publish login grants or
//                       declines the permissions it asks for
//   /__social/logout (POST access_token)
//   /__social/permissions?access_token  "permission\tstatus" per line
//   /__social/feed (POST access_token, to, link, name, caption, description, picture)
//   /__social/photos (POST access_token, image (PNG bytes), filename[, message])   refused (403)
//                       unless "publish_actions" is granted
//   /__social/invite (POST access_token, message, filter)   "sent\tid" or "cancelled"
//   /api/v1/auth/facebook              the account sign-in is refused unless its token is the
//                       network's live one (see CheckSignIn)
// Control hooks (loopback only):
//   /__control/social?login=grant|cancel&publish=grant|decline|cancel&invite=send|cancel (POST)
//                       how the logins, publish logins and invites end from now on (grant, grant
//                       and send until told otherwise)
//   /__control/social/log (GET)        one line per step, tab-separated: "login\tkind\tuser
//                       id\tpermissions", "post\tto\tlink\tname\tcaption\tdescription\tpicture",
//                       "photo\tfile name\twidth x height\tmessage" ("-" for none),
//                       "invite\tmessage\tfilter" or "invite cancelled", "signin\tuser id",
//                       "refused\tpath\treason"
class SocialNetwork {
  public:
    static constexpr const char* kUserId = "10001001";
    static constexpr const char* kSignInPath = "/api/v1/auth/facebook";
    // The largest photo taken, in bytes of PNG.
    static constexpr std::size_t kMaxPhotoBytes = 1024 * 1024;

    static bool Serves(std::string_view path) { return path.starts_with("/__social/"); }
    Response Handle(std::string_view path, const Fields& fields);
    // A control hook under /__control/social.
    Response Control(std::string_view path, const Request& request, const Fields& query);
    // The refusal of a social sign-in whose token the network did not hand out or has taken
    // back; nothing for a sign-in that may go on.
    std::optional<Response> CheckSignIn(const Fields& fields);

  private:
    struct Permission {
        std::string name;
        std::string status;
    };

    Response LogIn(const Fields& fields);
    Response Photo(const Fields& fields);
    // Whether the request carries the live token; a refusal is logged.
    bool SignedIn(std::string_view path, const Fields& fields);
    Response Refuse(int status, std::string_view path, std::string reason);

    std::string token_;
    std::vector<Permission> permissions_;
    std::string loginOutcome_ = "grant";
    std::string publishOutcome_ = "grant";
    std::string inviteOutcome_ = "send";
    int counter_ = 0;
    std::vector<std::string> log_;
};

}  // namespace devserver
