/*
 * Reads and writes the handheld values under the program's registry key through a RegistryStore. A
 * missing key or value reads as an empty string, or as on for a switch. The state text and UserID
 * are stored as strings and the two switches as integers 1 or 0, while stateOf and storedText
 * convert between the stored text and HandheldUserState.
 */
#include "quillmere/handheld/handheld_settings.h"

#include "platform/handheld_install/install_client.h"

namespace quillmere {

const char HandheldSettings::kProgramKey[] = "Software\\Vellandt\\Quillmere";

HandheldSettings::HandheldSettings(platform::RegistryStore store) : m_store(std::move(store)) { }

QString HandheldSettings::readString(const char *name) const
{
    // The key is opened anew on each read, and an absent key or value gives an empty string.
    const platform::RegistryKey key = m_store.openKey(kProgramKey);
    return key.isValid() ? key.readString(name).value_or(QString()) : QString();
}

bool HandheldSettings::readFlag(const char *name) const
{
    const platform::RegistryKey key = m_store.openKey(kProgramKey);
    // An absent key or value counts as on, and any stored nonzero integer is on as well, so 2
    // reads as true.
    if (!key.isValid())
        return true;
    return key.readInt(name).value_or(1) != 0;
}

void HandheldSettings::writeString(const char *name, const QString &value)
{
    // createKey makes the key when it is absent, so a write works even before anything was stored.
    m_store.createKey(kProgramKey).writeString(name, value);
}

QString HandheldSettings::state() const
{
    return readString("Preferences");
}

HandheldUserState HandheldSettings::stateOf(const QString &stored)
{
    // Only the first character counts, so "3" and "3x" both give ChosenUser. An empty text
    // switches on a null QChar and falls through to Undecided.
    switch (stored.isEmpty() ? QChar().unicode() : stored.front().unicode()) {
    case '1':
        return HandheldUserState::NoUser;
    case '2':
        return HandheldUserState::OneUser;
    case '3':
        return HandheldUserState::ChosenUser;
    default:
        return HandheldUserState::Undecided;
    }
}

QString HandheldSettings::storedText(HandheldUserState state)
{
    switch (state) {
    case HandheldUserState::NoUser:
        return QStringLiteral("1");
    case HandheldUserState::OneUser:
        return QStringLiteral("2");
    case HandheldUserState::ChosenUser:
        return QStringLiteral("3");
    // Undecided has no stored form and gives an empty string, which stateOf reads back as
    // Undecided.
    case HandheldUserState::Undecided:
        break;
    }
    return QString();
}

QString HandheldSettings::userId() const
{
    return readString("UserID");
}

int HandheldSettings::userIndex() const
{
    bool ok = false;
    // Whitespace is trimmed first, so " 2 " gives 2, while "abc" and "-1" both give 0.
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
    return readFlag(kInstallOfferValue);
}

bool HandheldSettings::warnSave() const
{
    return readFlag(kWarnSaveValue);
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
    // Written as 1 or 0, which readFlag reads back as on or off.
    m_store.createKey(kProgramKey).writeInt(kInstallOfferValue, on ? 1 : 0);
}

void HandheldSettings::setWarnSave(bool on)
{
    m_store.createKey(kProgramKey).writeInt(kWarnSaveValue, on ? 1 : 0);
}

QString HandheldSettings::hotSyncPath() const
{
    // Asks the platform helper for the path, handing it the same store these values use.
    return platform::sync_software::programPath(m_store);
}

} // namespace quillmere
