#pragma once

#include "platform/core/registry_store.h"
#include "quillmere/handheld/handheld_settings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere {

// The program's own values under "Software\Vellandt\Quillmere" and the
// framework profile under "Software\Vellandt\Quillmere Professional"
// (window placement, recent files). Missing values read as their defaults.
class AppSettings {
public:
    explicit AppSettings(platform::RegistryStore store = platform::RegistryStore());

    static const char kProgramKey[];
    static const char kProfileKey[];
    static constexpr int RecentCount = 4;

    // Whether the program key can be opened or made at all.
    bool accessible() const;

    bool showSplash() const { return readFlag("ShowSplash", true); }
    bool warnSave() const { return readFlag(HandheldSettings::kWarnSaveValue, true); }
    bool installOffer() const { return readFlag(HandheldSettings::kInstallOfferValue, true); }
    // Missing until the association question was answered once.
    std::optional<bool> associate() const;
    void setShowSplash(bool on) { writeInt("ShowSplash", on); }
    void setWarnSave(bool on) { writeInt(HandheldSettings::kWarnSaveValue, on); }
    void setInstallOffer(bool on) { writeInt(HandheldSettings::kInstallOfferValue, on); }
    void setAssociate(bool on) { writeInt("Associate", on); }

    QString lastAssociatePath() const { return readString("LastAssociatePath"); }
    QString lastAssociateApp() const { return readString("LastAssociateApp"); }
    void setLastAssociatePath(const QString &v) { writeString("LastAssociatePath", v); }
    void setLastAssociateApp(const QString &v) { writeString("LastAssociateApp", v); }

    static constexpr char kLastOpenedDirValue[] = "LastOpenedDir";
    QString lastOpenedDir() const { return readString(kLastOpenedDirValue); }
    // Stores the folder unless it is the handheld backup folder.
    void rememberOpenedDir(const QString &folder, const QString &backupDir);

    // The view font as stored; attributes that are missing stay empty.
    struct FontValues {
        QString faceName = QStringLiteral("Arial");
        int point = 120; // tenths of a point
        std::optional<int> weight, italic, underline, strikeOut, charSet, outPrecision, clipPrecision, quality,
            pitchAndFamily;
    };
    FontValues font() const;
    void setFont(const FontValues &values);

    struct Placement {
        bool appZoomed = false;
        int top = 0, left = 0, width = 0, height = 0;
        bool windowsZoomed = false;
    };
    Placement placement() const;
    // The main window's values; the four V values are always 0.
    void storeMainPlacement(bool zoomed, int top, int left, int width, int height);
    void storeWindowsZoomed(bool zoomed);

    QStringList recentFiles() const;
    // Puts the file first, dropping an older entry of it and the fifth.
    void addRecentFile(const QString &path);
    void removeRecentFile(const QString &path);

    platform::RegistryStore &store() { return m_store; }

private:
    bool readFlag(const char *name, bool fallback) const;
    std::optional<int> readInt(const char *key, const char *name) const;
    QString readString(const char *name) const;
    void writeInt(const char *name, int value);
    void writeString(const char *name, const QString &value);
    void writeRecent(const QStringList &files);

    platform::RegistryStore m_store;
};

} // namespace quillmere
