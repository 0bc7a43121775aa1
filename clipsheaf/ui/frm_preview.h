#pragma once

#include "clipsheaf/quicklist/quick_list_commands.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace clipsheaf {

struct TItemRec;

// The preview beside the pop-up list: the focused item's whole text
// (read-only, with a "Word wrap" box and "Edit Item") or its picture. Its keys
// go to the list as commands.
class TfrmPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinClientWidth = 170;

    explicit TfrmPreview(QWidget *parent = nullptr);

    void showItem(const TItemRec *item);
    bool showsImage() const;
    QString shownText() const;

signals:
    void command(QuickListCommand command);
    void editRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPlainTextEdit *m_text;
    QScrollArea *m_imageArea;
    QLabel *m_image;
    QWidget *m_panel;
    QCheckBox *m_wrap;
    bool m_otherKeyWithAlt = false;
};

} // namespace clipsheaf
