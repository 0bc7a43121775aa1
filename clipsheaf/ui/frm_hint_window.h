#pragma once

#include <QWidget>

class QLabel;

namespace clipsheaf {

// The tooltip window beside the pop-up list: the full text of the row under
// the mouse, on one line, wrapped only where it would pass the screen's right
// edge. It never takes the focus; a click hides it.
class TfrmHintWindow : public QWidget {
    Q_OBJECT
public:
    explicit TfrmHintWindow(QWidget *parent = nullptr);

    // Shows the text for the mouse at `mouse` (screen coordinates).
    void showText(const QString &text, QPoint mouse);
    QString text() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *m_label;
};

} // namespace clipsheaf
