/*
 * Wraps the Enchant spelling library behind the SpellChecker interface. openSystemSpellChecker
 * builds an ordered list of candidate language tags and asks one broker for the first tag that has
 * an installed dictionary. It hands that broker and dictionary to an EnchantSpellChecker, which
 * owns both and frees them when destroyed. Words go to Enchant as UTF-8 bytes with an explicit
 * byte length. When no candidate works, the broker is freed and nullptr is returned.
 */
#include "leafwise/services/spell_checker.h"

#include <QByteArray>
#include <QLocale>

#include <enchant.h>

namespace leafwise {

namespace {

class EnchantSpellChecker : public SpellChecker {
public:
    EnchantSpellChecker(EnchantBroker *broker, EnchantDict *dict, const QString &tag) :
        m_broker(broker), m_dict(dict), m_language(tag)
    {
    }
    // The dictionary is released through the broker that made it, so it must be freed before the
    // broker.
    ~EnchantSpellChecker() override
    {
        enchant_broker_free_dict(m_broker, m_dict);
        enchant_broker_free(m_broker);
    }
    // A copy would free the same broker and dictionary a second time, so copying is forbidden.
    EnchantSpellChecker(const EnchantSpellChecker &) = delete;
    EnchantSpellChecker &operator=(const EnchantSpellChecker &) = delete;

    bool check(const QString &word) override
    {
        const QByteArray utf8 = word.toUtf8();
        // Enchant returns 0 only for a known word; a misspelling or an error both count as not
        // correct.
        return enchant_dict_check(m_dict, utf8.constData(), utf8.size()) == 0;
    }
    QStringList suggest(const QString &word) override
    {
        const QByteArray utf8 = word.toUtf8();
        size_t count = 0;
        // Enchant sets count to the number of suggestions; the list can be null when there are
        // none.
        char **list = enchant_dict_suggest(m_dict, utf8.constData(), utf8.size(), &count);
        QStringList out;
        for (size_t i = 0; i < count; ++i)
            out << QString::fromUtf8(list[i]);
        // The list was allocated by the dictionary and must be returned through it.
        if (list)
            enchant_dict_free_string_list(m_dict, list);
        return out;
    }
    void addToDictionary(const QString &word) override
    {
        const QByteArray utf8 = word.toUtf8();
        enchant_dict_add(m_dict, utf8.constData(), utf8.size());
    }
    QString language() const override { return m_language; }

private:
    EnchantBroker *m_broker;
    EnchantDict *m_dict;
    QString m_language;
};

// Callback for enchant_broker_list_dicts: it keeps only the first tag reported and ignores later
// calls once the text is set. The other three parameters are unused.
void firstTag(const char *const tag, const char *const, const char *const, const char *const, void *data)
{
    auto *out = static_cast<QString *>(data);
    if (out->isEmpty())
        *out = QString::fromUtf8(tag);
}

} // namespace

std::unique_ptr<SpellChecker> openSystemSpellChecker(const QString &language)
{
    EnchantBroker *broker = enchant_broker_init();
    if (!broker)
        return nullptr;
    QStringList tags;
    if (!language.isEmpty()) {
        tags << language;
    } else {
        // For a German system locale, for example, this tries "de_DE", then "de", then "en_US".
        const QString locale = QLocale::system().name();
        tags << locale << locale.section(QLatin1Char('_'), 0, 0) << QStringLiteral("en_US");
        QString any;
        enchant_broker_list_dicts(broker, firstTag, &any);
        if (!any.isEmpty())
            tags << any;
    }
    for (const QString &tag : tags) {
        const QByteArray name = tag.toUtf8();
        // Empty tags and the "C" locale name are skipped, and the existence check comes before the
        // request.
        if (tag.isEmpty() || tag == QLatin1String("C") || !enchant_broker_dict_exists(broker, name.constData()))
            continue;
        // On success the broker's ownership passes to the checker, so it must not be freed here.
        if (EnchantDict *dict = enchant_broker_request_dict(broker, name.constData()))
            return std::make_unique<EnchantSpellChecker>(broker, dict, tag);
    }
    enchant_broker_free(broker);
    return nullptr;
}

} // namespace leafwise
