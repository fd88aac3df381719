// What a service that has not come to this build does when asked: one log line per operation,
// the first time, and nothing else.
#pragma once

#include <set>
#include <string>

namespace quivera {

class Unavailable {
public:
    explicit Unavailable(std::string service) : m_service(std::move(service)) {}
    // Logs "<service>.<operation> is not available in this build" once per operation.
    void note(const std::string& operation);
    bool wasNoted(const std::string& operation) const { return m_noted.count(operation) != 0; }

private:
    std::string m_service;
    std::set<std::string> m_noted;
};

}  // namespace quivera
