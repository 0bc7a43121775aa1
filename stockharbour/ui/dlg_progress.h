#pragma once

#include "stockharbour/quotes/http_client.h"
#include "stockharbour/quotes/update_host.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace stockharbour {

// "Please Wait": sends one request with its own HTTP client, shows the
// connection progress and closes itself when the request is done —
// accepted when it succeeded, rejected on a transport error or Cancel.
class TdlgProgress : public QDialog {
    Q_OBJECT

public:
    TdlgProgress(const QString &url, const HttpProxyOptions &proxy, QWidget *parent = nullptr);

    // Runs the dialog modally for one request.
    static ProgressDownload download(const QString &url, const HttpProxyOptions &proxy, QWidget *parent = nullptr);

    QProgressBar *progressBar() const { return m_bar; }
    QPushButton *cancelButton() const { return m_cancel; }
    HttpClient &client() { return m_client; }
    QByteArray body() const { return m_body; }
    bool succeeded() const { return m_succeeded; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onDone(int code, const QString &reason);

    QString m_url;
    HttpClient m_client;
    QLabel *m_text;
    QProgressBar *m_bar;
    QPushButton *m_cancel;
    QByteArray m_body;
    bool m_started = false;
    bool m_succeeded = false;
};

} // namespace stockharbour
