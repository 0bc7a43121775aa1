#pragma once

#include "stockharbour/model/portfolio_editing.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace stockharbour {

class ScheduleField;
class TStockData;

// "Portfolio Properties" ("New Portfolio"): name, comment, schedule,
// grouping, fixed symbol column and the visible columns. OK refuses a
// duplicate name, re-files the portfolio under its name (or creates the new
// one) and stores the rest.
class TdlgPortfolioProp : public QDialog {
    Q_OBJECT
public:
    // `portfolio`: the index in stockData.portfolios to edit, or -1 for a new one.
    TdlgPortfolioProp(TStockData &stockData, int portfolio, QWidget *parent = nullptr);
    // After OK: the portfolio's index in the name-sorted list.
    int resultIndex() const { return m_index; }
    TPortfolio *portfolio() const;
    QListWidget *visibleList() const { return m_visible; }
    QListWidget *availableList() const { return m_available; }

    void accept() override;

private:
    void refillColumns(int selectVisible, int selectAvailable);
    void updateButtons();
    void showHint(QListWidget *list);
    void toVisible();
    void toAvailable();

    TStockData &m_data;
    int m_index;
    ColumnChooser m_columns;
    QLineEdit *m_name;
    ScheduleField *m_schedule;
    QCheckBox *m_sortGroups;
    QCheckBox *m_fixedSymbol;
    QListWidget *m_visible;
    QListWidget *m_available;
    QPushButton *m_toVisible;
    QPushButton *m_toAvailable;
    QPushButton *m_up;
    QPushButton *m_down;
    QPlainTextEdit *m_comment;
    QLabel *m_status;
};

} // namespace stockharbour
