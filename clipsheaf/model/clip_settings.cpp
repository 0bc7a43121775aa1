/*
 * Loads and saves the program's settings under one store key. Three tables pair each stored name
 * with a ClipSettings member pointer, so reading and writing walk the same lists. read starts from
 * the defaults. A missing FirstTime, or FirstTime 1, counts as a first run, and the defaults are
 * written back. Otherwise each stored value is laid over the defaults, and indexes and ranges are
 * repaired. write clamps a copy, sets FirstTime to 0, stores every table entry and then creates or
 * removes the autostart entry to match start. The data file path can also be read or written on
 * its own.
 */
#include "clipsheaf/model/clip_settings.h"

#include "platform/core/autostart_entry.h"
#include "platform/core/special_folders.h"

#include <QCoreApplication>

#include <QDir>

namespace clipsheaf {

namespace {
// Member pointers let a single loop read or write every setting of one type.
struct BoolValue {
    const char *name;
    bool ClipSettings::*member;
};
struct IntValue {
    const char *name;
    int ClipSettings::*member;
};
struct StringValue {
    const char *name;
    QString ClipSettings::*member;
};

// The first field is the stored value name, which may differ from the member's name, as with
// "auto" for autoText.
const BoolValue kBools[] = {
    {"lba", &ClipSettings::lba},         {"ctrl", &ClipSettings::ctrl},
    {"shift", &ClipSettings::shift},     {"alt", &ClipSettings::alt},
    {"win", &ClipSettings::win},         {"backup", &ClipSettings::backup},
    {"paste", &ClipSettings::paste},     {"showbmp", &ClipSettings::showbmp},
    {"showx", &ClipSettings::showx},     {"auto", &ClipSettings::autoText},
    {"txtcurr", &ClipSettings::txtcurr}, {"txtspec", &ClipSettings::txtspec},
    {"txtcat", &ClipSettings::txtcat},   {"dup", &ClipSettings::dup},
    {"autobmp", &ClipSettings::autobmp}, {"bmpcurr", &ClipSettings::bmpcurr},
    {"bmpspec", &ClipSettings::bmpspec}, {"save", &ClipSettings::save},
    {"start", &ClipSettings::start},     {"systray", &ClipSettings::systray},
    {"hide", &ClipSettings::hide},       {"playsound", &ClipSettings::playsound},
    {"sound", &ClipSettings::sound},     {"beep", &ClipSettings::beep},
    {"global", &ClipSettings::global},   {"showtip", &ClipSettings::showtip},
    {"del", &ClipSettings::del},         {"shrink", &ClipSettings::shrink},
    {"preview", &ClipSettings::preview}, {"margin", &ClipSettings::margin},
    {"viewns", &ClipSettings::viewns},   {"tooltip", &ClipSettings::tooltip},
};

const IntValue kInts[] = {
    {"catcombo", &ClipSettings::catcombo},     {"hkindex", &ClipSettings::hkindex},
    {"catcombo3", &ClipSettings::catcombo3},   {"catcombo2", &ClipSettings::catcombo2},
    {"gpaste", &ClipSettings::gpaste},         {"ct", &ClipSettings::ct},
    {"plheight", &ClipSettings::plheight},     {"wedit", &ClipSettings::wedit},
    {"copyitem", &ClipSettings::copyitem},     {"msrg", &ClipSettings::msrg},
    {"autosaverg", &ClipSettings::autosaverg}, {"asse", &ClipSettings::asse},
};

const StringValue kStrings[] = {
    {"soundedit", &ClipSettings::soundedit},     {"CurrentVer", &ClipSettings::CurrentVer},
    {"CurrentPath", &ClipSettings::CurrentPath}, {"prevfile", &ClipSettings::prevfile},
    {"currdb", &ClipSettings::currdb},
};

// Index settings and the length of the list each points into.
void clampIndexes(ClipSettings &s, const SettingLists &lists)
{
    // An out-of-range index falls back to the first entry, not the nearest one; with 3 categories,
    // catcombo 5 becomes 0. A length of 0 also gives 0.
    auto clamp = [](int &index, int length) {
        if (index < 0 || index >= length)
            index = 0;
    };
    clamp(s.catcombo, lists.categories);
    clamp(s.catcombo2, lists.categories);
    clamp(s.catcombo3, lists.categories);
    clamp(s.hkindex, lists.hotkeys);
    clamp(s.ct, lists.tips);
    // These three index fixed choices of 3, 2 and 3 entries.
    clamp(s.gpaste, 3);
    clamp(s.msrg, 2);
    clamp(s.autosaverg, 3);
}
} // namespace

ClipSettingsStore::ClipSettingsStore(platform::RegistryStore store, QString programPath, QString dataFolder,
                                     QString autostartDir) :
    m_store(std::move(store)),
    m_programPath(std::move(programPath)), m_dataFolder(std::move(dataFolder)), m_autostartDir(std::move(autostartDir))
{
}

ClipSettingsStore ClipSettingsStore::forThisProgram()
{
    // Only three arguments are given here. write falls back to AutostartEntry::defaultDir()
    // whenever the stored autostart folder is empty.
    return ClipSettingsStore(platform::RegistryStore(), QCoreApplication::applicationFilePath(), defaultDataFolder());
}

QString ClipSettingsStore::defaultDataFolder()
{
    return platform::SpecialFolders::appData(QStringLiteral("clipsheaf"));
}

ClipSettings ClipSettingsStore::defaults() const
{
    ClipSettings s;
    s.CurrentPath = m_programPath;
    // The default data file is data.db in the data folder.
    s.currdb = QDir(m_dataFolder).absoluteFilePath(QStringLiteral("data.db"));
    return s;
}

QString ClipSettingsStore::readDataFilePath() const
{
    // A stored currdb wins. Otherwise the default path is returned and also stored, so later reads
    // find it.
    platform::RegistryKey key = m_store.openKey(QString::fromLatin1(kKey));
    if (key.isValid()) {
        if (const auto path = key.readString(QStringLiteral("currdb")))
            return *path;
    }
    const QString path = defaults().currdb;
    writeDataFilePath(path);
    return path;
}

void ClipSettingsStore::writeDataFilePath(const QString &path) const
{
    // Writes only currdb and leaves FirstTime and the other values as they are.
    m_store.createKey(QString::fromLatin1(kKey)).writeString(QStringLiteral("currdb"), path);
}

bool ClipSettingsStore::read(ClipSettings &settings, const SettingLists &lists) const
{
    settings = defaults();
    const platform::RegistryKey key = m_store.openKey(QString::fromLatin1(kKey));
    // An invalid key or a missing FirstTime counts as a first run, as does FirstTime 1.
    const auto firstTime = key.isValid() ? key.readInt(QStringLiteral("FirstTime")) : std::nullopt;
    if (!firstTime || *firstTime == 1) {
        // Keep a data file path that was chosen before the first settings.
        if (key.isValid()) {
            if (const auto path = key.readString(QStringLiteral("currdb")))
                settings.currdb = *path;
        }
        // write sets FirstTime to 0, so the next read loads the stored values. Returning true
        // tells the caller this was a first run.
        write(settings, lists);
        return true;
    }
    for (const BoolValue &v : kBools) {
        // Booleans are stored as integers, and any non-zero value reads as true. Missing values
        // keep their defaults.
        if (const auto stored = key.readInt(QLatin1String(v.name)))
            settings.*v.member = *stored != 0;
    }
    for (const IntValue &v : kInts) {
        if (const auto stored = key.readInt(QLatin1String(v.name)))
            settings.*v.member = *stored;
    }
    for (const StringValue &v : kStrings) {
        if (const auto stored = key.readString(QLatin1String(v.name)))
            settings.*v.member = *stored;
    }
    // Stored indexes may point past lists that have since become shorter.
    clampIndexes(settings, lists);
    // For example, plheight 0 becomes 7 and wedit 4 becomes 50; values within range are kept.
    if (settings.plheight < 1)
        settings.plheight = 7;
    if (settings.wedit < 5)
        settings.wedit = 50;
    // A zero interval or menu length would make the timer or menu useless.
    settings.asse = std::clamp(settings.asse, 1, 60);
    // For example, copyitem 80 becomes 65 and asse 0 becomes 1.
    settings.copyitem = std::clamp(settings.copyitem, 1, 65);
    // False tells the caller that the settings came from the store.
    return false;
}

void ClipSettingsStore::write(const ClipSettings &settings, const SettingLists &lists) const
{
    // Clamped on a copy, so corrected values are stored while the caller's settings stay
    // unchanged.
    ClipSettings s = settings;
    clampIndexes(s, lists);
    platform::RegistryKey key = m_store.createKey(QString::fromLatin1(kKey));
    // FirstTime 0 marks the store as set up, so the next read takes the stored values.
    key.writeInt(QStringLiteral("FirstTime"), 0);
    for (const BoolValue &v : kBools)
        key.writeInt(QLatin1String(v.name), s.*v.member ? 1 : 0);
    for (const IntValue &v : kInts)
        key.writeInt(QLatin1String(v.name), s.*v.member);
    for (const StringValue &v : kStrings)
        key.writeString(QLatin1String(v.name), s.*v.member);

    // The start-at-login entry follows "start"; a failure there is ignored.
    platform::AutostartEntry entry(QString::fromLatin1(kAutostartName),
                                   m_autostartDir.isEmpty() ? platform::AutostartEntry::defaultDir() : m_autostartDir);
    // With start off, the entry is removed only when it exists.
    if (s.start)
        entry.set(m_programPath, {});
    else if (entry.exists())
        entry.remove();
}

} // namespace clipsheaf
