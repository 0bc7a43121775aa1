/*
 * Builds a sync tree for tests by running the handheld-setup program on a temporary folder, and
 * offers file helpers below that folder. The fixture is valid only when the temporary folder
 * exists and the program exits normally with code 0 within 30 seconds.
 */
#include "platform/handheld_install/testing/sync_tree_fixture.h"

#include "platform/handheld_install/sync_tree.h"
#include "platform/testing/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace platform::testing {

SyncTreeFixture::SyncTreeFixture(const QStringList &users)
{
    if (!m_dir.isValid())
        return;
    QStringList arguments {"--root", root()};
    // Each user becomes its own --user= argument, so an empty name is passed as a bare "--user=".
    for (const QString &user : users)
        arguments << "--user=" + user;
    QProcess setup;
    setup.start(builtExecutable("handheld-setup"), arguments);
    m_valid = setup.waitForFinished(30000) && setup.exitStatus() == QProcess::NormalExit && setup.exitCode() == 0;
}

QString SyncTreeFixture::makeFile(const QString &relative, const QByteArray &content) const
{
    const QString path = m_dir.path() + '/' + relative;
    // Parent folders are created first, so `relative` may name a nested path.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QByteArray SyncTreeFixture::contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void SyncTreeFixture::writeUserList(const QByteArray &text) const
{
    QFile file(root() + '/' + instaide::SyncTree::kUsersFile);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}

} // namespace platform::testing
