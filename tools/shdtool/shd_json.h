#pragma once

#include "stockharbour/model/stock_data.h"

#include <QJsonObject>
#include <QString>

#include <stdexcept>

namespace shdtool {

// Raised for JSON the tool cannot take; the text names the place.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every stored property of the content. Money is a decimal text with four
// places ("12.3456"), so no digit is lost; dates and amounts are numbers.
QJsonObject toJson(const stockharbour::TStockData &data);
void fromJson(const QJsonObject &json, stockharbour::TStockData &data);

} // namespace shdtool
