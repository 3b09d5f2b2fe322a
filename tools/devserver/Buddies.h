#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/DataFolder.h"
#include "tools/devserver/Exchange.h"

namespace devserver {

// The account server's buddies, from data/buddies/book.json: the players (their names,
// pictures, whether they are online, the game server, game and room each sits at), who is
// whose buddy, and the buddy requests waiting for the signed-in player. The requests change it:
//   GET  /api/v1/users/buddies   a page of a player's buddies ("id", the signed-in player's
//                                without one), "online" = "1" the online ones only, "q" a part
//                                of the name, "page" from 1 ("0" reads as 1), "perPage" ("0":
//                                all of them)
//   POST /api/v1/users/check     where the players of the repeated "list[]" field are
//   POST /api/v1/users/delete    "id" is no longer the signed-in player's buddy (on both sides)
//   POST /api/v1/users/accept    the request of "id" is accepted: the two are buddies
//   POST /api/v1/users/refuse    the request of "id" is dropped
//   POST /api/v1/users/request   a buddy request to "id" (answered as sent; nobody answers it)
class BuddyBook {
  public:
    explicit BuddyBook(const DataFolder& data);

    static bool Serves(std::string_view path);
    // `fields`: the query and the form's fields, in order.
    Response Handle(std::string_view path, const Fields& fields);

  private:
    struct Player {
        std::string id, name, photo, serverId, gameType, gameInfo, balance;
        bool online = false;
    };
    Response Search(const Fields& fields) const;
    Response Check(const Fields& fields) const;
    Response Delete(const std::string& id);
    Response Answer(const std::string& id, bool accept);
    const Player* Find(const std::string& id) const;

    std::string self_;
    std::vector<Player> players_;
    std::map<std::string, std::vector<std::string>> buddies_;
    std::vector<std::string> requests_;
};

}  // namespace devserver
