/*
 * Decides whether a clipboard change becomes an item and which category receives it.
 * clipboardChanged checks the enabled flag and prefers text or a file list (when autoText is set)
 * over a picture. captureText and captureImage then pick the destination and add the item through
 * the model. Any outcome other than Ignored marks the copy menu stale and records the capture on
 * the list. The enabled flag is set true again after every change, so a suspend() covers only the
 * next change.
 */
#include "clipsheaf/capture/clipboard_capture.h"

#include "clipsheaf/capture/clipboard_text.h"
#include "clipsheaf/model/group_list_item_model.h"

namespace clipsheaf {

namespace {
// Each path in a captured file list is cut to this many characters.
constexpr int kPathLimit = 254;

// A category picked by its index in the category list; -1 when out of range.
int categoryAt(const PasteList &list, int index)
{
    // Example: with 3 categories, index 2 gives 2, while index 3 or -1 gives -1.
    return index >= 0 && index < list.categoryCount() ? index : -1;
}
} // namespace

ClipboardCapture::ClipboardCapture(GroupListItemModel &model, const ClipSettings &settings) :
    m_model(model), m_settings(settings)
{
}

// Paths keep their order and are joined with CR LF, like item texts. An empty list gives an empty
// string, which captureText ignores.
QString ClipboardCapture::fileListText(const QStringList &paths)
{
    QStringList lines;
    lines.reserve(paths.size());
    for (const QString &path : paths)
        lines += path.left(kPathLimit);
    return lines.join(QStringLiteral("\r\n"));
}

ClipboardCapture::Outcome ClipboardCapture::clipboardChanged(const ClipboardOffer &offer, bool minimised)
{
    Outcome outcome = Outcome::Ignored;
    if (m_enabled) {
        // A file list goes through the text branch too, and its paths replace the text when both
        // are offered. With autoText set and text present, a picture on the clipboard is not
        // taken.
        if (m_settings.autoText && (offer.hasText || offer.hasFiles)) {
            outcome = captureText(offer.hasFiles ? fileListText(offer.filePaths) : textFromClipboard(offer.text));
        } else if (m_settings.autobmp && offer.hasImage && !offer.image.isNull()) {
            outcome = captureImage(offer.image);
        }
    }
    // Only an actual capture marks the menu stale and the list as changed.
    if (outcome != Outcome::Ignored) {
        m_copyMenuStale = true;
        m_model.list().markCaptured(minimised);
    }
    // Re-enabled whether or not anything was taken, so a suspend() from the program's own write
    // skips exactly one change.
    m_enabled = true;
    return outcome;
}

ClipboardCapture::Outcome ClipboardCapture::captureText(const QString &candidate)
{
    if (candidate.isEmpty())
        return Outcome::Ignored;
    PasteList &list = m_model.list();
    const int current = list.currentCategory();
    // Only the newest item of the current category is compared.
    if (m_settings.dup && current >= 0 && !list.currentList().empty()) {
        // Index 0 is treated as the newest item. An image item never counts as a duplicate of
        // text.
        const TItemRec &newest = list.item(current, 0);
        if (!newest.isImage() && newest.Text == candidate)
            return Outcome::Ignored;
    }
    // catcombo3 names the text category. An out-of-range index gives -1 and turns this branch off.
    const int specific = categoryAt(list, m_settings.catcombo3);
    // The specific category is used only when it differs from the current one. When they are
    // equal, the text goes through the normal add below, which can also reach other categories
    // through txtcat.
    if (m_settings.txtspec && specific >= 0 && specific != current) {
        // A locked, full specific category refuses the text outright.
        if (list.category(specific).isLockedAndFull())
            return Outcome::Ignored;
        m_model.addItemTo(specific, capturedTextItem(candidate, list.category(specific).name));
        return Outcome::Added;
    }
    // With no current category nothing can receive the text.
    if (current < 0)
        return Outcome::Ignored;
    // Taken before the add, so it reflects the current category as it was when the text arrived.
    const bool currentFull = list.category(current).isLockedAndFull();
    const AddResult added =
        m_model.addItem(capturedTextItem(candidate, list.category(current).name), m_settings.txtcat);
    // Zero receiving categories means every target refused the text.
    if (added.categoriesReceiving == 0)
        return Outcome::Ignored;
    // Other categories took the text but the full current one did not: kept,
    // and saved like any capture, only without the sound.
    return currentFull ? Outcome::AddedSilently : Outcome::Added;
}

ClipboardCapture::Outcome ClipboardCapture::captureImage(const QImage &image)
{
    PasteList &list = m_model.list();
    int destination = list.currentCategory();
    // With bmpspec set and catcombo2 in range, pictures go to that category; out of range, they
    // stay with the current one.
    if (m_settings.bmpspec) {
        if (const int specific = categoryAt(list, m_settings.catcombo2); specific >= 0)
            destination = specific;
    }
    // A picture goes to one category only, and a locked, full one drops it.
    if (destination < 0 || list.category(destination).isLockedAndFull())
        return Outcome::Ignored;
    // A failed add is reported as Ignored.
    return m_model.addItemTo(destination, capturedImageItem(image, list.category(destination).name)) ? Outcome::Added
                                                                                                     : Outcome::Ignored;
}

} // namespace clipsheaf
