/*
 * Builds the limit texts that Text() joins into its range descriptions.
 */
#include "data/TunableRange.h"

#include <fmt/format.h>

std::string TunableRange::Bounds() const {
    return fmt::format("{} to {}", low, high);
}

std::string TunableRange::Counts() const {
    return fmt::format("{} to {}", minCount, maxCount);
}
