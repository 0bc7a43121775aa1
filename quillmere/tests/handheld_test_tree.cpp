/*
 * Implements the test helpers: clearing the stored handheld values, and ScriptedUi's answers,
 * which are taken from the front of their queues in order and fall back to defaults once a queue
 * is empty.
 */
#include "handheld_test_tree.h"

#include "platform/core/registry_store.h"
#include "platform/handheld_install/install_client.h"
#include "quillmere/handheld/handheld_settings.h"

namespace quillmere::testing {

void clearHandheldRegistry()
{
    platform::RegistryStore store;
    store.deleteKey(platform::sync_software::kCoreKey);
    store.deleteKey(HandheldSettings::kProgramKey);
}

int ScriptedUi::chooseUser(platform::HandheldInstallApi &, HandheldSettings &settings)
{
    ++chooserCalls;
    // An empty queue returns the stored user index, so the current user is kept.
    if (chosenUsers.empty())
        return settings.userIndex();
    const int answer = chosenUsers.front();
    chosenUsers.pop_front();
    return answer;
}

bool ScriptedUi::confirm(const QString &text)
{
    messages << text;
    // Unscripted confirmations count as yes, and the text is recorded either way.
    if (confirmations.empty())
        return true;
    const bool answer = confirmations.front();
    confirmations.pop_front();
    return answer;
}

} // namespace quillmere::testing
