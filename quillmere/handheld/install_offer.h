#pragma once

#include <QString>

namespace quillmere {

class HandheldSession;
class HandheldUi;

enum class InstallOfferResult {
    NotOffered, // offer switched off, or no usable handheld user
    Declined, // "Don't Install"
    Installed, // queued for the next HotSync
    SavedIntoInstall, // the outline was saved into the install folder itself
    OverwriteCancelled, // the waiting copy was kept
    Failed, // reported to the user
};

// After a successful save of `savedPath`: offers to queue the outline for
// the chosen handheld user, replacing a waiting copy when the user agrees.
InstallOfferResult offerInstall(HandheldSession &session, HandheldUi &ui, const QString &savedPath);

// True when two paths name the same file: the same file on disk when both
// exist, otherwise the same cleaned absolute path.
bool sameFilePath(const QString &a, const QString &b);

} // namespace quillmere
