#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

namespace clipsheaf {

// "Clipsheaf: Tip Of The Day": shows the tip at the next-tip index and walks
// on through the tips with "Next Tip".
class TfrmTotd : public QDialog {
    Q_OBJECT
public:
    TfrmTotd(int tip, bool showOnStartup, QWidget *parent = nullptr);

    int currentTip() const { return m_tip; }
    bool showOnStartup() const;
    void nextTip();
    QString tipText() const;

private:
    int m_tip;
    QLabel *m_text;
    QCheckBox *m_show;
};

} // namespace clipsheaf
