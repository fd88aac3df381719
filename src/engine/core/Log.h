// The developer console: one line per message on standard error. Never for the player's eyes.
#pragma once

#include <string_view>

namespace engine {

void logInfo(std::string_view message);
void logWarning(std::string_view message);
// Tests silence the console so expected failures do not clutter their output.
void setLogQuiet(bool quiet);
// Tests that count messages receive every line here too (quiet or not); null stops it.
using LogSink = void (*)(std::string_view line, void* context);
void setLogSink(LogSink sink, void* context);

}  // namespace engine
