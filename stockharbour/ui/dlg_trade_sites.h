#pragma once

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace stockharbour {

class TSettingsStore;

// "Edit online trading sites list": a two-column grid of names and login
// addresses with a default (bold) row. OK keeps the rows with an address
// and stores the list and the default into the settings.
class TdlgTradeSites : public QDialog {
    Q_OBJECT
public:
    explicit TdlgTradeSites(TSettingsStore &settings, QWidget *parent = nullptr);
    QTableWidget *grid() const { return m_grid; }
    int defaultRow() const { return m_default; }
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addRow(const QString &name, const QString &address);
    void markDefault(int row);
    void updateButtons();
    QString cell(int row, int column) const;

    TSettingsStore &m_settings;
    QTableWidget *m_grid;
    QPushButton *m_delete;
    QPushButton *m_visit;
    QPushButton *m_setDefault;
    int m_default = 0;
};

} // namespace stockharbour
