#pragma once

#include "quillmere/handheld/handheld_ui.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>

namespace quillmere::testing {

// A desktop sync tree in a temporary folder made by handheld-setup, which
// also points "HotSyncPath" at it.
class HandheldTestTree {
public:
    explicit HandheldTestTree(const QStringList &users);

    bool isValid() const { return m_valid; }
    QString root() const { return m_dir.path() + "/sync"; }
    QString userFolder(const QString &folderName) const { return root() + '/' + folderName; }
    QString work() const { return m_dir.path(); }
    QString makeFile(const QString &relative, const QByteArray &content) const;
    static QByteArray contents(const QString &path);

    // Replaces the user list with raw text (for damaged or odd lists).
    void writeUserList(const QByteArray &text) const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

// Removes "HotSyncPath" and the program's handheld values.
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

    int chooseUser(PalmInstallApi &, HandheldSettings &settings) override;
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
