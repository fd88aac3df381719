/*
 * The set insert both tests and records the operation, so a repeated name returns before the log.
 */
#include "platform/Unavailable.h"

#include "engine/core/Log.h"

namespace quivera {

void Unavailable::note(const std::string& operation) {
    if (!m_noted.insert(operation).second) return;
    engine::logInfo(m_service + "." + operation + " is not available in this build");
}

}  // namespace quivera
