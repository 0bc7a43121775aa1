#include "stockharbour/model/currency.h"

#include <cfenv>
#include <cmath>

namespace stockharbour {

Currency Currency::fromRaw(long double scaled)
{
    if (!std::isfinite(scaled))
        throw EArithmeticError("Invalid floating point operation");
    // nearbyint honours the current rounding mode, which is round to nearest,
    // ties to even, unless someone changed it; make sure.
    const int mode = std::fegetround();
    if (mode != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const long double rounded = std::nearbyint(scaled);
    if (mode != FE_TONEAREST)
        std::fesetround(mode);
    // 2^63 is exactly representable; anything at or beyond it overflows.
    constexpr long double limit = 9223372036854775808.0L;
    if (rounded >= limit || rounded < -limit)
        throw EArithmeticError("Floating point overflow");
    return Currency(static_cast<qint64>(rounded));
}

Currency Currency::fromValue(long double value)
{
    return fromRaw(value * kScale);
}

} // namespace stockharbour
