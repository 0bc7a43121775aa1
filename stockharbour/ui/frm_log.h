#pragma once

#include "stockharbour/storage/settings_record.h"

#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace stockharbour {

class UpdateLog;
class WindowBoundsKeeper;

// "Log of Updates": the non-modal tool window showing the update log. It
// takes over the lines held before it existed on its first timer tick;
// closing it only hides it.
class TfrmLog : public QWidget {
    Q_OBJECT

public:
    TfrmLog(UpdateLog &log, TConfiguration &config, QWidget *mainWindow = nullptr);

    QPlainTextEdit *memo() const { return m_text; }
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *closeButton() const { return m_close; }

signals:
    // The window was hidden by "C&lose" or its title bar.
    void closedByUser();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void refresh();

    UpdateLog &m_log;
    QWidget *m_mainWindow;
    QPlainTextEdit *m_text;
    QPushButton *m_clear;
    QPushButton *m_close;
    QTimer *m_timer;
    WindowBoundsKeeper *m_bounds;
    bool m_placed = false;
};

} // namespace stockharbour
