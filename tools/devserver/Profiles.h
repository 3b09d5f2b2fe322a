#pragma once

#include <map>
#include <string>
#include <string_view>

#include "tools/devserver/Exchange.h"
#include "tools/devserver/Gifts.h"

namespace devserver {

// The players' profiles of the account server: GET /api/v1/users/<id>/profile answers the
// profile of that id with statistics, VIP, received gifts and earned achievements: the guest of
// the sign-in fixture (account id 1001, game-server id 5001), the dealer's computer players
// (900001 on, by their names at the tables) and any other id as "Player <id>". POST
// /api/v1/users/update renames the guest: his later profiles carry the new name. A test makes
// the server refuse a rename with
// /__control/answer?path=/api/v1/users/update&fixture=update/refused.
class Profiles {
  public:
    // The gifts sent through the server are listed after each profile's own.
    explicit Profiles(const Gifts& gifts) : gifts_(gifts) {}

    static bool Serves(std::string_view path);
    Response Handle(std::string_view path, const Request& request, const Fields& query);

    // The guest's name; the sign-in fixture's until a rename.
    const std::string& GuestName() const { return guestName_; }

  private:
    Response Profile(int id) const;
    Response Rename(const Request& request, const Fields& query);

    const Gifts& gifts_;
    std::string guestName_ = "Guest 1001";
};

}  // namespace devserver
