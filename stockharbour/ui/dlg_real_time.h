#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace stockharbour {

class TLinkLabel;

// "Real Time Quotes": asks for a symbol and a page type and opens the real-
// time quote service's page for them; links to the service's sign-up page.
class TdlgRealTime : public QDialog {
    Q_OBJECT
public:
    explicit TdlgRealTime(const QString &symbol = {}, QWidget *parent = nullptr);
    // The page OK opens for the current entries.
    QString address() const;
    void accept() override;

private:
    QLineEdit *m_symbol;
    QComboBox *m_type;
    TLinkLabel *m_signUp;
};

} // namespace stockharbour
