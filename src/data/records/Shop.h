#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/Decimal.h"
#include "data/json/JsonFwd.h"
#include "data/records/Sender.h"

// The shop's product list: the chip packs and VIP tiers the account server sells.
struct InappSettings {
    // A chip pack.
    struct Store {
        std::string id;      // the account server's product id
        std::string amount;  // chips in the pack, decimal text
        std::string xp;      // bonus XP, "0" or empty for none
        std::string price;
        std::string price_disc;
        std::string price_ios;
        std::string name;
        std::string active;
        std::string pic;
        std::string icon;  // picture name, a comma and a sticker tag ("best", "hot", "most")
        std::string vip;
        std::string vip_store_id;
        std::string code;      // the store's product id
        std::string model_id;  // the VIP tier the pack grants, empty for none
    };
    // A VIP tier.
    struct Vip {
        std::string id;
        std::string amount;
        std::string xp;
        std::string price;
        std::string price_disc;
        std::string price_ios;
        std::string name;
        std::string active;
        std::string model_id;  // "2" silver, "3" gold, "4" platinum
        std::string pic;
        std::string icon;
        std::string vip;
        std::string days;
        std::string vip_store_id;
        std::string code;
        std::string description;
    };
    struct Basic {
        std::string giftsLimit;
    };

    bool success = false;
    std::string status;
    // Absent lists stay absent: a list without chip packs makes the shop ask again.
    std::optional<std::vector<Store>> store;
    std::optional<std::vector<Vip>> vip;
    std::optional<Basic> basic;
};

// The store's receipt of a purchase, as the store hands it over.
struct ReceiptData {
    std::string Store;
    std::string TransactionID;
    std::string Payload;  // what the account server validates
};

// The reply of a purchase's validation.
struct PaymentVerificationResponse {
    bool success = false;
    std::string type;
};

// The reply of the chip transfer announced for a purchase made for another player.
struct SendChipsResponse {
    bool success = false;
    std::optional<Sender> reciever;
    Decimal amount;
    std::string friend_;
    std::string id;  // the transfer's id, the validation's request_id
};

// The reply of a free chip transfer.
struct SendChipsResponseObject {
    bool success = false;
    Decimal amount;
    std::string id;
    std::string friend_;
};

// The free-transfer allowance toward one player.
struct ChipsLimit {
    bool success = false;
    Decimal amount;     // what one transfer sends now; 0 once the daily limit is reached
    std::string limit;  // the daily limit
    std::string send;   // how much of it is used today
    std::string done;
};

// The reply of a brag to a friend.
struct BragResponseObject {
    struct BraUserData {
        std::string id;
        std::string facebookId;
        std::string name;
        std::string photo;
        int rank = 0;
        int level = 0;
        int experience = 0;
    };

    bool success = false;
    std::optional<BraUserData> my_data;
    std::optional<BraUserData> friend_data;
};

void ReadJson(core::json::ObjectReader& in, InappSettings& out);
void ReadJson(core::json::ObjectReader& in, InappSettings::Store& out);
void ReadJson(core::json::ObjectReader& in, InappSettings::Vip& out);
void ReadJson(core::json::ObjectReader& in, InappSettings::Basic& out);
void ReadJson(core::json::ObjectReader& in, ReceiptData& out);
void WriteJson(core::json::ObjectWriter& out, const ReceiptData& in);
void ReadJson(core::json::ObjectReader& in, PaymentVerificationResponse& out);
void ReadJson(core::json::ObjectReader& in, SendChipsResponse& out);
void ReadJson(core::json::ObjectReader& in, SendChipsResponseObject& out);
void ReadJson(core::json::ObjectReader& in, ChipsLimit& out);
void ReadJson(core::json::ObjectReader& in, BragResponseObject& out);
void ReadJson(core::json::ObjectReader& in, BragResponseObject::BraUserData& out);
