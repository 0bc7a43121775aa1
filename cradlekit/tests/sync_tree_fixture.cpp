/*
 * Builds a sync tree in a temporary folder with the handheld-setup tool, passing one --user
 * argument per name. It also gives tests helpers to create files and to read them back.
 */
#include "sync_tree_fixture.h"

#include "platform/testing/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace cradlekit::testing {

SyncTreeFixture::SyncTreeFixture(const QStringList &users)
{
    if (!m_dir.isValid())
        return;
    QStringList arguments{"--root", root()};
    for (const QString &user : users)
        arguments << "--user=" + user;
    QProcess setup;
    setup.start(platform::testing::builtExecutable("handheld-setup"), arguments);
    // Valid only if the tool finishes within 30 seconds, exits normally and returns 0.
    m_valid = setup.waitForFinished(30000) && setup.exitStatus() == QProcess::NormalExit
        && setup.exitCode() == 0;
}

QString SyncTreeFixture::makeFile(const QString &relative, const QByteArray &content) const
{
    const QString path = m_dir.path() + '/' + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QByteArray SyncTreeFixture::contents(const QString &path)
{
    QFile file(path);
    // An unreadable file reads as "<missing>", so a comparison fails and shows that text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace cradlekit::testing
