#pragma once

#include <QSet>

#include <vector>

namespace clipsheaf {

// The rows the user picked in the order of picking, without repeats. After
// every click or key the list's selection is folded in: rows newly selected
// are appended (the focused row last of them), rows no longer selected drop
// out, so a paste follows the user's own order.
class SelectionOrder {
public:
    void clear()
    {
        m_rows.clear();
        m_in.clear();
    }
    // `isSelected(row)` tells the list's selection; `rowCount` rows, the
    // focused row `focused` (-1 when none).
    template <typename IsSelected> void update(int rowCount, int focused, IsSelected isSelected)
    {
        auto visit = [&](int row) { apply(row, isSelected(row)); };
        if (focused < 0 || focused >= rowCount) {
            for (int row = 0; row < rowCount; ++row)
                visit(row);
            return;
        }
        for (int row = 0; row < focused; ++row)
            visit(row);
        for (int row = rowCount - 1; row > focused; --row)
            visit(row);
        visit(focused);
    }
    const std::vector<int> &rows() const { return m_rows; }

private:
    void apply(int row, bool selected);

    std::vector<int> m_rows;
    QSet<int> m_in;
};

} // namespace clipsheaf
