/*
 * Turns the device's reported names into flags: a null string counts as empty, Android needs an
 * exact match, and the model's case is ignored, so "iPad4,1" sets isIPAD.
 */
#include "managers/ApplicationRecord.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace quivera {

void ApplicationRecord::setPlatform(const char* platformName, const char* model, bool simulator) {
    isSimulator = simulator;
    isAndroid = std::string(platformName ? platformName : "") == "Android";
    std::string lower(model ? model : "");
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    isIPAD = lower.find("ipad") != std::string::npos;
}

}  // namespace quivera
