/*
 * Builds what a command-line tool prints for --help and --version from one ToolHelp, and answers
 * those two requests before the tool reads its other arguments. The help text puts each synopsis
 * form first, then the summary, the trimmed description and the extra option lines, and ends with
 * the two standard option lines.
 */
#include "platform/core/tool_help.h"

#include "platform/core/suite_version.h"

#include <cstdio>

namespace platform {

QString helpText(const ToolHelp &help)
{
    QString text;
    // The first synopsis form starts with "Usage: " and each further one with an aligned "  or:
    // ", so two forms give two lines under one command name.
    for (int i = 0; i < help.synopsis.size(); ++i)
        text += (i == 0 ? QStringLiteral("Usage: ") : QStringLiteral("  or:  ")) + help.name + ' ' + help.synopsis[i] +
            '\n';
    text += help.summary + "\n\n";
    if (!help.description.isEmpty())
        text += help.description.trimmed() + "\n\n";
    text += QStringLiteral("Options:\n");
    for (const QString &line : help.options)
        text += line + '\n';
    text += QStringLiteral("  -h, --help     print this help and exit\n"
                           "      --version  print the version and exit\n");
    return text;
}

QString versionText(const ToolHelp &help)
{
    return help.name + ' ' + QStringLiteral(SUITE_VERSION) + '\n';
}

std::optional<int> answerHelpOrVersion(const QStringList &arguments, const ToolHelp &help)
{
    // Only a lone argument is answered; "--help FILE" or any second argument falls through to the
    // tool's own parsing.
    if (arguments.size() != 1)
        return std::nullopt;
    QString text;
    if (arguments[0] == QLatin1String("--help") || arguments[0] == QLatin1String("-h"))
        text = helpText(help);
    else if (arguments[0] == QLatin1String("--version"))
        text = versionText(help);
    else
        return std::nullopt;
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // The exit code reports whether standard output could be flushed: 0 when it could, 1 when the
    // flush fails.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace platform
