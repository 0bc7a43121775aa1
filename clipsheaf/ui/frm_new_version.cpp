/*
 * Runs one update check inside a dialog. start() puts "Checking..." in the read-only memo,
 * disables OK and hides "Browse to", then passes the server address to the UpdateCheck the dialog
 * owns. When that check emits finished, the reply's memo replaces the placeholder, and "Browse to"
 * shows only if the reply carries a web address. OK then becomes the enabled default button, and
 * checkFinished is emitted.
 */
#include "clipsheaf/ui/frm_new_version.h"

#include "clipsheaf/ui/clip_message.h"
#include "platform/core/shell.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace clipsheaf {

TfrmNewVersion::TfrmNewVersion(const QUrl &server, QWidget *parent) :
    QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_server(server), m_check(new UpdateCheck(this))
{
    setObjectName(QStringLiteral("TfrmNewVersion"));
    setWindowTitle(QStringLiteral("Your current version is ") + QString::fromLatin1(UpdateCheck::kVersion));
    // The dialog deletes itself when closed, so a caller must not keep its pointer afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    m_memo = new QPlainTextEdit;
    m_memo->setObjectName(QStringLiteral("memReply"));
    m_memo->setReadOnly(true);
    layout->addWidget(m_memo);
    auto *bottom = new QHBoxLayout;
    m_browse = new QPushButton(QStringLiteral("Browse to"));
    m_browse->setObjectName(QStringLiteral("btnBrowse"));
    m_browse->setVisible(false);
    bottom->addWidget(m_browse);
    bottom->addStretch();
    m_ok = new QPushButton(QStringLiteral("OK"));
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);
    layout->addLayout(bottom);
    resize(420, 220);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // While a check runs, Cancel only cancels it and the dialog stays open. A click made when no
    // check runs rejects the dialog.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_check->isRunning())
            m_check->cancel();
        else
            reject();
    });
    connect(m_browse, &QPushButton::clicked, this, [this] {
        if (!platform::Shell::open(m_browseUrl))
            ClipMessage::error(this, QStringLiteral("Error"), QStringLiteral("Error launching web browser."));
    });
    // The success flag is ignored: the reply's memo and address are shown either way.
    connect(m_check, &UpdateCheck::finished, this, [this](bool, const UpdateReply &reply) {
        m_memo->setPlainText(reply.memo);
        m_browseUrl = reply.browseUrl;
        m_browse->setVisible(!m_browseUrl.isEmpty());
        m_ok->setEnabled(true);
        m_ok->setDefault(true);
        emit checkFinished();
    });
}

void TfrmNewVersion::start()
{
    m_memo->setPlainText(QStringLiteral("Checking..."));
    m_ok->setEnabled(false);
    m_browse->setVisible(false);
    m_check->start(m_server);
}

QString TfrmNewVersion::memoText() const
{
    return m_memo->toPlainText();
}

} // namespace clipsheaf
