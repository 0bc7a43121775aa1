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
    return xdotool({"search", "--sync", "--onlyvisible", "--name", "Quillmere Professional - ." + treeName})
        .value_or(QString())
        .section('\n', 0, 0);
}

} // namespace quillmere::testing
