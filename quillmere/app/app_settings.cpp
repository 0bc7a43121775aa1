#include "quillmere/app/app_settings.h"

#include <QDir>

#include <utility>

namespace quillmere {

const char AppSettings::kProgramKey[] = "Software\\Vellandt\\Quillmere";
const char AppSettings::kProfileKey[] = "Software\\Vellandt\\Quillmere Professional";

namespace {
const char kSettingsSection[] = "Software\\Vellandt\\Quillmere Professional\\Settings";
const char kRecentSection[] = "Software\\Vellandt\\Quillmere Professional\\Recent File List";
} // namespace

AppSettings::AppSettings(platform::RegistryStore store) : m_store(std::move(store)) { }

bool AppSettings::accessible() const
{
    return m_store.createKey(kProgramKey).isValid();
}

std::optional<bool> AppSettings::associate() const
{
    const std::optional<int> v = readInt(kProgramKey, "Associate");
    if (!v)
        return std::nullopt;
    return *v != 0;
}

void AppSettings::rememberOpenedDir(const QString &folder, const QString &backupDir)
{
    if (folder.isEmpty())
        return;
    if (!backupDir.isEmpty() && QDir::cleanPath(folder).compare(QDir::cleanPath(backupDir), Qt::CaseInsensitive) == 0)
        return;
    writeString(kLastOpenedDirValue, folder);
}

AppSettings::FontValues AppSettings::font() const
{
    FontValues f;
    const QString face = readString("FaceName");
    if (!face.isEmpty())
        f.faceName = face;
    if (const auto p = readInt(kProgramKey, "Point"); p && *p > 0)
        f.point = *p;
    f.weight = readInt(kProgramKey, "Weight");
    f.italic = readInt(kProgramKey, "Italic");
    f.underline = readInt(kProgramKey, "Underline");
    f.strikeOut = readInt(kProgramKey, "StrikeOut");
    f.charSet = readInt(kProgramKey, "CharSet");
    f.outPrecision = readInt(kProgramKey, "OutPrecision");
    f.clipPrecision = readInt(kProgramKey, "ClipPrecision");
    f.quality = readInt(kProgramKey, "Quality");
    f.pitchAndFamily = readInt(kProgramKey, "PitchAndFamily");
    return f;
}

void AppSettings::setFont(const FontValues &f)
{
    writeString("FaceName", f.faceName);
    writeInt("Point", f.point);
    const std::pair<const char *, std::optional<int>> values[] = {
        {"Weight", f.weight},
        {"Italic", f.italic},
        {"Underline", f.underline},
        {"StrikeOut", f.strikeOut},
        {"CharSet", f.charSet},
        {"OutPrecision", f.outPrecision},
        {"ClipPrecision", f.clipPrecision},
        {"Quality", f.quality},
        {"PitchAndFamily", f.pitchAndFamily},
    };
    for (const auto &[name, value] : values) {
        if (value)
            writeInt(name, *value);
    }
}

AppSettings::Placement AppSettings::placement() const
{
    Placement p;
    p.appZoomed = readInt(kSettingsSection, "APPISZOOMED").value_or(0) != 0;
    p.top = readInt(kSettingsSection, "TOP").value_or(0);
    p.left = readInt(kSettingsSection, "LEFT").value_or(0);
    p.width = readInt(kSettingsSection, "WIDTH").value_or(0);
    p.height = readInt(kSettingsSection, "HEIGHT").value_or(0);
    p.windowsZoomed = readInt(kSettingsSection, "WNDISZOOMED").value_or(0) != 0;
    return p;
}

void AppSettings::storeMainPlacement(bool zoomed, int top, int left, int width, int height)
{
    platform::RegistryKey key = m_store.createKey(kSettingsSection);
    key.writeInt("APPISZOOMED", zoomed);
    key.writeInt("TOP", top);
    key.writeInt("LEFT", left);
    key.writeInt("WIDTH", width);
    key.writeInt("HEIGHT", height);
    for (const char *v : {"VTOP", "VLEFT", "VWIDTH", "VHEIGHT"})
        key.writeInt(v, 0);
}

void AppSettings::storeWindowsZoomed(bool zoomed)
{
    m_store.createKey(kSettingsSection).writeInt("WNDISZOOMED", zoomed);
}

QStringList AppSettings::recentFiles() const
{
    QStringList files;
    const platform::RegistryKey key = m_store.openKey(kRecentSection);
    for (int i = 1; i <= RecentCount && key.isValid(); ++i) {
        const QString f = key.readString(QStringLiteral("File%1").arg(i)).value_or(QString());
        if (!f.isEmpty())
            files << f;
    }
    return files;
}

void AppSettings::addRecentFile(const QString &path)
{
    QStringList files = recentFiles();
    files.removeAll(path);
    files.prepend(path);
    writeRecent(files);
}

void AppSettings::removeRecentFile(const QString &path)
{
    QStringList files = recentFiles();
    files.removeAll(path);
    writeRecent(files);
}

void AppSettings::writeRecent(const QStringList &files)
{
    platform::RegistryKey key = m_store.createKey(kRecentSection);
    for (int i = 1; i <= RecentCount; ++i) {
        const QString name = QStringLiteral("File%1").arg(i);
        if (i <= files.size())
            key.writeString(name, files[i - 1]);
        else
            key.deleteValue(name);
    }
}

bool AppSettings::readFlag(const char *name, bool fallback) const
{
    const std::optional<int> v = readInt(kProgramKey, name);
    return v ? *v != 0 : fallback;
}

std::optional<int> AppSettings::readInt(const char *key, const char *name) const
{
    const platform::RegistryKey k = m_store.openKey(key);
    if (!k.isValid())
        return std::nullopt;
    return k.readInt(name);
}

QString AppSettings::readString(const char *name) const
{
    const platform::RegistryKey k = m_store.openKey(kProgramKey);
    return k.isValid() ? k.readString(name).value_or(QString()) : QString();
}

void AppSettings::writeInt(const char *name, int value)
{
    m_store.createKey(kProgramKey).writeInt(name, value);
}

void AppSettings::writeString(const char *name, const QString &value)
{
    m_store.createKey(kProgramKey).writeString(name, value);
}

} // namespace quillmere
