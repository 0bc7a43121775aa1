#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

namespace leafwise {

// A link of a note: what the user reads and what is opened.
struct LinkEntry {
    QString description;
    QString value;
    bool operator==(const LinkEntry &) const = default;
};

// What a link value opens, decided by its text alone, first match wins:
// a tab makes a mail item, a pilcrow a mail folder, ".EXE" (any case) with
// more text after it a program with parameters; anything else is a file,
// folder, web or mail address.
enum class LinkKind { MailItem, MailFolder, ProgramWithParameters, Other };

inline constexpr QChar kPilcrow = QChar(0xB6);

LinkKind linkKindOf(QStringView value);

// Position of the link's picture in the link picture list.
int linkIconOf(QStringView value);

// The "Links" field: per link 3 digits + description, 3 digits + value.
// A text longer than 999 characters cannot be counted: nullopt.
std::optional<QString> encodeLinkBlob(const QList<LinkEntry> &links, QString *error = nullptr);
QList<LinkEntry> decodeLinkBlob(QStringView text, QString *error = nullptr);

// What the shell is asked to open for a value that is no mail link: the
// file and the parameter text. With ".EXE" (any case) at 0-based position
// i, the file is the text through the character after ".EXE" and the
// parameters the rest. `isProgram`, when given, also recognises a program
// without that ending: the value's longest prefix ending before a blank
// for which it answers true is the program.
struct LaunchTarget {
    QString file;
    QString parameters;
};
LaunchTarget launchTargetOf(const QString &value, const std::function<bool(const QString &)> &isProgram = {});

// Splits a parameter text into a program's arguments as programs of the
// original platform do: blanks and tabs separate; double quotes group,
// "" inside quotes is one quote; 2n backslashes before a quote give n and
// the quote groups, 2n + 1 give n and a literal quote; other backslashes
// stay as they are.
QStringList splitParameters(QStringView parameters);

// The folder of an explorer command ("...EXPLORER.EXE /n,/e," + folder),
// which the folder option of the link dialog makes; nullopt for any other
// value.
std::optional<QString> explorerFolderOf(const QString &value);
QString explorerCommandFor(const QString &folder);

// The text the Run/Open bar launches for what the user typed: with an at
// sign and no "mailto:" (any case), "mailto:" in front; without an at sign
// but with a dot and none of ".EXE", "WWW" (any case) or a backslash,
// "www." in front.
QString runOpenLaunchText(const QString &typed);

// "RunOpenList": per entry 2 digits + text, at most 25 entries. Entries
// longer than 99 characters cannot be counted and are left out.
QString encodeRunOpenList(const QStringList &entries);
QStringList decodeRunOpenList(QStringView text);
inline constexpr int kRunOpenHistoryLimit = 25;

} // namespace leafwise
