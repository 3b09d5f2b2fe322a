#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

// A second JSON parser's verdict on a text (nlohmann's, which shares no code with the client's
// reader), for checking the reader against it: true when the text is JSON, false when it is not,
// nothing when it cannot tell. It cannot tell past a number beyond a double's range, which JSON
// allows but which it cannot hold. It skips a leading byte-order mark, which the reader does not.
inline std::optional<bool> SecondParserTakes(std::string_view text) {
    // It would take a zero byte for the end of the text; JSON has no place for one.
    if (text.find('\0') != std::string_view::npos) return false;
    struct Verdict : nlohmann::json_sax<nlohmann::json> {
        using json = nlohmann::json;
        bool null() override { return true; }
        bool boolean(bool) override { return true; }
        bool number_integer(json::number_integer_t) override { return true; }
        bool number_unsigned(json::number_unsigned_t) override { return true; }
        bool number_float(json::number_float_t, const json::string_t&) override { return true; }
        bool string(json::string_t&) override { return true; }
        bool binary(json::binary_t&) override { return true; }
        bool start_object(std::size_t) override { return true; }
        bool key(json::string_t&) override { return true; }
        bool end_object() override { return true; }
        bool start_array(std::size_t) override { return true; }
        bool end_array() override { return true; }
        bool parse_error(std::size_t, const std::string&,
                         const nlohmann::detail::exception& error) override {
            beyondRange = error.id == 406;
            return false;
        }
        bool beyondRange = false;
    } verdict;
    const bool takes = nlohmann::json::sax_parse(text, &verdict);
    if (verdict.beyondRange) return std::nullopt;
    return takes;
}
