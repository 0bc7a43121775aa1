#pragma once

#include "quillmere/view/arrange.h"

#include <QDialog>
#include <QObject>
#include <QPointer>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace quillmere {

class CQuillmereView;

// The modeless "Find" and "Replace" dialogs: the texts and buttons of the
// desktop's find and replace dialogs, without direction, whole-word and
// match-case controls. They only report; the controller acts.
class CFindReplaceDialog : public QDialog {
    Q_OBJECT

public:
    CFindReplaceDialog(bool replace, const QString &findText, const QString &replaceText, QWidget *parent = nullptr);
    QString findText() const;
    QString replaceText() const;

signals:
    void findNextClicked();
    void replaceClicked();
    void replaceAllClicked();

private:
    QLineEdit *m_find;
    QLineEdit *m_replace = nullptr;
};

// Find and replace for the whole program: keeps the last texts for the run,
// owns the one open dialog and carries the dialogs' requests out on the
// active outline view.
class FindReplaceController : public QObject {
    Q_OBJECT

public:
    FindReplaceController(QWidget *window, std::function<CQuillmereView *()> activeView);

    void showFind();
    void showReplace();
    // "Find Again": the next match of the last find text.
    void findAgain();
    // The menu's "Replace All" with the last texts.
    void replaceAll();
    bool replaceUsed() const { return m_replaceUsed; }
    // Whether the current search has found something: opening the Find
    // dialog starts a new search, opening Replace goes on with the last one.
    bool searchHasFound() const { return m_found; }
    CFindReplaceDialog *dialog() const { return m_dialog; }

signals:
    void stateChanged();

private:
    void open(bool replace);
    void takeTexts();
    void findNext();

    QWidget *m_window;
    std::function<CQuillmereView *()> m_activeView;
    QPointer<CFindReplaceDialog> m_dialog;
    QString m_findText;
    QString m_replaceText;
    bool m_found = false;
    bool m_replaceUsed = false;
};

// Dialog 163 "Arrange Tree": the first key and the key for ties, each with
// its direction. Opens with "Title" then "Priority", both ascending.
class CArrangeDlg : public QDialog {
    Q_OBJECT

public:
    explicit CArrangeDlg(QWidget *parent = nullptr);
    ArrangeKeys keys() const;

private:
    QComboBox *m_first;
    QCheckBox *m_firstDescending;
    QComboBox *m_second;
    QCheckBox *m_secondDescending;
};

} // namespace quillmere
