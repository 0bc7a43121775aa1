#include "leafwise/tree/branch_clipboard.h"

#include "platform/core/durable_file.h"
#include "platform/core/special_folders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace leafwise {

BranchClipboard::BranchClipboard(const QString &statePath) : m_statePath(statePath)
{
    if (m_statePath.isEmpty()) {
        // Asked only when set: without it the runtime location warns aloud.
        QString folder;
        if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        // Not the shared temporary folder: another user could plant a link
        // under our name there, and the state is written through links.
        if (folder.isEmpty()) {
            folder = platform::SpecialFolders::appData(QStringLiteral("leafwise"));
            QDir().mkpath(folder);
        }
        m_statePath = folder + QStringLiteral("/leafwise-branch");
    }
}

BranchClipboard::State BranchClipboard::current() const
{
    QFile file(m_statePath);
    if (!file.open(QIODevice::ReadOnly))
        return m_own;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    if (lines.size() < 3 || lines.at(0).isEmpty() || !QFile::exists(lines.at(0)))
        return m_own;
    return {lines.at(0), lines.at(1), lines.at(2) == QStringLiteral("1")};
}

void BranchClipboard::remember(const State &state)
{
    m_own = state;
    const QString text =
        QStringLiteral("%1\n%2\n%3\n")
            .arg(state.branchPath, state.sectionKey, state.newKeys ? QStringLiteral("1") : QStringLiteral("0"));
    // On failure this copy still pastes from its own memory.
    platform::DurableFile().write(m_statePath, text.toUtf8());
}

void BranchClipboard::setNewKeys(bool newKeys)
{
    State state = current();
    state.newKeys = newKeys;
    remember(state);
}

} // namespace leafwise
