#pragma once

#include <QDialog>

namespace cradlekit {

// "About cradlekit": the program icon, the version text and OK.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget *parent = nullptr);
};

} // namespace cradlekit
