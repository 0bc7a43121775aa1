#pragma once

#include <QDialog>

class QPushButton;
class QSpinBox;

namespace stockharbour {

class DateEdit;
class TStockItem;

// "Stock Split": a new-for-old ratio and its date; OK rescales shares,
// prices and price targets of the position.
class TdlgSplit : public QDialog {
    Q_OBJECT
public:
    explicit TdlgSplit(TStockItem &item, QWidget *parent = nullptr);
    QPushButton *okButton() const { return m_ok; }
    void accept() override;

private:
    TStockItem &m_item;
    QSpinBox *m_new;
    QSpinBox *m_old;
    DateEdit *m_date;
    QPushButton *m_ok;
};

} // namespace stockharbour
