/*
 * Registers the built-in string tables by language code and answers lookups from them, trying the
 * current language before the default one.
 */
#include "managers/LanguageManager.h"

namespace quivera {

void LanguageManager::init() {
    m_languages["en"] = &englishStrings();
    m_languages["it"] = &italianStrings();
}

std::optional<std::string> LanguageManager::getString(const std::string& key) const {
    for (const std::string& code : {m_current, std::string(DEFAULT_LANGUAGE)}) {
        auto table = m_languages.find(code);
        // A current code that has no table is skipped, so the default language still gets its
        // turn.
        if (table == m_languages.end()) continue;
        auto it = table->second->texts.find(key);
        if (it != table->second->texts.end()) return it->second;
    }
    return std::nullopt;
}

}  // namespace quivera
