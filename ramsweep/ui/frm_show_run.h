#pragma once

#include <QWidget>

namespace ramsweep {

// The borderless notice shown while memory is freed for a Free and Run entry.
class TfrmShowRun : public QWidget {
    Q_OBJECT
public:
    explicit TfrmShowRun(const QString &menuText, QWidget *parent = nullptr);
};

} // namespace ramsweep
