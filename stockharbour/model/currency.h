#pragma once

#include <QtGlobal>

#include <stdexcept>

namespace stockharbour {

// Raised for overflow and division by zero while a figure is derived; the
// cell or total that asked shows an error text instead.
class EArithmeticError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Fixed-point money: a signed 64-bit count of ten-thousandths.
struct Currency {
    qint64 raw = 0;

    static constexpr qint64 kScale = 10000;

    constexpr Currency() = default;
    constexpr explicit Currency(qint64 rawValue) : raw(rawValue) { }

    // "Not available" in quote fields: the value -1.
    static constexpr Currency notAvailable() { return Currency(-kScale); }
    bool isNotAvailable() const { return raw == -kScale; }

    // Rounds a raw (scaled) figure to the nearest unit, ties to even; throws
    // EArithmeticError when it is not finite or does not fit.
    static Currency fromRaw(long double scaled);
    // From a real value (12.5 -> raw 125000), same rounding.
    static Currency fromValue(long double value);

    long double value() const { return static_cast<long double>(raw) / kScale; }
    double toDouble() const { return static_cast<double>(raw) / kScale; }

    friend constexpr bool operator==(Currency a, Currency b) { return a.raw == b.raw; }
    friend constexpr auto operator<=>(Currency a, Currency b) { return a.raw <=> b.raw; }
};

} // namespace stockharbour
