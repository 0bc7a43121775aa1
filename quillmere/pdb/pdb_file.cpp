#include "quillmere/pdb/pdb_file.h"

#include "quillmere/pdb/pdb_reader.h"
#include "quillmere/pdb/pdb_writer.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quillmere::PdbFile {

Result load(const QString &path, Outline &outline)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, file.errorString(), file.errorString()};
    const QByteArray image = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {false, file.errorString(), file.errorString()};
    const PdbReader::Result read = PdbReader::read(image, outline);
    return {read.ok, read.message, read.detail};
}

Result save(const QString &path, Outline &outline)
{
    const QFileInfo target(path);
    // A file without its owner's write permission counts as read-only, for
    // every user, like the read-only attribute it stands in for.
    if (target.exists() && (!target.isWritable() || !(target.permissions() & QFileDevice::WriteOwner))) {
        const QString readOnly = QStringLiteral("Cannot overwrite the file as it is Read-Only.");
        return {false, readOnly, readOnly};
    }
    const PdbWriter::Result written = PdbWriter::write(outline);
    if (!written.ok)
        return {false, written.message, written.message};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(written.image) != written.image.size() || !file.commit())
        return {false, file.errorString(), file.errorString()};
    return {true, {}, {}};
}

} // namespace quillmere::PdbFile
