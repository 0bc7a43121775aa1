/*
 * Tracks which handheld user the sync software's library offers, and keeps the stored state, user
 * id and folders in step with it. loadLibrary finds the library from the stored sync path.
 * ensureLoaded reuses a loaded library. detectUser reconciles the stored state with the user count
 * and asks through HandheldUi when there are several users. updateForSave detects only until a
 * load has succeeded, while updateForOpenFromBackup forces a fresh detection. State texts are
 * compared as strings, so the three constants come from HandheldSettings to match what it stores.
 */
#include "quillmere/handheld/handheld_session.h"

#include "quillmere/handheld/handheld_texts.h"
#include "quillmere/handheld/handheld_ui.h"

#include <QFile>

namespace quillmere {

namespace {
const QString kNoUser = HandheldSettings::storedText(HandheldUserState::NoUser);
const QString kOneUser = HandheldSettings::storedText(HandheldUserState::OneUser);
const QString kChosenUser = HandheldSettings::storedText(HandheldUserState::ChosenUser);
} // namespace

HandheldSession::HandheldSession(HandheldSettings settings) : m_settings(std::move(settings)) { }

bool HandheldSession::loadLibrary()
{
    const QString folder = platform::sync_software::folderOf(m_settings.hotSyncPath());
    // An empty folder or a failed load leaves both flags unchanged and returns false.
    if (folder.isEmpty() || !m_library.load(folder))
        return false;
    m_loaded = true;
    m_available = true;
    return true;
}

bool HandheldSession::ensureLoaded()
{
    // Reloads whenever either flag is false; detectUser can clear m_available while m_loaded stays
    // true.
    return (m_loaded && m_available) || loadLibrary();
}

bool HandheldSession::detectUser(HandheldUi &ui)
{
    const QString storedState = m_settings.state();
    const QString storedUser = m_settings.userId();
    QString state = storedState;
    QString user = storedUser;

    // Step 1: the library from the sync software's folder.
    if (m_settings.hotSyncPath().isEmpty()) {
        // With no sync path the library is not tried; step 2 then sees it as unavailable.
        m_available = false;
    } else if (!loadLibrary()) {
        // A failed load resets the state to no user.
        state = kNoUser;
        user.clear();
        m_available = false;
    }

    // Step 2: the user, by the stored state.
    const int count = m_available ? m_library.userCount() : 0;
    const HandheldUserState kind = HandheldSettings::stateOf(state);
    if (kind == HandheldUserState::NoUser) {
        // With several users the user picks one; the chosen index is stored as text, e.g. 2
        // becomes "2".
        if (m_available && count > 1) {
            user = QString::number(ui.chooseUser(m_library, m_settings));
            state = kChosenUser;
        } else if (m_available && count == 1) {
            state = kOneUser;
            // A single user is always index 0.
            user = "0";
        }
    } else if (kind == HandheldUserState::OneUser || kind == HandheldUserState::ChosenUser) {
        if (!m_available) {
            state = kNoUser;
            user.clear();
        } else if (count == 1) {
            state = kOneUser;
            user = "0";
        } else if (count > 1) {
            state = kChosenUser;
            QByteArray name;
            // The stored index no longer names a user, so a message is shown and the id falls back
            // to "0".
            if (m_library.getUser(m_settings.userIndex(), &name) <= 0) {
                ui.message(handheld_texts::kUserGone);
                user = "0";
            }
        }
    } else {
        // A state text that is not one of the known ones is handled like a fresh start, asking
        // when there are several users.
        if (!m_available) {
            state = kNoUser;
            user.clear();
        } else if (count == 1) {
            state = kOneUser;
            user = "0";
        } else if (count > 1) {
            user = QString::number(ui.chooseUser(m_library, m_settings));
            state = kChosenUser;
        }
    }

    // Step 3: store what changed, with the user's folders.
    if (state == storedState && user == storedUser)
        return false;
    // Folders are refreshed only for a real user. Returning true tells callers the settings
    // changed, e.g. a second user appearing turns OneUser into ChosenUser.
    if (HandheldSettings::stateOf(state) != HandheldUserState::NoUser)
        storeFolders(user.toInt());
    m_settings.setStateAndUser(state, user);
    return true;
}

void HandheldSession::storeFolders(int userIndex)
{
    QByteArray name;
    QByteArray folder;
    // When the user or its folder can't be read, the stored folders stay as they were.
    if (m_library.getUser(userIndex, &name) > 0 && m_library.userDirectory(name, &folder)) {
        const QString base = QFile::decodeName(folder);
        m_settings.setFolders(base + "/BackUp", base + "/Install");
    }
}

void HandheldSession::updateForSave(HandheldUi &ui)
{
    // Detection repeats on each save until a library load has set m_loaded.
    if (!m_loaded)
        detectUser(ui);
}

void HandheldSession::updateForOpenFromBackup(HandheldUi &ui)
{
    // Clearing m_loaded first means a failed reload leaves the session unloaded, so later
    // ensureLoaded calls try again instead of using the old library.
    m_loaded = false;
    detectUser(ui);
}

bool HandheldSession::selectUserEnabled() const
{
    return m_settings.state() == kChosenUser;
}

bool HandheldSession::openFromBackupEnabled() const
{
    return HandheldSettings::stateOf(m_settings.state()) != HandheldUserState::NoUser;
}

bool HandheldSession::selectUser(HandheldUi &ui)
{
    // Choosing is offered only in the ChosenUser state, and only with a library loaded.
    if (!selectUserEnabled() || !ensureLoaded())
        return false;
    const QString before = m_settings.userId();
    const int chosen = ui.chooseUser(m_library, m_settings);
    // Picking the same user changes nothing and returns false; otherwise the new id and its
    // folders are stored.
    if (QString::number(chosen) == before)
        return false;
    m_settings.setUserId(QString::number(chosen));
    storeFolders(chosen);
    return true;
}

} // namespace quillmere
