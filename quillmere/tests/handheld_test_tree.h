#pragma once

#include "platform/handheld_install/testing/sync_tree_fixture.h"
#include "quillmere/handheld/handheld_ui.h"

#include <QString>
#include <QStringList>

#include <deque>

namespace quillmere::testing {

// Removes the sync software's program path and the program's handheld values.
void clearHandheldRegistry();

// Records every question and message and answers from scripts.
class ScriptedUi : public HandheldUi {
public:
    std::deque<int> chosenUsers; // answers of the user list dialog
    std::deque<bool> confirmations;
    bool installAnswer = true;
    QString backupFileAnswer;

    int chooserCalls = 0;
    int installQuestions = 0;
    QStringList messages; // messages and confirmation texts in order
    QString backupFolderAsked;

    int chooseUser(platform::HandheldInstallApi &, HandheldSettings &settings) override;
    void message(const QString &text) override { messages << text; }
    bool confirm(const QString &text) override;
    bool askInstall() override
    {
        ++installQuestions;
        return installAnswer;
    }
    QString chooseBackupFile(const QString &folder) override
    {
        backupFolderAsked = folder;
        return backupFileAnswer;
    }
};

} // namespace quillmere::testing
