#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/DataFolder.h"
#include "tools/devserver/Exchange.h"

namespace devserver {

// The account server's clubs, seeded from data/clubs/clubs.json: each club with its creator, its
// leader and its members (name, photo, level, experience, balance), the badge pictures a new club
// may take (files/clubs/120x120/ and 256x256/), and the level, experience and balance that a
// signed-in player's entry in a member list shows (his account's). Every signed-in player has a
// club of his own or none: a request for a player names him (`Player`, from the account of its
// token), and the requests change the book:
//   GET  /api/v1/clubs/images        the badge pictures' file names
//   GET  /api/v1/clubs/              a page of the clubs whose name holds "q" (any case), "page"
//                                    from 1, "perPage" of them, whoever created them
//   POST /api/v1/clubs/create        "name" and "pic": the player's new club, he its creator and
//                                    first member (refused in a club, for an empty or taken name
//                                    or a picture that is not offered)
//   POST /api/v1/clubs/<id>/join     the player joins (refused in a club or for an unknown club)
//   POST /api/v1/clubs/<id>/leave    the player leaves (refused when it is not his club)
//   GET  /api/v1/clubs/<id>/info     the club's details
//   GET  /api/v1/clubs/<id>/people   a page of its members, most experienced first, and its
//                                    leader
//   GET  /api/v1/users/details?list=club   the player's club (null in none)
// A request that names no player (no account holds its token) is refused a create, join or
// leave and is in no club. A test makes a request refused with
// /__control/answer?path=<path>&fixture=clubs/refused.
class Clubs {
  public:
    // The signed-in player a request is for: his game-server id (the id his client knows
    // himself by), his name and his photo's address.
    struct Player {
        std::string id, name, photo;
    };

    explicit Clubs(const DataFolder& data);

    // Whether the request is one of these (`fields`: the query and the form's fields).
    static bool Serves(std::string_view path, const Fields& fields);
    // `player`: the player the request is for, none when no account holds its token.
    Response Handle(std::string_view path, const std::string& method, const Fields& fields,
                    const Player* player);

  private:
    struct Member {
        std::string id, name, photo, level, experience, balance;
    };
    struct Club {
        std::string id, creator, leader, name, pic, createTime, bonus, rank, respect, multiplier;
        std::vector<Member> members;
    };

    Response Images() const;
    Response Search(const Fields& fields) const;
    Response Create(const Fields& fields, const Player& player);
    Response Join(const std::string& id, const Player& player);
    Response Leave(const std::string& id, const Player& player);
    Response Info(const std::string& id) const;
    Response People(const std::string& id, const Fields& fields) const;
    Response OwnClub(const Player* player) const;
    Club* Find(const std::string& id);
    const Club* Find(const std::string& id) const;
    // The club the player is a member of, if any.
    const Club* ClubOf(const std::string& playerId) const;
    // The player's entry in a member list.
    Member AsMember(const Player& player) const;

    std::vector<std::string> pictures_;
    std::vector<Club> clubs_;
    // The level, experience and balance of a signed-in player's entry.
    Member figures_;
    int nextId_ = 1;
};

}  // namespace devserver
