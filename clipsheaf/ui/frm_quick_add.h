#pragma once

#include "clipsheaf/model/item_rec.h"

#include <QDialog>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace clipsheaf {

// "Quick Add": eight rows of new text items, each with its action after
// paste. Any change to a row ticks it; OK hands back the ticked rows.
class TfrmQuickAdd : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 8;
    explicit TfrmQuickAdd(QWidget *parent = nullptr);

    // The ticked rows as items, from the last row up to the first, in the
    // order they are to be added at the front of a category.
    std::vector<TItemRec> itemsToAdd() const;

    struct Row {
        QCheckBox *add;
        QLineEdit *text;
        QComboBox *action;
        QLineEdit *extra;
        QSpinBox *count;
    };
    const Row &row(int index) const { return m_rows[size_t(index)]; }

private:
    void actionChanged(int index);

    std::array<Row, kRows> m_rows {};
};

} // namespace clipsheaf
