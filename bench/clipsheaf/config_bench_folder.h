#pragma once

#include "clipsheaf/model/paste_list.h"
#include "clipsheaf/ui/frm_config.h"

#include <QTemporaryDir>

// A private folder holding `list` as the data file and the settings of a
// program that has run once (no tip of the day), with every message answered
// "OK": a configuration window starts from it without asking anything.
class ConfigBenchFolder {
public:
    explicit ConfigBenchFolder(clipsheaf::PasteList list);

    clipsheaf::ConfigServices services() const;
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};
