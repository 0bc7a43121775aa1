/*
 * Builds the "Real Time Quotes" dialog: an explanation naming the service's host, a sign-up link,
 * a symbol field with a page-type list, and OK, Cancel, Help and Lookup buttons. The host shown
 * and both addresses derive from WebPages::hosts(), and WebLinks builds the sign-up and quote page
 * addresses from them. OK opens the quote page for the trimmed symbol and the chosen type, then
 * closes; Lookup opens the symbol lookup and leaves the dialog open.
 */
#include "stockharbour/ui/dlg_real_time.h"

#include "stockharbour/model/web_links.h"
#include "stockharbour/ui/dialog_help.h"
#include "stockharbour/ui/link_label.h"
#include "stockharbour/ui/web_pages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace stockharbour {

TdlgRealTime::TdlgRealTime(const QString &symbol, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgRealTime"));
    setWindowTitle(QStringLiteral("Real Time Quotes"));
    // Only the host part of the configured real-time address appears in the texts, not the full
    // address.
    const QString service = QUrl(WebPages::hosts().realTime).host();
    auto *layout = new QVBoxLayout(this);
    auto *explain = new QLabel(QStringLiteral("Real-time quotes come from the free real-time quote service at %1. "
                                              "Before you can use it you need to sign up with that service once; "
                                              "signing up is free.")
                                   .arg(service),
                               this);
    explain->setObjectName(QStringLiteral("lblExplain"));
    explain->setWordWrap(true);
    layout->addWidget(explain);
    auto *signUpRow = new QHBoxLayout;
    m_signUp = new TLinkLabel(QStringLiteral("Click Here"), this);
    m_signUp->setObjectName(QStringLiteral("lnkSignUp"));
    m_signUp->setHref(WebLinks::signUpAddress(WebPages::hosts()));
    signUpRow->addWidget(m_signUp);
    signUpRow->addWidget(new QLabel(QStringLiteral("to sign up with %1").arg(service), this));
    signUpRow->addStretch();
    layout->addLayout(signUpRow);
    auto *symbolRow = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("&Stock ticker symbol:"), this);
    // The incoming symbol is upper-cased here, matching what the edit handler below keeps for
    // typed text.
    m_symbol = new QLineEdit(symbol.toUpper(), this);
    m_symbol->setObjectName(QStringLiteral("edtSymbol"));
    label->setBuddy(m_symbol);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("lstType"));
    m_type->addItems(WebLinks::realTimePageTypes());
    // The first page type offered by WebLinks is preselected.
    m_type->setCurrentIndex(0);
    symbolRow->addWidget(label);
    symbolRow->addWidget(m_symbol, 1);
    symbolRow->addWidget(m_type);
    layout->addLayout(symbolRow);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("btnOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("btnCancel"));
    DialogHelp::addHelpButton(buttons, this, 10160);
    auto *lookup = buttons->addButton(QStringLiteral("&Lookup"), QDialogButtonBox::ActionRole);
    lookup->setObjectName(QStringLiteral("btnLookup"));
    // Not auto-default, so pressing Enter still reaches OK rather than Lookup.
    lookup->setAutoDefault(false);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &TdlgRealTime::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TdlgRealTime::reject);
    connect(lookup, &QPushButton::clicked, this, [this] { WebPages::symbolLookup(this); });
    // textEdited fires only for user edits, so the setText below does not re-enter this handler.
    // The cursor is saved and restored because setText moves it to the end.
    connect(m_symbol, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int cursor = m_symbol->cursorPosition();
        m_symbol->setText(t.toUpper());
        m_symbol->setCursorPosition(cursor);
    });
    // The width is fixed at 440, and the height is what the layout asks for.
    resize(440, sizeHint().height());
}

QString TdlgRealTime::address() const
{
    // Trimming keeps leading or trailing spaces out of the address. The symbol is already upper
    // case from the edit handler.
    return WebLinks::realTimeAddress(m_symbol->text().trimmed(), m_type->currentText(), WebPages::hosts());
}

void TdlgRealTime::accept()
{
    // The page is opened before closing; nothing is checked, so OK always closes the dialog.
    WebPages::open(address());
    QDialog::accept();
}

} // namespace stockharbour
