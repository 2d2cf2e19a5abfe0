#pragma once
// The range of one tunable of the configuration: numbers (and every number of a list or
// a map) lie in [low, high]; lists and maps hold minCount to maxCount entries; texts are
// 1 to 64 characters. Flags are always in range. A rising list is a range drawn from its
// first value up to, not including, its second: each entry must lie above the one before.
#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

struct TunableRange {
    double low = 0;
    double high = 0;
    std::size_t minCount = 0;
    std::size_t maxCount = 64;
    bool rising = false;

    template <class T>
    bool Holds(const T& value) const {
        if constexpr (std::is_same_v<T, bool>) {
            return true;
        } else if constexpr (std::is_arithmetic_v<T>) {
            const double v = static_cast<double>(value);
            return std::isfinite(v) && v >= low && v <= high;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return !value.empty() && value.size() <= 64;
        } else {
            if (value.size() < minCount || value.size() > maxCount) return false;
            for (const auto& item : value) {
                if (!Holds(Item(item))) return false;
            }
            if constexpr (std::is_arithmetic_v<typename T::value_type>) {
                for (std::size_t i = 1; rising && i < value.size(); ++i)
                    if (!(value[i - 1] < value[i])) return false;
            }
            return true;
        }
    }

    // "0.1 to 1000000"; "2 to 2 entries of 0 to 1000" for a list or a map.
    template <class T>
    std::string Text() const {
        if constexpr (std::is_same_v<T, bool>) {
            return "true or false";
        } else if constexpr (std::is_arithmetic_v<T>) {
            return Bounds();
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
            return Counts() + " texts of 1 to 64 characters";
        } else {
            return Counts() + " entries of " + Bounds() + (rising ? ", each above the one before" : "");
        }
    }

private:
    std::string Bounds() const;
    std::string Counts() const;
    template <class T>
    static const T& Item(const T& item) {
        return item;
    }
    template <class K, class V>
    static const V& Item(const std::pair<const K, V>& entry) {
        return entry.second;
    }
};

// Two values drawn as a range, from the first up to (not including) the second.
inline TunableRange RisingPair(double low, double high) {
    return {.low = low, .high = high, .minCount = 2, .maxCount = 2, .rising = true};
}
