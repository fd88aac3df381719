// The parameters a scene or overlay is entered with: named values of any type, read back with
// get<T>(key, fallback). Numbers convert between the usual arithmetic types.
#pragma once

#include <any>
#include <initializer_list>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class Params {
public:
    Params() = default;
    Params(std::initializer_list<std::pair<const std::string, std::any>> init) : m_values(init) {}

    template <typename T>
    void set(const std::string& key, T value) {
        m_values[key] = std::move(value);
    }
    bool has(const std::string& key) const { return m_values.count(key) != 0; }
    bool empty() const { return m_values.empty(); }
    size_t size() const { return m_values.size(); }

    // The value stored under key, or nullptr when absent or of another type.
    template <typename T>
    const T* find(const std::string& key) const {
        auto it = m_values.find(key);
        return it == m_values.end() ? nullptr : std::any_cast<T>(&it->second);
    }

    template <typename T>
    T get(const std::string& key, T fallback = T{}) const {
        auto it = m_values.find(key);
        if (it == m_values.end()) return fallback;
        if (const T* v = std::any_cast<T>(&it->second)) return *v;
        if constexpr (std::is_arithmetic_v<T>) {
            const std::any& a = it->second;
            if (auto* p = std::any_cast<int>(&a)) return static_cast<T>(*p);
            if (auto* p = std::any_cast<long>(&a)) return static_cast<T>(*p);
            if (auto* p = std::any_cast<long long>(&a)) return static_cast<T>(*p);
            if (auto* p = std::any_cast<unsigned>(&a)) return static_cast<T>(*p);
            if (auto* p = std::any_cast<unsigned long>(&a)) return static_cast<T>(*p);
            if (auto* p = std::any_cast<double>(&a)) return static_cast<T>(*p);
            if (auto* p = std::any_cast<float>(&a)) return static_cast<T>(*p);
            if (auto* p = std::any_cast<bool>(&a)) return static_cast<T>(*p);
        }
        if constexpr (std::is_same_v<T, std::string>) {
            if (auto* p = std::any_cast<const char*>(&it->second)) return *p;
        }
        return fallback;
    }

private:
    std::map<std::string, std::any> m_values;
};

}  // namespace engine
