#pragma once

#include "clipsheaf/ui/update_check.h"

#include <QDialog>
#include <QUrl>

class QPlainTextEdit;
class QPushButton;

namespace clipsheaf {

// The update check window: posts the version to the update server and
// shows its answer; a longer answer's web address can be browsed to.
class TfrmNewVersion : public QDialog {
    Q_OBJECT
public:
    TfrmNewVersion(const QUrl &server, QWidget *parent = nullptr);

    void start();
    QString memoText() const;
    QString browseUrl() const { return m_browseUrl; }
    bool isChecking() const { return m_check->isRunning(); }
    QPushButton *browseButton() const { return m_browse; }
    QPushButton *okButton() const { return m_ok; }

signals:
    void checkFinished();

private:
    QUrl m_server;
    UpdateCheck *m_check;
    QPlainTextEdit *m_memo;
    QPushButton *m_browse;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QString m_browseUrl;
};

} // namespace clipsheaf
