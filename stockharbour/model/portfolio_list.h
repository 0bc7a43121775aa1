#pragma once

#include "stockharbour/model/portfolio.h"

#include <QString>

#include <memory>
#include <vector>

namespace stockharbour {

// All portfolios by name: kept sorted case-insensitively, no two names equal
// when letter case is ignored. Owns the portfolios.
class TPortfolioList {
public:
    int count() const { return static_cast<int>(m_entries.size()); }
    QString name(int index) const { return m_entries.at(static_cast<size_t>(index)).name; }
    TPortfolio *portfolio(int index) const { return m_entries.at(static_cast<size_t>(index)).portfolio.get(); }
    int indexOf(const TPortfolio *portfolio) const;
    // -1 when no portfolio has the name (letter case ignored).
    int indexOfName(const QString &name) const;

    // Inserts in sorted position; returns the index, or -1 (and keeps
    // `portfolio` unowned: it is destroyed) when the name is taken.
    int add(const QString &name, std::unique_ptr<TPortfolio> portfolio);
    // Renames, keeping the order; false when another entry has the name.
    bool rename(int index, const QString &newName);
    std::unique_ptr<TPortfolio> take(int index);
    void remove(int index) { take(index); }
    void clear() { m_entries.clear(); }

    // Positions over all portfolios.
    int totalStockCount() const;

private:
    struct Entry {
        QString name;
        std::unique_ptr<TPortfolio> portfolio;
    };
    int insertPosition(const QString &name) const;

    std::vector<Entry> m_entries;
};

} // namespace stockharbour
