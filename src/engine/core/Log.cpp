#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
bool g_quiet = false;  // process-wide by nature: the console is one stream
}

void logInfo(std::string_view message) {
    if (!g_quiet) std::fprintf(stderr, "[quivera] %.*s\n", int(message.size()), message.data());
}

void logWarning(std::string_view message) {
    if (!g_quiet)
        std::fprintf(stderr, "[quivera] warning: %.*s\n", int(message.size()), message.data());
}

void setLogQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace engine
