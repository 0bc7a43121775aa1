#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace leafwise {

// What spell checking needs of a dictionary: check a word, suggest
// replacements, and learn a word for good (the user's own word list).
class SpellChecker {
public:
    virtual ~SpellChecker() = default;
    virtual bool check(const QString &word) = 0;
    virtual QStringList suggest(const QString &word) = 0;
    virtual void addToDictionary(const QString &word) = 0;
    virtual QString language() const = 0;
};

// The system's spell checking library with its installed dictionaries.
// `language` empty: the user's locale, then "en_US", then any installed
// dictionary. nullptr when no dictionary can be had.
std::unique_ptr<SpellChecker> openSystemSpellChecker(const QString &language = QString());

} // namespace leafwise
