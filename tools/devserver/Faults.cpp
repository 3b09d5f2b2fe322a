/*
 * Keeps two overrides per request path, a fault and a fixture name, which SetFault and SetAnswer
 * write from a control query and FaultFor and TakeAnswer look up by the exact path. A fault stays
 * until it is changed, while an answer may run out after a number of uses. A query that fails a
 * check gets a 400 and leaves both maps as they were.
 */
#include "tools/devserver/Faults.h"

#include <algorithm>
#include <charconv>

#include "tools/devserver/Query.h"

namespace devserver {
namespace {

Response Status(int status, std::string body) {
    return TextAnswer(status, std::move(body));
}

// Paths under "/__" are refused, so no fault can be set on the control hooks and a test can still
// end one through them.
bool IsPath(std::string_view path) {
    return path.starts_with('/') && !path.starts_with("/__");
}

// A fixture name: words of letters, digits, '-' and '_' separated by single '/'.
bool IsFixtureName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/' ||
        name.find("//") != std::string_view::npos)
        return false;
    // A dot is not allowed, so a name can hold neither ".." nor an extension.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '/';
    });
}

}  // namespace

Fault Faults::FaultFor(std::string_view path) const {
    auto found = faults_.find(path);
    return found == faults_.end() ? Fault::None : found->second;
}

std::optional<std::string> Faults::TakeAnswer(std::string_view path) {
    auto found = answers_.find(path);
    if (found == answers_.end()) return std::nullopt;
    // Copied first, because erase destroys the entry the name lives in.
    std::string fixture = found->second.fixture;
    // With times 2 the count goes to 1, then to 0 and the entry is gone, so the third call finds
    // nothing; -1 skips the countdown.
    if (found->second.timesLeft > 0 && --found->second.timesLeft == 0) answers_.erase(found);
    return fixture;
}

Response Faults::SetFault(const Fields& query) {
    const std::string path = FieldValue(query, "path").value_or("");
    const std::string mode = FieldValue(query, "mode").value_or("");
    if (!IsPath(path)) return Status(400, "bad path\n");
    static const std::map<std::string_view, Fault> kModes = {{"none", Fault::None},
                                                             {"hang", Fault::Hang},
                                                             {"garbage", Fault::Garbage},
                                                             {"close", Fault::Close}};
    auto found = kModes.find(mode);
    if (found == kModes.end()) return Status(400, "mode is one of none, hang, garbage, close\n");
    if (found->second == Fault::None)
        faults_.erase(path);
    else
        faults_[path] = found->second;
    return Status(200, "fault " + mode + " on " + path + "\n");
}

Response Faults::SetAnswer(const Fields& query) {
    const std::string path = FieldValue(query, "path").value_or("");
    if (!IsPath(path)) return Status(400, "bad path\n");
    auto fixture = FieldValue(query, "fixture");
    if (!fixture) {
        answers_.erase(path);
        return Status(200, "usual answers on " + path + "\n");
    }
    if (!IsFixtureName(*fixture)) return Status(400, "bad fixture name\n");
    int times = -1;
    if (auto text = FieldValue(query, "times")) {
        auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), times);
        // Besides 0 and negative numbers this refuses "2x" and numbers too large for int.
        if (error != std::errc{} || end != text->data() + text->size() || times < 1)
            return Status(400, "times is a number from 1\n");
    }
    answers_[path] = Answer{*fixture, times};
    return Status(200, "answers from " + *fixture + " on " + path + "\n");
}

}  // namespace devserver
