#pragma once

#include "leafwise/services/spelling_session.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace leafwise {

// The spelling dialog: shows each misspelled word in its sentence with
// suggestions, and changes, ignores or learns it as the user says, until
// the text is done or the user cancels.
class frmSpelling : public QDialog {
    Q_OBJECT

public:
    frmSpelling(SpellingSession &session, const QString &caption, QWidget *parent = nullptr);

    // Goes through the text; true when it reached the end, false when the
    // user cancelled (what was changed until then stays changed). No dialog
    // is shown when the text has no misspelled word.
    bool run();

    QLineEdit *changeTo() const { return m_changeTo; }
    QListWidget *suggestions() const { return m_suggestions; }

private:
    bool showNext();

    SpellingSession &m_session;
    QTextEdit *m_context = nullptr;
    QLineEdit *m_changeTo = nullptr;
    QListWidget *m_suggestions = nullptr;
    QPushButton *m_change = nullptr;
    QPushButton *m_changeAll = nullptr;
};

} // namespace leafwise
