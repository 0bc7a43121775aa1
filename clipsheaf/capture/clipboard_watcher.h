#pragma once

#include "clipsheaf/capture/clipboard_capture.h"

#include <QObject>

#include <functional>

class QMimeData;

namespace clipsheaf {

// The desktop clipboard for the program: every change read once and handed
// to the capture rules, the capture sound, and the program's own writes
// (which are never captured back). Lives as long as the program.
class ClipboardWatcher : public QObject {
    Q_OBJECT
public:
    // `minimised` tells whether the program sits in the tray.
    ClipboardWatcher(GroupListItemModel &model, const ClipSettings &settings, std::function<bool()> minimised,
                     QObject *parent = nullptr);

    ClipboardCapture &capture() { return m_capture; }

    // The program's own clipboard writes, with Linux line breaks for texts.
    void putText(const QString &itemText);
    void putImage(const QImage &picture);

    static ClipboardOffer offerOf(const QMimeData *mime);
    void playCaptureSound();

signals:
    // An item was added; `sound` tells whether the capture sound played.
    void captured(bool sound);

private:
    void clipboardChanged();

    ClipboardCapture m_capture;
    const ClipSettings &m_settings;
    std::function<bool()> m_minimised;
};

} // namespace clipsheaf
