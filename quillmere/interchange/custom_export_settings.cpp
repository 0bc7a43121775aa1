/*
 * Reads and writes the custom export's Format in the platform registry store. The separator, the
 * delimiter and the field-names switch are named values under kKey. The field list is stored as
 * values named by their index under the kListKey subkey. load takes its defaults from a fresh
 * Format wherever a key or value is absent, and save rebuilds the list subkey every time.
 */
#include "quillmere/interchange/custom_export_settings.h"

namespace quillmere {

const char CustomExportSettings::kKey[] = "Software\\Vellandt\\Quillmere\\ExportCustom";
const char CustomExportSettings::kListKey[] = "Software\\Vellandt\\Quillmere\\ExportCustom\\ExportList";

CustomExport::Format CustomExportSettings::load() const
{
    CustomExport::Format f;
    const platform::RegistryKey key = m_store.openKey(QLatin1String(kKey));
    if (!key.isValid())
        return f;
    f.separator = key.readString(QStringLiteral("FieldSeparator")).value_or(f.separator);
    f.delimiter = key.readString(QStringLiteral("TextDelimiter")).value_or(f.delimiter);
    // An absent value reads as 1, so field names are written by default; any nonzero stored number
    // means on.
    f.writeFieldNames = key.readInt(QStringLiteral("WriteFieldNames")).value_or(1) != 0;
    const platform::RegistryKey list = m_store.openKey(QLatin1String(kListKey));
    // Reading stops at the first missing index, so values "0", "1" and "3" give two fields; the
    // list never exceeds MaxFields.
    for (int i = 0; list.isValid() && i < CustomExport::MaxFields; ++i) {
        const std::optional<QString> name = list.readString(QString::number(i));
        if (!name)
            break;
        f.fields << *name;
    }
    return f;
}

void CustomExportSettings::save(const CustomExport::Format &format) const
{
    platform::RegistryKey key = m_store.createKey(QLatin1String(kKey));
    if (!key.isValid())
        return;
    key.writeString(QStringLiteral("FieldSeparator"), format.separator);
    key.writeString(QStringLiteral("TextDelimiter"), format.delimiter);
    key.writeInt(QStringLiteral("WriteFieldNames"), format.writeFieldNames ? 1 : 0);
    // Deleting first drops indices above the new count; a list of 5 saved after one of 3 would
    // otherwise leave "3" and "4" behind.
    m_store.deleteKey(QLatin1String(kListKey));
    platform::RegistryKey list = m_store.createKey(QLatin1String(kListKey));
    const QStringList fields = format.fields.mid(0, CustomExport::MaxFields);
    for (int i = 0; list.isValid() && i < fields.size(); ++i)
        list.writeString(QString::number(i), fields[i]);
}

} // namespace quillmere
