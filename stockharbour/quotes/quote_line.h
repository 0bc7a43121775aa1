#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace stockharbour {

// One answer line of the quote service, parsed into the values it stores.
// Currency values count ten-thousandths (-10000 = not available); dates are
// days since 30 December 1899 (-1 = not available); the volume is -1 when
// unknown.
struct QuoteLine {
    // The order in which the values are written into a position. A line
    // with fewer than 12 fields supplies none; one holding an unreadable
    // number stops at that step, and the steps before it still apply.
    enum Step { Ask, Bid, DateTime, DayRange, YearRange, Price, Yesterday, Volume, Open, StepCount };

    QString name;
    QString symbol;
    bool hasSymbol = false;

    qint64 ask = -10000;
    qint64 bid = -10000;
    double dateTime = -1;
    qint64 dayLow = -10000;
    qint64 dayHigh = -10000;
    qint64 yearLow = -10000;
    qint64 yearHigh = -10000;
    qint64 price = -10000;
    qint64 yesterday = -10000;
    double volume = -1;
    qint64 open = -10000;

    // Number of leading steps that hold a value; StepCount for a sound line.
    int validSteps = 0;

    bool isComplete() const { return validSteps == StepCount; }
    // The update-error flag a position gets from this line.
    bool updateError() const { return !isComplete() || price == 0; }
};

// The fields of one line, in request order (name, symbol, ask, bid, date,
// time, day's range, 52-week range, last, volume, open, previous close).
QuoteLine parseQuoteFields(const QStringList &fields);
QuoteLine parseQuoteLine(QStringView line);

// Field readers, exposed for their own tests. A number is "N/A" (-1) or a
// decimal with "." whatever the locale; nullopt-like failure is reported
// through `ok`.
qint64 parseQuoteCurrency(QStringView text, bool *ok);
// As above, the number multiplied by `factor` before it is rounded.
qint64 parseScaledCurrency(QStringView text, double factor, bool *ok);
double parseQuoteDateTime(QStringView date, QStringView time);
double parseQuoteVolume(QStringView text);

// Days since 30 December 1899 of a calendar date, with the time of day as
// fraction.
double toDaySerial(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

} // namespace stockharbour
