/*
 * Sends each message to the sink, if one is set, and then to stderr unless quiet. The sink gets
 * the bare text, with nothing to tell a warning from plain information.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

namespace {
// Process-wide by nature: the console is one stream.
bool g_quiet = false;
LogSink g_sink = nullptr;
void* g_sinkContext = nullptr;
}  // namespace

void logInfo(std::string_view message) {
    if (g_sink) g_sink(message, g_sinkContext);
    // The explicit length is needed because a string_view need not end in a null.
    if (!g_quiet) std::fprintf(stderr, "[quivera] %.*s\n", int(message.size()), message.data());
}

void logWarning(std::string_view message) {
    if (g_sink) g_sink(message, g_sinkContext);
    if (!g_quiet)
        std::fprintf(stderr, "[quivera] warning: %.*s\n", int(message.size()), message.data());
}

void setLogQuiet(bool quiet) {
    g_quiet = quiet;
}

void setLogSink(LogSink sink, void* context) {
    g_sink = sink;
    g_sinkContext = context;
}

}  // namespace engine
