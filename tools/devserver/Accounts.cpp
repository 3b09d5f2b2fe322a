/*
 * Keeps the players in one vector that only grows and finds them by linear search. SignIn picks or
 * opens an account, GameLogin gives it a token, and ByGameToken maps that token back to the
 * player. The constructor opens the first account at once, because SignIn and GameLogin both fall
 * back on it without checking for an empty list.
 */
#include "tools/devserver/Accounts.h"

#include <algorithm>
#include <random>
#include <utility>

namespace devserver {

Accounts::Accounts(std::string fixedToken) : fixed_(std::move(fixedToken)) {
    // Reserving the maximum keeps handed-out references and pointers valid: Open stops at
    // kMaxAccounts, so the vector does not reallocate.
    accounts_.reserve(kMaxAccounts);
    Open();
}

Account& Accounts::Open() {
    if (accounts_.size() >= kMaxAccounts) return accounts_.back();
    const int number = static_cast<int>(accounts_.size());
    Account account;
    // The index is the offset: the second account has number 1 and gets 2001 and 6001.
    account.accountId = number == 0 ? kFirstAccountId : kOtherAccountIds + number;
    account.gameId = number == 0 ? kFirstGameId : kOtherGameIds + number;
    account.name = "Guest " + std::to_string(account.accountId);
    accounts_.push_back(std::move(account));
    return accounts_.back();
}

Account& Accounts::SignIn(std::string_view deviceId) {
    Account* account = nullptr;
    // The exchange clears the flag, so it counts for one sign-in, which skips both the known
    // devices and the waiting first account.
    if (!std::exchange(nextIsNewDevice_, false)) {
        for (Account& known : accounts_)
            if (known.deviceId == deviceId) return known;
        // The first account waits for the first device.
        if (!accounts_.front().deviceId) account = &accounts_.front();
    }
    if (!account) account = &Open();
    // At the limit Open returns an account that already has a device, and it keeps that one.
    if (!account->deviceId) account->deviceId = std::string(deviceId);
    return *account;
}

Account* Accounts::GameLogin(std::string_view serverLogin) {
    auto found = std::find_if(accounts_.begin(), accounts_.end(), [&](const Account& account) {
        return !account.serverLogin.empty() && account.serverLogin == serverLogin;
    });
    if (found == accounts_.end()) {
        if (!serverLogin.empty() && serverLogin != kFirstServerLogin) return nullptr;
        found = accounts_.begin();
    }
    Account& account = *found;
    account.gameToken = FreshToken();
    lastLogin_ = static_cast<int>(&account - accounts_.data());
    return &account;
}

std::string Accounts::FreshToken() const {
    // With a fixed token several accounts can hold the same one; ByGameToken then finds the first
    // of them.
    if (!fixed_.empty()) return fixed_;
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device random;
    std::string token;
    for (int i = 0; i < 32; ++i) token += kHex[random() % 16];
    return token;
}

const Account* Accounts::ByGameToken(std::string_view token) const {
    // Accounts without a game login hold an empty token, so an empty argument would match one of
    // them.
    if (token.empty()) return nullptr;
    for (const Account& account : accounts_)
        if (account.gameToken == token) return &account;
    return nullptr;
}

const Account* Accounts::ByAccountToken(std::string_view token) const {
    if (token.empty()) return nullptr;
    for (const Account& account : accounts_)
        if (account.accountToken == token) return &account;
    return nullptr;
}

const Account* Accounts::ByGameId(int gameId) const {
    for (const Account& account : accounts_)
        if (account.gameId == gameId) return &account;
    return nullptr;
}

Account* Accounts::ByAccountToken(std::string_view token) {
    return const_cast<Account*>(std::as_const(*this).ByAccountToken(token));
}

Account* Accounts::ByGameId(int gameId) {
    return const_cast<Account*>(std::as_const(*this).ByGameId(gameId));
}

const Account* Accounts::LastLogin() const {
    return lastLogin_ < 0 ? nullptr : &accounts_[static_cast<std::size_t>(lastLogin_)];
}

}  // namespace devserver
