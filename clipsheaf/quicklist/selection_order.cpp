/*
 * apply folds one row's selection state into the ordered list: a new selection is appended, and a
 * cleared one is erased. m_in keeps membership checks off the vector.
 */
#include "clipsheaf/quicklist/selection_order.h"

#include <algorithm>

namespace clipsheaf {

void SelectionOrder::apply(int row, bool selected)
{
    const bool known = m_in.contains(row);
    if (selected && !known) {
        m_rows.push_back(row);
        m_in.insert(row);
    } else if (!selected && known) {
        // find cannot return end here, because m_in and m_rows always hold the same rows.
        m_rows.erase(std::find(m_rows.begin(), m_rows.end(), row));
        m_in.remove(row);
    }
}

} // namespace clipsheaf
