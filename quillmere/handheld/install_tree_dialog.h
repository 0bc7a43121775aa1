#pragma once

#include <QDialog>

namespace quillmere {

// "Install Tree On Handheld?": accepted by "Install", rejected by
// "Don't Install".
class CInstallTreeDialog : public QDialog {
    Q_OBJECT

public:
    explicit CInstallTreeDialog(QWidget *parent = nullptr);
};

} // namespace quillmere
