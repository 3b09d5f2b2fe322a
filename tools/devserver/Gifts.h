#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/Exchange.h"

namespace devserver {

// The gifts of the account server, between the signed-in player and the dealer's computer
// players:
//   /api/v1/gifts/ (GET, type=table)  the catalogue: gifts by category (flowers, drinks, cars,
//                       luxury) with prices in chips, in dollars or none
//   /api/v1/gifts/send (POST user_id, id, game_id)  the signed-in player sends a catalogue gift:
//                       the chips it costs are charged (a balance notification), it is listed in
//                       the receiver's profile, and when both sit at a table it lands on the
//                       receiver's seat (the dealer's inbox event)
//   /api/v1/gifts/accept, /api/v1/gifts/refuse (POST id)  the answer to a received gift; a
//                       refused one leaves the profile
// Control hooks (loopback only):
//   /__control/gifts/send?from=P&id=G (POST)  the computer player P sends the signed-in player
//                       the gift G: the "gift" notification on the player channel, the profile
//                       entry, and the seat when both sit at a table
//   /__control/gifts/log (GET)  one line per step: "sent <from> <to> <gift> <received id>",
//                       "accepted <received id>", "refused <received id>"
class Gifts {
  public:
    struct CatalogueGift {
        std::string id;
        std::string name;
        std::string pic;
        std::string category;
        std::int64_t price = 0;   // chips
        std::string priceUsd;     // dollars, "0" for none
    };
    // One gift handed over: who to whom, its catalogue entry, the profile entry it makes.
    struct Handover {
        int receivedId = 0;
        int from = 0;
        std::string fromName;
        int to = 0;
        const CatalogueGift* gift = nullptr;
        std::int64_t time = 0;
    };

    static const std::vector<CatalogueGift>& Catalogue();
    static const CatalogueGift* Find(std::string_view id);

    static bool Serves(std::string_view path);
    std::string CatalogueAnswer() const;

    // Records a gift from one player to another; none for a gift not in the catalogue.
    std::optional<Handover> Give(int from, std::string fromName, int to, std::string_view giftId,
                                 std::int64_t now);
    // The answer of the player `by` to a gift he received; false for an id that is not pending
    // or a gift that went to another player.
    bool Answer(std::string_view receivedId, bool accept, int by);

    // The profile entries of the gifts a player received and did not refuse, as JSON texts.
    std::vector<std::string> ReceivedBy(int playerId) const;

    const std::vector<std::string>& Log() const { return log_; }

  private:
    struct Given {
        Handover handover;
        bool refused = false;
        bool answered = false;
    };
    std::vector<Given> given_;
    std::vector<std::string> log_;
};

}  // namespace devserver
