#include "engine/prefs/Prefs.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/Log.h"

namespace engine {

Prefs& Prefs::Get() {
    static Prefs prefs;
    if (!prefs.opened_) prefs.Open(DefaultPath());
    return prefs;
}

std::filesystem::path Prefs::DefaultPath() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".config";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return base / "poker-client" / "settings.json";
}

void Prefs::Open(std::filesystem::path file) {
    path_ = std::move(file);
    opened_ = true;
    Load();
}

void Prefs::Load() {
    values_.clear();
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        Log::Info("[Prefs][Load] no stored settings at " + path_.string() + ", starting empty");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("[Prefs][Load] stored settings at " + path_.string() +
                   " are corrupt; starting empty");
        return;
    }
    for (auto& [key, entry] : doc.items()) {
        if (entry.is_number_integer()) {
            values_[key] = entry.get<int>();
        } else if (entry.is_number_float()) {
            values_[key] = entry.get<float>();
        } else if (entry.is_string()) {
            values_[key] = entry.get<std::string>();
        } else {
            Log::Warning("[Prefs][Load] setting '" + key + "' has an unknown kind; dropped");
        }
    }
}

void Prefs::Save() const {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        std::visit([&](const auto& v) { doc[key] = v; }, value);
    }
    std::error_code error;
    std::filesystem::create_directories(path_.parent_path(), error);
    auto temp = path_;
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2);
        out.flush();
        if (!out) {
            Log::Error("[Prefs][Save] cannot write " + temp.string());
            return;
        }
    }
    std::filesystem::rename(temp, path_, error);
    if (error)
        Log::Error("[Prefs][Save] cannot replace " + path_.string() + ": " + error.message());
}

int Prefs::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}

bool Prefs::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Prefs::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
    Save();
}

void Prefs::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
    Save();
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    Save();
}

void Prefs::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Save();
}

void Prefs::DeleteAll() {
    values_.clear();
    Save();
}

}  // namespace engine
