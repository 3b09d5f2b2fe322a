#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/records/Achievements.h"
#include "data/records/Club.h"
#include "data/records/CurrentRooms.h"
#include "data/records/Jackpot.h"
#include "data/records/UseData.h"
#include "data/records/User.h"

// What the account server (and the game server's login and room lists) told the client about
// the signed-in player. Every field starts as an empty record; a reply replaces its field whole,
// and one that reads as no record leaves it absent.
class DirectoryHolder : public Singleton<DirectoryHolder> {
  public:
    std::optional<User> user = User{};
    std::optional<PokerUser> pokerUser = PokerUser{};
    std::optional<UseData> userData = UseData{};
    std::optional<Achievements> achievements = Achievements{};
    std::optional<Clubs> clubs = Clubs{};
    std::optional<std::vector<Jackpot>> jackpot = std::vector<Jackpot>{};
    std::optional<CurrentRooms> rooms = CurrentRooms{};

    // The first achievement of the catalogue with that id, or null.
    const Achievements::Achievement* GetAchievement(int id) const;
    // Remove the first pending "gift" event whose gift has that id.
    void RemoveGift(const std::string& giftId);
    // Remove the first pending "buddy_request" event whose sender has that id.
    void RemoveBuddyRequest(const std::string& senderId);
    // Keeps the buddy list in step: adds the target's id (once) or removes its first occurrence.
    void BuddyStateUpdate(const std::string& playerId, const std::string& targetId, bool add);

  protected:
    void Start() override;
    void OnDestroy() override;
};
