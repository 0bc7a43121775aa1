#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace leafwise::testing {

// A tiny dictionary (xx_XX) made visible to the spelling library through its
// configuration folder, so the tests never depend on installed languages.
struct TestDictionary {
    QTemporaryDir config;
    TestDictionary()
    {
        const QString source = QStringLiteral(LEAFWISE_TEST_DICTIONARY);
        QDir().mkpath(config.filePath(QStringLiteral("hunspell")));
        for (const char *file : {"xx_XX.dic", "xx_XX.aff"})
            QFile::copy(source + QLatin1Char('/') + QLatin1String(file),
                        config.filePath(QStringLiteral("hunspell/") + QLatin1String(file)));
        qputenv("ENCHANT_CONFIG_DIR", config.path().toUtf8());
    }
    ~TestDictionary() { qunsetenv("ENCHANT_CONFIG_DIR"); }
    TestDictionary(const TestDictionary &) = delete;
    TestDictionary &operator=(const TestDictionary &) = delete;
};

} // namespace leafwise::testing
