#pragma once

#include "clipsheaf/model/clip_settings.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace clipsheaf {

class GroupListItemModel;

// What the clipboard offers after a change, read once by the program shell.
struct ClipboardOffer {
    bool hasText = false;
    QString text; // as the clipboard holds it (LF breaks)
    bool hasFiles = false;
    QStringList filePaths; // a file list copied in a file manager, in its order
    bool hasImage = false;
    QImage image;
};

// Turns clipboard changes into items: texts (CR LF breaks), file lists as
// their paths one per line, and pictures, into the category the settings
// name, minding duplicates, locked and full categories and limits. The
// program's own clipboard writes are not captured: each write suspends
// capture until the change it causes has been handled.
class ClipboardCapture {
public:
    enum class Outcome {
        Ignored, // nothing was added
        Added, // an item was added: refresh, sound, change flags
        AddedSilently, // other categories received it, the full current one did not: no sound
    };

    ClipboardCapture(GroupListItemModel &model, const ClipSettings &settings);

    // The capture-enabled flag.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // The program writes the clipboard itself now.
    void suspend() { m_enabled = false; }

    // A clipboard change. With capture enabled the offer is taken as the
    // settings say; in every case capture is enabled again afterwards.
    // `minimised` decides the changed-while-open flag.
    Outcome clipboardChanged(const ClipboardOffer &offer, bool minimised);

    // Whether the "Copy Item" submenu must be rebuilt; cleared by the caller.
    bool copyMenuStale() const { return m_copyMenuStale; }
    void clearCopyMenuStale() { m_copyMenuStale = false; }

    // Paths of a file list, one per line, each at most 254 characters.
    static QString fileListText(const QStringList &paths);

private:
    Outcome captureText(const QString &candidate);
    Outcome captureImage(const QImage &image);

    GroupListItemModel &m_model;
    const ClipSettings &m_settings;
    bool m_enabled = false;
    bool m_copyMenuStale = false;
};

} // namespace clipsheaf
