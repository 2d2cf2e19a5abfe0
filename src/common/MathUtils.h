#pragma once
// Number formatting for counters, distinct random picks and the wall clock as the saved game
// stores it.
#include <array>
#include <string>
#include <vector>

class MathUtils {
public:
    // Magnitude suffixes: "", K, M, B, T, then aa..zz, Aa..Zz, AA..ZZ.
    static const std::array<std::string, 83> UnitString;

    // Decimal digits before the point minus one (999 -> 2, 1000 -> 3, below 1 -> 0), or the
    // decimal exponent once the number is written in exponent form (1E+15 -> 15).
    static int GetNumberDigit(double num);

    // Counter text with one decimal and a magnitude suffix: 1500 -> "1.5K", 1E+15 -> "1aa".
    // Throws std::out_of_range beyond the last suffix (about 1E+249).
    static std::string GetSpecialUnitNumber(double num);

    // `count` distinct values in [0, max), in the order they were drawn from the engine's
    // random source. Throws std::invalid_argument when count > max (no such list exists).
    static std::vector<int> GetRandomIndexs(int max, int count);

    // Local wall-clock time as seconds since 0001-01-01 00:00, with 100 ns resolution.
    static double GetCurrentTimeSecond();

    // The default decimal text of a double: up to 15 significant digits, exponent form from
    // 1E+15 up and below 1E-05 ("1E+15", "0.0001", "1E-05").
    static std::string DefaultText(double num);

    // num rounded to one decimal, halves away from zero, in shortest form (1.05 -> "1.1",
    // 2 -> "2"). The halfway test works on the number's 15-digit decimal text, so values
    // such as 1.15 that binary floating point stores just below the half still round up.
    static std::string RoundToTenthsText(double num);
};
