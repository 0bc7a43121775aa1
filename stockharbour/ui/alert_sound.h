#pragma once

#include <QObject>
#include <QString>

class QSoundEffect;

namespace stockharbour {

// Plays an alert's wave file asynchronously through the desktop's audio.
// A missing or unreadable file plays nothing, and no fallback sound is
// used; a machine without an audio device stays silent without an error.
class AlertSoundPlayer : public QObject {
    Q_OBJECT

public:
    explicit AlertSoundPlayer(QObject *parent = nullptr);

    // False when nothing was started (no such file).
    bool play(const QString &file);
    bool isPlaying() const;
    // The current file has been read (or found unplayable); playing starts
    // only after that.
    bool isLoaded() const;
    QString currentFile() const { return m_file; }

private:
    QSoundEffect *m_effect = nullptr;
    QString m_file;
};

} // namespace stockharbour
