#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// One player of the development server: the account a sign-in hands out and the game-server
// session of its last login.
struct Account {
    int accountId = 0;
    // The game-server id that its game login hands out; the first account's is the login
    // fixture's own.
    int gameId = 0;
    std::string name;
    std::string photo;
    // The device of its first sign-in; none before it.
    std::optional<std::string> deviceId;
    // Handed out by the last sign-in reply; empty before it.
    std::string accountToken;
    std::string serverLogin;
    // The token of the last game login; empty before it. A new login replaces it.
    std::string gameToken;
    // What the account server holds of the player: the chips in cents (the shop's purchases and
    // transfers change them), the level and the experience; they start as the login event has them.
    std::int64_t balanceCents = 2'500'000;
    int level = 2;
    int experience = 120;
};

// The players who have signed in, one account per device: the first device is the sign-in
// fixture's own player (account 1001, game id 5001, "Guest 1001"), so that everything one client
// does stays as the fixtures have it; every other device id opens the next account (2001 and
// game id 6001, 2002 and 6002, ...). Two clients that send the same device id (one data folder,
// or one test process) are told apart with OpenNextSignInAsNewDevice: the next sign-in opens an
// account of its own. A game token names its player on every request and realtime channel.
class Accounts {
  public:
    static constexpr int kFirstAccountId = 1001;
    static constexpr int kFirstGameId = 5001;
    static constexpr int kOtherAccountIds = 2000;
    static constexpr int kOtherGameIds = 6000;
    // Accounts beyond this many are not opened: a sign-in then gets the last one opened.
    static constexpr std::size_t kMaxAccounts = 64;

    // With a fixed token, every game login hands out that token instead of a fresh one.
    explicit Accounts(std::string fixedToken = {});

    // The account that a sign-in from this device gets.
    Account& SignIn(std::string_view deviceId);
    // The next sign-in opens an account of its own, whatever device id it names.
    void OpenNextSignInAsNewDevice() { nextIsNewDevice_ = true; }
    // The first account's server login in the sign-in fixtures.
    static constexpr std::string_view kFirstServerLogin = "guest-1001";

    // A game login with the account's server login: a fresh game token. An empty login or the
    // first account's fixture login that no sign-in handed out (a test that logs in without
    // signing in, a client after a restart) is the first account's; any other login no sign-in
    // handed out is refused (nothing).
    Account* GameLogin(std::string_view serverLogin);

    // Nothing for an empty token or one no account holds now.
    const Account* ByGameToken(std::string_view token) const;
    const Account* ByAccountToken(std::string_view token) const;
    const Account* ByGameId(int gameId) const;
    Account* ByAccountToken(std::string_view token);
    Account* ByGameId(int gameId);
    // The account of the last game login; nothing before the first.
    const Account* LastLogin() const;
    const std::vector<Account>& All() const { return accounts_; }

  private:
    Account& Open();
    std::string FreshToken() const;

    std::string fixed_;
    std::vector<Account> accounts_;
    bool nextIsNewDevice_ = false;
    int lastLogin_ = -1;
};

}  // namespace devserver
