#pragma once

#include <QDialog>

namespace ramsweep {

// "Program Not Found": the chosen Free and Run entry's program is gone.
class TfrmErrorRun : public QDialog {
    Q_OBJECT
public:
    explicit TfrmErrorRun(QWidget *parent = nullptr);
};

} // namespace ramsweep
