// Texts looked up by key in per-language tables, falling back to the default language.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lang/StringTable.h"

namespace quivera {

class LanguageManager {
public:
    static constexpr const char* DEFAULT_LANGUAGE = "en";

    // Loads the table of every language in the list.
    void init();
    // The text in the current language, else in the default one; absent when neither has it.
    std::optional<std::string> getString(const std::string& key) const;
    // The text, or the empty text for a missing key: for callers that append it to a name.
    std::string text(const std::string& key) const { return getString(key).value_or(""); }
    void setCurrentLanguage(const std::string& code) { m_current = code; }
    const std::string& getCurrentLanguage() const { return m_current; }
    const std::vector<std::string>& languageCodes() const { return m_codes; }

private:
    std::vector<std::string> m_codes{"en", "it"};
    std::map<std::string, const StringTable*> m_languages;
    std::string m_current = DEFAULT_LANGUAGE;
};

}  // namespace quivera
