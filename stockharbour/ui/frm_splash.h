#pragma once

#include <QWidget>

namespace stockharbour {

// The start-up picture: a borderless stay-on-top window with the product
// mark and name, centred on the screen until the main window is ready.
class TfrmSplash : public QWidget {
    Q_OBJECT

public:
    explicit TfrmSplash(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace stockharbour
