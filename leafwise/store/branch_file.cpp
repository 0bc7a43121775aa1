/*
 * Turns the entries of a cut or copied branch into a flat byte stream and reads them back. The two
 * textsOf overloads list an entry's fourteen texts in the single order that both the encoder and
 * the decoder walk, and kTextNames names them by the same index for messages. Encoding fails as a
 * whole on any oversize text. Decoding keeps every entry read before the first malformed one and
 * reports where it stopped. The file functions wrap these with a DurableFile write and a plain
 * QFile read.
 */
#include "leafwise/store/branch_file.h"

#include "platform/core/durable_file.h"

#include <QFile>
#include <QLocale>
#include <QtEndian>

#include <array>

namespace leafwise {

namespace {

constexpr int kTextCount = 14;

// The const and mutable overloads, and kTextNames, must keep the same fields in the same order.
// Otherwise fields would shift on reading or messages would name the wrong field.
std::array<const QString *, kTextCount> textsOf(const BranchEntry &e)
{
    const NoteRecord &r = e.record;
    return {&e.parentKey, &e.recordKey,  &r.title,     &r.body,      &r.kindTag,   &r.links,     &r.indexValue,
            &r.dueDate,   &r.modifiedOn, &r.createdOn, &r.reserved1, &r.reserved2, &r.reserved3, &e.state};
}

std::array<QString *, kTextCount> textsOf(BranchEntry &e)
{
    NoteRecord &r = e.record;
    return {&e.parentKey, &e.recordKey,  &r.title,     &r.body,      &r.kindTag,   &r.links,     &r.indexValue,
            &r.dueDate,   &r.modifiedOn, &r.createdOn, &r.reserved1, &r.reserved2, &r.reserved3, &e.state};
}

const char *const kTextNames[kTextCount] = {"parent key", "record key", "Title",     "Body",       "KindTag",
                                            "Links",      "IndexValue", "DueDate",   "ModifiedOn", "CreatedOn",
                                            "Reserved1",  "Reserved2",  "Reserved3", "state"};

void appendInt16(QByteArray &out, qint16 value)
{
    char bytes[2];
    // Always little-endian, whatever the host's byte order.
    qToLittleEndian<qint16>(value, bytes);
    out.append(bytes, 2);
}

} // namespace

std::optional<QByteArray> encodeBranch(const QList<BranchEntry> &entries, QString *error)
{
    QByteArray out;
    for (const BranchEntry &e : entries) {
        const auto texts = textsOf(e);
        for (int i = 0; i < kTextCount; ++i) {
            const QByteArray bytes = texts[size_t(i)]->toUtf8();
            // The limit applies to UTF-8 bytes, not characters. A 20,000-character body of
            // two-byte characters is 40,000 bytes and is refused.
            if (bytes.size() > kBranchTextLimit) {
                if (error)
                    *error = QStringLiteral("The note '%1' cannot be cut, copied or moved: its %2 holds %3 characters, "
                                            "more than the 32,767 a branch can carry.")
                                 .arg(e.record.title, QLatin1String(kTextNames[i]))
                                 .arg(QLocale().toString(bytes.size()));
                return std::nullopt;
            }
            // The cast cannot lose digits because of the check above.
            appendInt16(out, qint16(bytes.size()));
            out += bytes;
        }
        appendInt16(out, e.image);
        // The sorted flag is written as -1 for sorted and 0 for not sorted.
        appendInt16(out, e.sorted ? qint16(-1) : qint16(0));
    }
    return out;
}

BranchReadResult decodeBranch(const QByteArray &bytes)
{
    BranchReadResult result;
    qsizetype pos = 0;
    const qsizetype size = bytes.size();
    // Returns false without moving pos when fewer than two bytes remain.
    auto readInt16 = [&](qint16 &out) {
        if (pos + 2 > size)
            return false;
        out = qFromLittleEndian<qint16>(bytes.constData() + pos);
        pos += 2;
        return true;
    };
    // There is no header or entry count, so entries are read until the bytes run out. An empty
    // array gives no entries and no error.
    while (pos < size) {
        BranchEntry e;
        auto texts = textsOf(e);
        const qsizetype entryStart = pos;
        for (int i = 0; i < kTextCount; ++i) {
            qint16 length = 0;
            // When the length itself could not be read it stays 0, so the message says "cut off".
            if (!readInt16(length) || length < 0 || pos + length > size) {
                // The entry number counts from 1, and the byte given is where that entry began.
                result.error = QStringLiteral("entry %1 (byte %2): the %3 is %4")
                                   .arg(result.entries.size() + 1)
                                   .arg(entryStart)
                                   .arg(QLatin1String(kTextNames[i]))
                                   .arg(length < 0 ? QStringLiteral("of negative length") : QStringLiteral("cut off"));
                return result;
            }
            *texts[size_t(i)] = QString::fromUtf8(bytes.constData() + pos, length);
            pos += length;
        }
        qint16 image = 0;
        qint16 sorted = 0;
        if (!readInt16(image) || !readInt16(sorted)) {
            result.error = QStringLiteral("entry %1 (byte %2): the picture index or sorted flag is cut off")
                               .arg(result.entries.size() + 1)
                               .arg(entryStart);
            return result;
        }
        e.image = image;
        // Any nonzero value counts as sorted.
        e.sorted = sorted != 0;
        result.entries.append(e);
    }
    return result;
}

bool writeBranchFile(const QString &path, const QList<BranchEntry> &entries, QString *error)
{
    const auto bytes = encodeBranch(entries, error);
    if (!bytes)
        return false;
    // When encoding fails, error was already set by encodeBranch. Here it takes DurableFile's
    // message instead.
    const platform::DurableFile::Result written = platform::DurableFile().write(path, *bytes);
    if (!written.ok && error)
        *error = written.error;
    return written.ok;
}

BranchReadResult readBranchFile(const QString &path)
{
    QFile file(path);
    // An unopenable file gives no entries and the file's error text.
    if (!file.open(QIODevice::ReadOnly)) {
        BranchReadResult result;
        result.error = file.errorString();
        return result;
    }
    return decodeBranch(file.readAll());
}

} // namespace leafwise
