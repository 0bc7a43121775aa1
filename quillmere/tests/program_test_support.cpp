/*
 * Sets the stored options so the program opens straight into its window, and waits for the window
 * whose caption carries an outline's name.
 */
#include "program_test_support.h"

#include "quillmere/app/app_settings.h"

namespace quillmere::testing {

void settingsForAQuietStart()
{
    AppSettings settings;
    settings.setShowSplash(false);
    settings.setAssociate(false);
}

QString windowOfTree(const QString &treeName)
{
    return platform::testing::waitForWindowMatching("Quillmere Professional - ." + treeName).value_or(QString());
}

} // namespace quillmere::testing
