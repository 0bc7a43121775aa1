/*
 * Runs the command line every format tool shares: run() records the tool's name, lets the platform
 * answer help and version, then dispatches `dump FILE` or `build JSON FILE` to the tool's own
 * functions. Anything else gets the answer chosen by Usage. fail() prefixes faults with the name
 * run() recorded.
 */
#include "tools/common/format_tool.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace formattool {

namespace {

// The name faults are prefixed with; set once by run() before any command.
QString &toolName()
{
    // Empty until run() sets it.
    static QString name;
    return name;
}

int answerUsage(Usage usage)
{
    const QByteArray name = toolName().toLocal8Bit();
    if (usage == Usage::Synopsis) {
        std::fprintf(stderr, "usage: %s dump FILE\n       %s build JSON FILE\n", name.constData(), name.constData());
        // The synopsis form exits with 2, unlike every fault line, which exits with 1.
        return 2;
    }
    return fail(QStringLiteral("usage: %1 dump FILE | %1 build JSON FILE").arg(toolName()));
}

} // namespace

platform::ToolHelp help(const QString &name, const QString &summary, const QString &description)
{
    return {name, summary, {QStringLiteral("dump FILE"), QStringLiteral("build JSON FILE")}, description, {}};
}

int run(int argc, char **argv, const platform::ToolHelp &help, const Commands &commands, Usage usage)
{
    QCoreApplication app(argc, argv);
    toolName() = help.name;
    // Drops the program's own path.
    const QStringList args = app.arguments().mid(1);
    if (const auto answered = platform::answerHelpOrVersion(args, help))
        return *answered;
    // Argument counts must match exactly; an extra argument falls through to the usage answer.
    if (args.size() == 2 && args[0] == QLatin1String("dump"))
        return commands.dump(args[1]);
    if (args.size() == 3 && args[0] == QLatin1String("build"))
        return commands.build(args[1], args[2]);
    return answerUsage(usage);
}

int fail(const QString &message)
{
    // A fault is always one line, whatever the message it passes on holds.
    const QString line = toolName() + QStringLiteral(": ") + QString(message).replace('\n', ' ');
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    return 1;
}

int printOutput(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    // A failed flush turns a successful print into status 1.
    return std::fflush(stdout) == 0 ? 0 : fail(QStringLiteral("cannot write the output"));
}

} // namespace formattool
