#pragma once

#include <string>
#include <vector>

// What the player channel shows through the popup framework, which this layer does not see: the
// client's form opens the popups through the popup manager and the error mapping; tests record
// them. Texts are handed over in the order the popup takes them.
class PlayerPopups {
  public:
    virtual ~PlayerPopups() = default;
    // Buddy_Request: sender photo, own photo, sender id, own name, sender name.
    virtual void OpenBuddyRequest(std::vector<std::string> texts) = 0;
    // Buddy_Notification in state Buddy_Accepted or Buddy_Declined: receiver photo, own photo,
    // "", receiver name.
    virtual void OpenBuddyNotification(bool accepted, std::vector<std::string> texts) = 0;
    // Removes the pending Buddy_Request popup of that sender.
    virtual void RemoveBuddyRequestPopup(const std::string& senderId) = 0;
    // NewGift: sender photo, sender name, gift picture, gift name, gift id.
    virtual void OpenNewGift(std::vector<std::string> texts) = 0;
    // NewChips: sender name, sender photo, amount.
    virtual void OpenNewChips(std::vector<std::string> texts) = 0;
    // GetTimeBonus with the amount collected.
    virtual void OpenGetTimeBonus(const std::string& amount) = 0;
    virtual void OpenLogOut() = 0;
    virtual void OpenServerReload() = 0;
    // The popup of a server error code, as a reply's code shows it, except that 500 shows nothing.
    virtual void ShowPlayerError(int code) = 0;
    // The jackpot won by the player himself.
    virtual void CheckWinCards(const std::string& winnerId, const std::string& amount) = 0;
    // NewAchievement and its dealer-chat line.
    virtual void SaveNewAchievement(const std::string& pic, const std::string& bonus,
                                    const std::string& name, const std::string& description) = 0;
    // PvPGameRequest: challenger photo, own photo, the challenge's number, challenger id.
    virtual void OpenPvpRequest(std::vector<std::string> texts) = 0;
    // Removes a pending PvPGameRequest popup from that challenger.
    virtual void RemovePvpRequestPopup(const std::string& senderId) = 0;
    // Closes the challenger's PvPGameRequest_Wait popup when it is open.
    virtual void ClosePvpRequestWait() = 0;
    // Buddy_Notification in state PvpDeclined: the other player's photo, own photo,
    // "pvp_declined".
    virtual void OpenPvpDeclined(std::vector<std::string> texts) = 0;
    // Removes the Sit'n'Go waiting notice.
    virtual void RemoveSitnGoMessage() = 0;
};
