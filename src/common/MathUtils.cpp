/*
 * Formats counter values, draws distinct random indexes and reads the local wall clock.
 * GetSpecialUnitNumber takes the magnitude from GetNumberDigit, scales the number by thousands,
 * has RoundToTenthsText round it and adds the suffix from UnitString. The rounding works in
 * integers on decimal digits, not on the binary value.
 */
#include "common/MathUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <stdexcept>

#include "platform/core/Random.h"
#include "platform/core/WallClock.h"

namespace {

// Index k stands for 10^(3k). Index 0 stays empty, and the three runs of 26 pairs start at 5, 31
// and 57, so the last lands on 57 + 25 = 82 and fills the array.
std::array<std::string, 83> BuildUnitString() {
    std::array<std::string, 83> units;
    units[1] = "K";
    units[2] = "M";
    units[3] = "B";
    units[4] = "T";
    for (int i = 0; i < 26; ++i) {
        const char lower = static_cast<char>('a' + i);
        const char upper = static_cast<char>('A' + i);
        units[5 + i] = std::string{lower, lower};
        units[31 + i] = std::string{upper, lower};
        units[57 + i] = std::string{upper, upper};
    }
    return units;
}

std::string ToChars(double num, std::chars_format format, int precision) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), num, format, precision);
    return std::string(buffer, result.ptr);
}

std::int64_t PowerOfTen(int exponent) {
    std::int64_t value = 1;
    for (int i = 0; i < exponent; ++i) value *= 10;
    return value;
}

// Seconds from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kSecondsBeforeUnixEpoch = 62135596800;
constexpr std::int64_t kTicksPerSecond = 10'000'000;

}  // namespace

const std::array<std::string, 83> MathUtils::UnitString = BuildUnitString();

std::string MathUtils::DefaultText(double num) {
    std::string text = ToChars(num, std::chars_format::general, 15);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    if (text == "inf" || text == "-inf" || text == "nan" || text == "-nan") {
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

int MathUtils::GetNumberDigit(double num) {
    const std::string text = DefaultText(num);
    const auto plus = text.find('+');
    if (plus != std::string::npos) return std::stoi(text.substr(plus + 1));
    // The floor drops the fraction so that only whole digits are counted: 999.5 becomes "999",
    // three characters, and gives 2.
    return static_cast<int>(DefaultText(std::floor(num)).size()) - 1;
}

std::string MathUtils::RoundToTenthsText(double num) {
    if (!std::isfinite(num)) return DefaultText(num);
    // From 1e14 up the whole part alone uses all 15 digits, which leaves none for tenths.
    if (std::fabs(num) >= 1e14) return DefaultText(std::round(num));
    // 15 significant digits "d.dddddddddddddde±x": the value is digits * 10^(exponent - 14).
    const std::string text = ToChars(std::fabs(num), std::chars_format::scientific, 14);
    std::int64_t digits = 0;
    for (char c : text.substr(0, text.find('e'))) {
        if (c != '.') digits = digits * 10 + (c - '0');
    }
    const int exponent = std::stoi(text.substr(text.find('e') + 1));
    // Number of trailing digits below the tenths place.
    const int cut = 13 - exponent;
    std::int64_t tenths = 0;
    // With a cut of 15 the first digit is the hundredths, so 0.05 can still round up to 0.1.
    // Anything smaller stays 0, and skipping it also keeps PowerOfTen from overflowing on tiny
    // numbers.
    if (cut <= 15) {
        tenths = digits / PowerOfTen(cut);
        // The first digit cut off decides. For 1.15 the cut is 13, giving 11 tenths and a next
        // digit of 5, hence 12 and "1.2". A carry needs no extra care: 9.95 goes from 99 to 100
        // tenths and reads "10".
        if (cut > 0 && (digits / PowerOfTen(cut - 1)) % 10 >= 5) ++tenths;
    }
    // Returning before the sign is written keeps -0.04 from reading "-0".
    if (tenths == 0) return "0";
    std::string rounded = num < 0 ? "-" : "";
    rounded.append(std::to_string(tenths / 10));
    if (tenths % 10 != 0) {
        rounded.push_back('.');
        rounded.push_back(static_cast<char>('0' + tenths % 10));
    }
    return rounded;
}

// The suffix is chosen before rounding, so 999999 has k = 1, is scaled to 999.999 and reads
// "1000K".
std::string MathUtils::GetSpecialUnitNumber(double num) {
    const int k = GetNumberDigit(num) / 3;
    std::string text =
        k < 1 ? RoundToTenthsText(num) : RoundToTenthsText(num / std::pow(10.0, 3 * k)) + UnitString.at(k);
    for (auto at = text.find(".0"); at != std::string::npos; at = text.find(".0")) text.erase(at, 2);
    return text;
}

std::vector<int> MathUtils::GetRandomIndexs(int max, int count) {
    // Without this check the loop below would never end, as it draws again whenever a value
    // repeats. A zero or negative count gives an empty list.
    if (count > max && count > 0) {
        throw std::invalid_argument("GetRandomIndexs: cannot draw " + std::to_string(count) +
                                    " distinct values below " + std::to_string(max));
    }
    std::vector<int> indexes;
    indexes.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    while (static_cast<int>(indexes.size()) < count) {
        const int value = engine::Random::Range(0, max);
        if (std::find(indexes.begin(), indexes.end(), value) == indexes.end()) indexes.push_back(value);
    }
    return indexes;
}

double MathUtils::GetCurrentTimeSecond() {
    // Whole ticks of the shared wall clock, so a set or moved clock shows here too.
    // Clamped to the calendar first: beyond it the tick count would not fit 64 bits.
    const double raw = engine::WallClock::Now();
    // NaN is handled apart because clamp would let it through, and converting it to an integer is
    // undefined.
    const double now =
        std::isnan(raw) ? 0.0 : std::clamp(raw, engine::WallClock::kEarliest, engine::WallClock::kLatest);
    // Whole seconds are multiplied as integers because a present-day tick count, about 1.7e16, is
    // beyond what a double holds exactly. Only the fraction is rounded: 1.25 gives 10,000,000 +
    // 2,500,000 ticks.
    const double whole = std::floor(now);
    const std::int64_t unixTicks = static_cast<std::int64_t>(whole) * kTicksPerSecond +
                                   static_cast<std::int64_t>(std::llround((now - whole) * kTicksPerSecond));
    const std::int64_t localOffset = engine::WallClock::LocalOffsetSeconds();
    const std::int64_t ticks = unixTicks + (kSecondsBeforeUnixEpoch + localOffset) * kTicksPerSecond;
    return static_cast<double>(ticks) / static_cast<double>(kTicksPerSecond);
}
