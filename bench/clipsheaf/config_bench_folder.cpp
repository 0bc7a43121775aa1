/*
 * Writes the benchmark's folder: the constructor saves the list as data/data.db, reads settings
 * through a store over the folder's registry file, sets showtip to 0 and answers every message
 * with OK; services() points each window at those same files.
 */
#include "config_bench_folder.h"

#include "clipsheaf/model/group_list_writer.h"
#include "clipsheaf/ui/clip_message.h"

#include <QDir>

using namespace clipsheaf;

ConfigBenchFolder::ConfigBenchFolder(PasteList list)
{
    // mkpath also makes any missing parent, so the save below has a folder to write into.
    QDir().mkpath(m_dir.filePath("data"));
    GroupListWriter().save(list, m_dir.filePath("data/data.db"));
    // Settings as after the first run, without the tip of the day.
    platform::RegistryStore store(m_dir.filePath("registry"));
    ClipSettingsStore settings(store, "/usr/bin/clipsheaf", m_dir.filePath("data"), m_dir.filePath("autostart"));
    ClipSettings values;
    settings.read(values, SettingLists {});
    store.createKey(QString::fromLatin1(ClipSettingsStore::kKey)).writeInt("showtip", 0);
    ClipMessage::setHandler([](const ClipMessage::Request &) { return QMessageBox::Ok; });
}

ConfigServices ConfigBenchFolder::services() const
{
    ConfigServices s;
    s.registry = platform::RegistryStore(m_dir.filePath("registry"));
    s.programPath = "/usr/bin/clipsheaf";
    s.programFolder = m_dir.filePath("program");
    s.dataFolder = m_dir.filePath("data");
    s.autostartDir = m_dir.filePath("autostart");
    return s;
}
