/*
 * Turns a declared request into its form fields and its path, sending nothing itself. Both
 * functions report a mismatch by returning none and filling `error`, which stays untouched on
 * success. They share no state, so either can run first; a caller needs both results before it can
 * send.
 */
#include "net/RequestForm.h"

#include <algorithm>
#include <iterator>

#include "net/ConstantData.h"

namespace requests {

namespace {

// The game kinds of the table paths ("/{game}/...").
constexpr std::string_view kGameKinds[] = {"poker", "sitngo"};

}  // namespace

std::optional<FieldSet> FormFields(const Request& request, const std::vector<FieldValue>& values,
                                   const Tokens& tokens, std::string& error) {
    FieldSet fields;
    // Counts the values used so far; fixed and token fields leave it alone. With a token field
    // followed by Value("data") and one value, the token is appended at 0, "data" takes values[0],
    // and the count ends at 1.
    std::size_t next = 0;
    for (const Field& field : request.fields) {
        switch (field.source) {
            case Source::Fixed:
                fields.AppendField(field.name, std::string(field.fixed));
                break;
            case Source::AccountToken:
                fields.AppendField(field.name, tokens.account);
                break;
            case Source::GameToken:
                fields.AppendField(field.name, tokens.game);
                break;
            case Source::Value:
            case Source::Values: {
                // Checked before the read below, which would otherwise run past the end of the
                // list.
                if (next == values.size()) {
                    error = "no value for the field \"" + std::string(field.name) + "\"";
                    return std::nullopt;
                }
                const FieldValue& value = values[next++];
                if (field.source == Source::Value) {
                    const auto* text = std::get_if<std::string>(&value);
                    if (!text) {
                        error = "a list for the field \"" + std::string(field.name) + "\"";
                        return std::nullopt;
                    }
                    fields.AppendField(field.name, *text);
                } else {
                    const auto* list = std::get_if<std::vector<std::string>>(&value);
                    if (!list) {
                        error = "a text for the list field \"" + std::string(field.name) + "\"";
                        return std::nullopt;
                    }
                    // An empty list appends nothing, yet it has used up its place in `values`, so
                    // the later fields still line up.
                    for (const std::string& entry : *list) fields.AppendField(field.name, entry);
                }
                break;
            }
        }
    }
    // Leftover values mean the operation and its declaration disagree: two values for a single
    // Value field leave 2 - 1 = 1 too many.
    if (next != values.size()) {
        error = std::to_string(values.size() - next) + " value(s) more than the fields";
        return std::nullopt;
    }
    return fields;
}

std::optional<std::string> FilledPath(const Request& request, const PathValues& path,
                                      std::string& error) {
    std::string filled(request.path);
    if (filled.find("{game}") != std::string::npos) {
        // A missing game kind becomes "" and is refused below, so the player's current one must be
        // put in before this call.
        const std::string game = path.game.value_or("");
        if (std::find(std::begin(kGameKinds), std::end(kGameKinds), game) == std::end(kGameKinds)) {
            // The cut to 32 characters keeps an overlong kind from flooding the error text.
            error = "the game kind \"" + game.substr(0, 32) + "\" is neither poker nor sitngo";
            return std::nullopt;
        }
        filled = ConstantData::WithGame(filled, game);
    }
    // The id goes in last, so a "{game}" inside an id is never taken for the placeholder.
    if (filled.find("{ID}") != std::string::npos) filled = ConstantData::WithId(filled, path.id);
    return filled;
}

}  // namespace requests
