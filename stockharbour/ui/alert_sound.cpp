/*
 * Plays an alert wave by replacing the player's QSoundEffect with a new child on every play call,
 * starting it once its status is Ready. isLoaded treats Error like Ready, so waits end on machines
 * that cannot play.
 */
#include "stockharbour/ui/alert_sound.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace stockharbour {

AlertSoundPlayer::AlertSoundPlayer(QObject *parent) : QObject(parent) { }

bool AlertSoundPlayer::play(const QString &file)
{
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isFile() || !info.isReadable())
        return false;
    // A fresh effect per sound: a new alert replaces the one still playing.
    delete m_effect;
    m_effect = new QSoundEffect(this);
    m_file = info.absoluteFilePath();
    // Connected with the effect itself as context, so a replaced effect's handler goes away with
    // it.
    connect(m_effect, &QSoundEffect::statusChanged, m_effect, [effect = m_effect] {
        if (effect->status() == QSoundEffect::Ready)
            effect->play();
    });
    m_effect->setSource(QUrl::fromLocalFile(m_file));
    if (m_effect->status() == QSoundEffect::Ready)
        m_effect->play();
    return true;
}

bool AlertSoundPlayer::isPlaying() const
{
    return m_effect && m_effect->isPlaying();
}

bool AlertSoundPlayer::isLoaded() const
{
    return m_effect && (m_effect->status() == QSoundEffect::Ready || m_effect->status() == QSoundEffect::Error);
}

} // namespace stockharbour
