/*
 * Builds a portfolio's comma-separated export in memory and writes it as one file through
 * DurableFile. The text is encoded with the same code-page helper the data file uses.
 */
#include "stockharbour/storage/csv_export.h"

#include "stockharbour/model/cell_text.h"
#include "stockharbour/storage/component_stream.h"
#include "platform/core/durable_file.h"

namespace stockharbour {

QByteArray portfolioCsv(const TPortfolio &portfolio, const TStockGroupList *groups)
{
    QString text;
    QStringList fields;
    for (const PortfolioColumn &c : portfolio.columns())
        fields << QLatin1Char('"') + columnCaption(c.id) + QLatin1Char('"');
    text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (int row = 0; row < portfolio.count(); ++row) {
        fields.clear();
        for (const PortfolioColumn &c : portfolio.columns())
            fields << exportText(*portfolio.stock(row), c.id, groups);
        text += fields.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return encodeText(text);
}

bool exportPortfolio(const TPortfolio &portfolio, const TStockGroupList *groups, const QString &path)
{
    // Returns only the write result's ok flag, so the caller gets no reason for a failure.
    return platform::DurableFile().write(path, portfolioCsv(portfolio, groups)).ok;
}

} // namespace stockharbour
