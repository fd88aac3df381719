/*
 * Turns the machine id into a stable pseudonym by hashing it under a secret key. The key is looked
 * for in order: the build's setting, the copy cached in memory, the key file, and last a fresh
 * random one that is written to that file. A key that could not be stored is not used, since the
 * next run would make another and the identifier would change.
 */
#include "platform/identity/InstallIdentity.h"

#include <fcntl.h>
#include <nettle/hmac.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace quivera {

namespace fs = std::filesystem;

namespace {
// The kernel's random source, which never gives less than asked once it is seeded.
bool randomBytes(unsigned char* out, size_t n) {
    // A signal may interrupt the call or leave it short, so the loop goes on until all n bytes are
    // filled.
    while (n > 0) {
        ssize_t got = ::getrandom(out, n, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out += got;
        n -= size_t(got);
    }
    return true;
}
}  // namespace

InstallIdentity::InstallIdentity(fs::path dataDir, std::string secretSetting)
    : m_dir(std::move(dataDir)), m_setting(std::move(secretSetting)) {}

std::string InstallIdentity::secret() {
    if (!m_setting.empty()) return m_setting;
    if (!m_secret.empty()) return m_secret;
    const fs::path path = m_dir / SECRET_FILE;
    {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // A file of any other length, such as one cut short, is not accepted as a key; a new
        // secret then replaces it.
        if (bytes.size() == SECRET_BYTES) return m_secret = bytes;
    }
    unsigned char fresh[SECRET_BYTES];
    if (!randomBytes(fresh, sizeof fresh)) {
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
    // A short write counts as failure, and so does an error reported by close; m_secret stays
    // empty, so the next call tries again.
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
    uint8_t mac[SHA256_DIGEST_SIZE];
    hmac_sha256_ctx hmac;
    hmac_sha256_set_key(&hmac, key.size(), reinterpret_cast<const uint8_t*>(key.data()));
    hmac_sha256_update(&hmac, machineId.size(), reinterpret_cast<const uint8_t*>(machineId.data()));
    hmac_sha256_digest(&hmac, sizeof mac, mac);
    static const char* HEX = "0123456789abcdef";
    std::string out;
    // Two digits a byte, high half first: 0xAF gives "af", and the 32-byte digest gives 64
    // characters.
    for (size_t i = 0; i < sizeof mac; ++i) {
        out += HEX[mac[i] >> 4];
        out += HEX[mac[i] & 15];
    }
    return out;
}

}  // namespace quivera
