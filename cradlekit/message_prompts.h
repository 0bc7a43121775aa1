#pragma once

#include "cradlekit/install_run.h"

class QWidget;

namespace cradlekit {

// Caption of the program's message boxes.
extern const char kMessageCaption[];

void showWarning(QWidget *parent, const QString &text);
void showInformation(QWidget *parent, const QString &text);

// Install-run questions and messages as modal message boxes over `parent`.
class MessagePrompts final : public InstallPrompts {
public:
    explicit MessagePrompts(QWidget *parent) : m_parent(parent) { }
    bool confirm(const QString &text) override;
    void inform(const QString &text) override;

private:
    QWidget *m_parent;
};

} // namespace cradlekit
