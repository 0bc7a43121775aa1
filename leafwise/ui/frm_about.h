#pragma once

#include <QDialog>

#include <functional>

class QIcon;

namespace leafwise {

// The About box: the program's picture, name and phrase, and two buttons
// that open the maker's web site or a mail to its sales desk through the
// link activation the caller gives, then close the box.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    static inline const QString kSiteAddress = QStringLiteral("https://www.desktopsuite.org/leafwise/");
    static inline const QString kSalesAddress = QStringLiteral("mailto:sales@desktopsuite.org");

    using Launch = std::function<void(const QString &value)>;

    frmAbout(const QString &windowTitle, const QIcon &icon, Launch launch, QWidget *parent = nullptr);

    // "About " and the window title up to the blank before its version.
    static QString captionFor(const QString &windowTitle);

private:
    void launchAndClose(const QString &value);

    Launch m_launch;
};

} // namespace leafwise
