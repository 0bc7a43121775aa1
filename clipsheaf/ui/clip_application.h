#pragma once

#include <QApplication>

namespace clipsheaf {

// The program's application object: an error escaping any event handler is
// shown in the program's error box instead of ending the program.
class ClipApplication : public QApplication {
    Q_OBJECT
public:
    ClipApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // The error box's text for an error raised in `source` (a widget's
    // object name, or empty when not from a widget).
    static QString errorText(const QString &source, const QString &error);
};

} // namespace clipsheaf
