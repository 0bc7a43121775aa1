/*
 * Connects the desktop clipboard to ClipboardCapture. Each dataChanged signal runs
 * clipboardChanged, which suspends capture when the program owns the clipboard. It reads the MIME
 * data into an offer only while capture is enabled and hands the offer on. An Added outcome plays
 * the sound, and both adding outcomes emit captured. putText and putImage suspend capture before
 * they write, so the change they cause is not captured.
 */
#include "clipsheaf/capture/clipboard_watcher.h"

#include "clipsheaf/capture/clipboard_text.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSoundEffect>
#include <QUrl>

namespace clipsheaf {

ClipboardWatcher::ClipboardWatcher(GroupListItemModel &model, const ClipSettings &settings,
                                   std::function<bool()> minimised, QObject *parent) :
    QObject(parent),
    m_capture(model, settings), m_settings(settings), m_minimised(std::move(minimised))
{
    // Nothing reports the clipboard as it is at start-up, so it is not taken;
    // every change from now on is.
    m_capture.setEnabled(true);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &ClipboardWatcher::clipboardChanged);
}

ClipboardOffer ClipboardWatcher::offerOf(const QMimeData *mime)
{
    ClipboardOffer offer;
    if (!mime)
        return offer;
    // Only local file URLs become paths. A list of remote URLs leaves hasFiles false.
    if (mime->hasUrls()) {
        for (const QUrl &url : mime->urls()) {
            if (url.isLocalFile())
                offer.filePaths += url.toLocalFile();
        }
        offer.hasFiles = !offer.filePaths.isEmpty();
    }
    // Text, files and image are all read here, and ClipboardCapture decides which one wins.
    offer.hasText = mime->hasText();
    if (offer.hasText)
        offer.text = mime->text();
    offer.hasImage = mime->hasImage();
    if (offer.hasImage)
        offer.image = qvariant_cast<QImage>(mime->imageData());
    return offer;
}

void ClipboardWatcher::clipboardChanged()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A write of this program that did not say so is still its own.
    if (clipboard->ownsClipboard())
        m_capture.suspend();
    // While suspended, the clipboard is not read at all. The empty offer still goes through
    // clipboardChanged so that capture is enabled again.
    const ClipboardOffer offer = m_capture.enabled() ? offerOf(clipboard->mimeData()) : ClipboardOffer {};
    // Without a callback the program is treated as minimised.
    const auto outcome = m_capture.clipboardChanged(offer, m_minimised ? m_minimised() : true);
    if (outcome == ClipboardCapture::Outcome::Ignored)
        return;
    // AddedSilently still emits captured, with sound false.
    const bool sound = outcome == ClipboardCapture::Outcome::Added;
    if (sound)
        playCaptureSound();
    emit captured(sound);
}

void ClipboardWatcher::putText(const QString &itemText)
{
    // Suspended first, so the dataChanged this write causes is skipped.
    m_capture.suspend();
    QGuiApplication::clipboard()->setText(textForClipboard(itemText));
}

void ClipboardWatcher::putImage(const QImage &picture)
{
    m_capture.suspend();
    QGuiApplication::clipboard()->setImage(picture);
}

void ClipboardWatcher::playCaptureSound()
{
    if (!m_settings.playsound)
        return;
    // The beep replaces the sound file when beep is set or sound is off. A blank file name plays
    // nothing.
    if (m_settings.beep || !m_settings.sound) {
        QApplication::beep();
        return;
    }
    if (m_settings.soundedit.trimmed().isEmpty())
        return;
    // Each capture sound gets its own effect, parented to the watcher, which deletes itself once
    // playback stops.
    auto *effect = new QSoundEffect(this);
    effect->setSource(QUrl::fromLocalFile(m_settings.soundedit));
    connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying())
            effect->deleteLater();
    });
    effect->play();
}

} // namespace clipsheaf
