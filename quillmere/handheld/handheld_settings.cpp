#include "quillmere/handheld/handheld_settings.h"

namespace quillmere {

const char HandheldSettings::kProgramKey[] = "Software\\Vellandt\\Quillmere";
const char HandheldSettings::kSyncCoreKey[] = "Software\\U.S. Robotics\\Pilot Desktop\\Core";

HandheldSettings::HandheldSettings(platform::RegistryStore store) : m_store(std::move(store)) {}

QString HandheldSettings::readString(const char *name) const
{
    const platform::RegistryKey key = m_store.openKey(kProgramKey);
    return key.isValid() ? key.readString(name).value_or(QString()) : QString();
}

bool HandheldSettings::readFlag(const char *name) const
{
    const platform::RegistryKey key = m_store.openKey(kProgramKey);
    if (!key.isValid())
        return true;
    return key.readInt(name).value_or(1) != 0;
}

void HandheldSettings::writeString(const char *name, const QString &value)
{
    m_store.createKey(kProgramKey).writeString(name, value);
}

QString HandheldSettings::state() const
{
    return readString("Preferences");
}

QString HandheldSettings::userId() const
{
    return readString("UserID");
}

int HandheldSettings::userIndex() const
{
    bool ok = false;
    const int index = userId().trimmed().toInt(&ok);
    return ok && index >= 0 ? index : 0;
}

QString HandheldSettings::backupDir() const
{
    return readString("BackupDir");
}

QString HandheldSettings::installDir() const
{
    return readString("InstallDir");
}

bool HandheldSettings::installOffer() const
{
    return readFlag("InstallOffer");
}

bool HandheldSettings::warnSave() const
{
    return readFlag("WarnSave");
}

void HandheldSettings::setStateAndUser(const QString &state, const QString &userId)
{
    writeString("Preferences", state);
    writeString("UserID", userId);
}

void HandheldSettings::setUserId(const QString &userId)
{
    writeString("UserID", userId);
}

void HandheldSettings::setFolders(const QString &backupDir, const QString &installDir)
{
    writeString("BackupDir", backupDir);
    writeString("InstallDir", installDir);
}

void HandheldSettings::setInstallOffer(bool on)
{
    m_store.createKey(kProgramKey).writeInt("InstallOffer", on ? 1 : 0);
}

void HandheldSettings::setWarnSave(bool on)
{
    m_store.createKey(kProgramKey).writeInt("WarnSave", on ? 1 : 0);
}

QString HandheldSettings::hotSyncPath() const
{
    const platform::RegistryKey key = m_store.openKey(kSyncCoreKey);
    return key.isValid() ? key.readString("HotSyncPath").value_or(QString()) : QString();
}

} // namespace quillmere
