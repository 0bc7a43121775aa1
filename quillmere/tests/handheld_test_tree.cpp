#include "handheld_test_tree.h"

#include "platform/core/registry_store.h"
#include "platform/testing/test_environment.h"
#include "quillmere/handheld/handheld_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace quillmere::testing {

HandheldTestTree::HandheldTestTree(const QStringList &users)
{
    if (!m_dir.isValid())
        return;
    QStringList arguments{"--root", root()};
    for (const QString &user : users)
        arguments << "--user=" + user;
    QProcess setup;
    setup.start(platform::testing::builtExecutable("handheld-setup"), arguments);
    m_valid = setup.waitForFinished(30000) && setup.exitStatus() == QProcess::NormalExit
        && setup.exitCode() == 0;
}

QString HandheldTestTree::makeFile(const QString &relative, const QByteArray &content) const
{
    const QString path = m_dir.path() + '/' + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QByteArray HandheldTestTree::contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void HandheldTestTree::writeUserList(const QByteArray &text) const
{
    QFile file(root() + "/users.txt");
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}

void clearHandheldRegistry()
{
    platform::RegistryStore store;
    store.deleteKey(HandheldSettings::kSyncCoreKey);
    store.deleteKey(HandheldSettings::kProgramKey);
}

int ScriptedUi::chooseUser(PalmInstallApi &, HandheldSettings &settings)
{
    ++chooserCalls;
    if (chosenUsers.empty())
        return settings.userIndex();
    const int answer = chosenUsers.front();
    chosenUsers.pop_front();
    return answer;
}

bool ScriptedUi::confirm(const QString &text)
{
    messages << text;
    if (confirmations.empty())
        return true;
    const bool answer = confirmations.front();
    confirmations.pop_front();
    return answer;
}

} // namespace quillmere::testing
