/*
 * Numbers the skins and maps each one to its folder name.
 */
#pragma once

#include <cstdint>
#include <string_view>

// The skin: the top folder of every layout path.
enum class GameSkinType : std::int32_t {
    Casino = 0,
    CasinoVelmora = 1,
    CasinoTandrel = 2,
};

constexpr std::string_view GameSkinTypeName(GameSkinType skin) {
    switch (skin) {
        case GameSkinType::Casino:
            return "Casino";
        case GameSkinType::CasinoVelmora:
            return "CasinoVelmora";
        case GameSkinType::CasinoTandrel:
            return "CasinoTandrel";
    }
    // Reached only by a value outside the enumerators, such as a cast 3; the name is then empty.
    return {};
}
