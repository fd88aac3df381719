#include "platform/identity/InstallIdentity.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace quivera {

namespace fs = std::filesystem;

InstallIdentity::InstallIdentity(fs::path dataDir, std::string secretSetting)
    : m_dir(std::move(dataDir)), m_setting(std::move(secretSetting)) {}

std::string InstallIdentity::secret() {
    if (!m_setting.empty()) return m_setting;
    if (!m_secret.empty()) return m_secret;
    const fs::path path = m_dir / SECRET_FILE;
    {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        if (bytes.size() == SECRET_BYTES) return m_secret = bytes;
    }
    unsigned char fresh[SECRET_BYTES];
    if (RAND_bytes(fresh, int(sizeof fresh)) != 1) {
        engine::logWarning("identity: no random source for the install secret");
        return {};
    }
    std::error_code ec;
    fs::create_directories(m_dir, ec);
    // Made readable by the player alone from its first byte.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        engine::logWarning("identity: cannot write " + path.string());
        return {};
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    bool ok = ::write(fd, fresh, sizeof fresh) == ssize_t(sizeof fresh);
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        engine::logWarning("identity: cannot write " + path.string());
        return {};
    }
    return m_secret = std::string(reinterpret_cast<const char*>(fresh), sizeof fresh);
}

std::string InstallIdentity::identify(const std::string& machineId) {
    const std::string key = secret();
    if (key.empty()) return {};
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), int(key.size()),
              reinterpret_cast<const unsigned char*>(machineId.data()), machineId.size(), mac,
              &length))
        return {};
    static const char* HEX = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += HEX[mac[i] >> 4];
        out += HEX[mac[i] & 15];
    }
    return out;
}

}  // namespace quivera
