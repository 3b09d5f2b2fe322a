#include <cstdio>
#include <cstring>

#include "engine/log/Log.h"

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("poker-client %s\n", POKER_VERSION);
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: poker-client [--help] [--version]\n");
            return 0;
        }
    }
    engine::Log::Info("[main] poker-client " POKER_VERSION);
    return 0;
}
