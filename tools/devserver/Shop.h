#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/DataFolder.h"
#include "tools/devserver/Exchange.h"

namespace devserver {

// The shop of the development server: the account server's side (the product list of
// rest/api/v1/payments.json, the validation of receipts, the chip transfers, the purchase log)
// and the development store that the client buys from when it runs against this server.
//   /api/v1/payments/validate/ (POST)  credits a pack's chips or a VIP tier once per purchase, and
//                       sends the balance or VIP notification on the player channel; with a
//                       request_id, the transfer of that id must name the purchase's product
//   /api/v1/gifts/send_chips (POST)   with "id": the transfer of a purchase for the player
//                       "user_id" (answers its id); without: a free transfer within the limit
//   /api/v1/casino/log/ (POST)         a purchase step, kept for /__control/shop/log
//   /__store/products                  the store's products: "code\tprice text\tprice\tcurrency"
//   /__store/purchase (POST code, tag) "complete\t<transaction>\t<receipt>", "pending\t<id>",
//                       "failed\t<reason>" or "cancelled\t<reason>", as the control hook says
//   /__store/unconsumed                charged purchases not consumed: "code\tid\ttag\treceipt"
//   /__store/consume (POST transaction)
// Control hooks (loopback only):
//   /__control/shop/purchase?outcome=complete|fail|cancel|pending[&times=N]  how the next N
//                       purchases end (one by default; complete once they are used up)
//   /__control/shop/validation?fail=N   the next N validations answer "success":false
//   /__control/shop/validation?hang=1|0  validations are never answered (or again answered)
//   /__control/shop/settle              the pending purchases are charged (handed over at the
//                       store's next initialisation)
//   /__control/shop/log (GET)           one line per step: validations, transfers, log records
class Shop {
  public:
    static constexpr std::int64_t kFreeAmount = 500;
    static constexpr int kFreeLimit = 5;

    explicit Shop(const DataFolder& data);

    // The answer to a shop path and the player-channel frames it sends ("{target}" for the
    // player's channel); nothing for another path. `accountToken` is the last sign-in's,
    // `playerId` the game-server id of the player the notifications name, `balanceCents` his
    // chips in cents, which purchases and transfers change.
    struct Answer {
        Response response;
        std::vector<std::string> frames;
    };
    std::optional<Answer> Handle(std::string_view path, const Fields& fields,
                                 const std::string& accountToken, const std::string& playerId,
                                 std::int64_t& balanceCents);
    // A control hook under /__control/shop/.
    Response Control(std::string_view path, const Request& request, const Fields& query);

  private:
    struct Product {
        std::string id;
        std::string code;
        std::string price;
        std::int64_t amount = 0;
        std::string modelId;  // the VIP tier granted, empty for none
        std::string days;
    };
    struct Purchase {
        std::string code;
        std::string transactionId;
        std::string payload;
        std::string tag;
        bool pending = false;
        bool consumed = false;
        bool credited = false;
    };
    struct Transfer {
        std::string userId;
        std::string productId;
        bool used = false;
    };

    Answer Validate(const Fields& fields);
    Answer SendChips(const Fields& fields);
    Response StorePurchase(const Fields& fields);
    std::string Receipt(const Purchase& purchase) const;
    const Product* ByCode(std::string_view code) const;
    const Product* ById(std::string_view id) const;
    std::string BalanceFrame(std::int64_t amount, std::string_view why) const;

    std::vector<Product> products_;
    // The player of the request being answered.
    std::string playerId_;
    // The balance of the player of the request being answered, in cents.
    std::int64_t* balanceCents_ = nullptr;
    std::map<std::string, Purchase> purchases_;
    std::map<std::string, Transfer> transfers_;
    std::vector<std::string> outcomes_;
    int validationFailures_ = 0;
    bool validationHangs_ = false;
    int freeSent_ = 0;
    int counter_ = 0;
    std::vector<std::string> log_;
};

}  // namespace devserver
