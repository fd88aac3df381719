// The identifier analytics may see instead of the machine's own id: a keyed hash of the machine
// id with a secret made once per install and kept in the data folder, readable by the player
// alone. The machine id and the secret never leave the machine.
#pragma once

#include <filesystem>
#include <string>

namespace quivera {

class InstallIdentity {
public:
    static constexpr const char* SECRET_FILE = "install.key";
    static constexpr size_t SECRET_BYTES = 32;

    // `secretSetting` is the build's own key when it has one; else the per-install secret.
    InstallIdentity(std::filesystem::path dataDir, std::string secretSetting = {});

    // HMAC-SHA256 of the machine id under the secret, in hexadecimal; empty when no secret
    // could be made or read (nothing is better than the id in the clear).
    std::string identify(const std::string& machineId);

private:
    std::string secret();

    std::filesystem::path m_dir;
    std::string m_setting;
    std::string m_secret;
};

}  // namespace quivera
