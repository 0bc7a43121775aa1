/*
 * Makes unique names and random keys. newTempName creates an empty file in the temporary folder
 * with an exclusive open, retrying on a name clash. Section keys and branch scratch-file paths are
 * both built from the name it returns. Record keys and link keys are random decimal numbers drawn
 * at two different bases.
 */
#include "leafwise/store/key_generator.h"

#include "platform/core/special_folders.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cmath>

namespace leafwise {

namespace {

QString randomKey(double base)
{
    // A single-precision draw in [0, 1), as the keys were always made.
    float r = float(QRandomGenerator::global()->generateDouble());
    // Rounding a double just under 1 to float can give exactly 1.0f. Holding it below 1 keeps the
    // result for base 11111111 under 111111110.
    if (r >= 1.0f)
        r = std::nextafter(1.0f, 0.0f);
    return QString::number(std::lround(99999999.0 * double(r) + base));
}

} // namespace

QString newTempName(const QString &prefix, QString *error)
{
    const QString folder = platform::SpecialFolders::temp();
    const QString start = prefix.left(3);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const quint32 unique = QRandomGenerator::global()->generate();
        // For prefix "LFW~" this gives "LFW", an uppercase hexadecimal number and ".tmp".
        const QString path = folder + start + QString::number(unique, 16).toUpper() + QStringLiteral(".tmp");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file.close();
            return path;
        }
        // A retry happens only when the open failed because the file already exists; any other
        // failure ends the search at once with its message.
        if (file.error() != QFileDevice::OpenError || !QFileInfo::exists(path)) {
            if (error)
                *error = file.errorString();
            return {};
        }
    }
    if (error)
        *error = QStringLiteral("no unique temporary file name in %1").arg(folder);
    return {};
}

QString newSectionKey(QString *error)
{
    const QString path = newTempName(QStringLiteral("LFW~"), error);
    if (path.isEmpty())
        return {};
    const QString name = QFileInfo(path).fileName();
    // Drops the four characters of ".tmp".
    return name.left(name.size() - 4);
}

QString newkey()
{
    return randomKey(11111111.0);
}

QString newlinkkey()
{
    return QStringLiteral("K") + randomKey(22222222.0);
}

QString branchFileName(QString *error)
{
    const QString temp = newTempName(QStringLiteral("ii"), error);
    if (temp.isEmpty())
        return {};
    // Keeps the dot and replaces "tmp", so "iiA3F.tmp" becomes "iiA3F.Itv"; the ".tmp" file itself
    // remains.
    const QString path = temp.left(temp.size() - 3) + QStringLiteral("Itv");
    // Any existing file of that name is deleted so the path starts free.
    QFile::remove(path);
    return path;
}

} // namespace leafwise
