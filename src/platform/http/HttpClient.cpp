/*
 * Escapes text byte by byte into percent form, and builds a form body by passing both halves of
 * each pair through that same escape.
 */
#include "platform/http/HttpClient.h"

namespace quivera {

std::string urlEscape(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so a byte above 127 gives a table index of 8 to 15 when shifted, not a negative
    // one. A space (0x20) becomes "%20".
    for (unsigned char c : value) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_' || c == '.' || c == '~';
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty()) out += '&';
        out += urlEscape(key) + "=" + urlEscape(value);
    }
    return out;
}

}  // namespace quivera
