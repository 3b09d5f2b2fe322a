/*
 * Lays an account's values over a fixture's answer. RecordOf turns the request path into the name
 * of the JSON record to change, WithAccount rewrites the record of that name, and ParseCents reads
 * an amount into the cents that Account keeps. The functions share no state.
 */
#include "tools/devserver/AccountDetails.h"

#include <nlohmann/json.hpp>

#include "tools/devserver/Query.h"

namespace devserver::accountdetails {

namespace {

constexpr std::string_view kUsers = "/api/v1/users/";
constexpr std::string_view kDetails = "/api/v1/users/details";
constexpr std::size_t kMaxWholeDigits = 12;

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::optional<std::string> RecordOf(std::string_view path, const Fields& fields) {
    if (path == kDetails) {
        const auto list = FieldValue(fields, "list");
        if (list && *list == "player") return "player";
        return std::nullopt;
    }
    if (!path.starts_with(kUsers) || !path.ends_with("/info")) return std::nullopt;
    path.remove_prefix(kUsers.size());
    path.remove_suffix(std::string_view("/info").size());
    if (!AllDigits(path)) return std::nullopt;
    return "info";
}

std::string WithAccount(std::string body, const std::string& record, const Account& account,
                        const std::string& name) {
    // The false argument turns unreadable JSON into a discarded value instead of an exception;
    // that is no object, so the body goes back untouched. The ordered type keeps the fixture's key
    // order.
    auto answer = nlohmann::ordered_json::parse(body, nullptr, false);
    if (!answer.is_object() || !answer.contains(record) || !answer[record].is_object()) return body;
    auto& values = answer[record];
    values["id"] = account.accountId;
    values["name"] = name;
    values["level"] = account.level;
    values["experience"] = account.experience;
    // Whole amounts go out as integers, others as decimals: 1500000 cents give 15000, 1500050 give
    // 15000.5.
    if (account.balanceCents % 100 == 0)
        values["balance"] = account.balanceCents / 100;
    else
        values["balance"] = static_cast<double>(account.balanceCents) / 100.0;
    return answer.dump();
}

std::optional<std::int64_t> ParseCents(std::string_view text) {
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const std::string_view part =
        dot == std::string_view::npos ? std::string_view("00") : text.substr(dot + 1);
    // Twelve whole digits and two decimals make at most 14 digits of cents, which fit in 64 bits.
    if (!AllDigits(whole) || whole.size() > kMaxWholeDigits || !AllDigits(part) || part.size() > 2)
        return std::nullopt;
    std::int64_t cents = 0;
    for (char c : whole) cents = cents * 10 + (c - '0');
    // A single decimal counts tens of cents: "0.5" gives 0 * 100 + 5 * 10 = 50.
    cents = cents * 100 + (part[0] - '0') * 10 + (part.size() == 2 ? part[1] - '0' : 0);
    return cents;
}

}  // namespace devserver::accountdetails
