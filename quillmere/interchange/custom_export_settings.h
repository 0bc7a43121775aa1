#pragma once

#include "quillmere/interchange/custom_export.h"

#include "platform/core/registry_store.h"

namespace quillmere {

// The custom export's remembered choices under
// "Software\Vellandt\Quillmere\ExportCustom": separator, delimiter, the
// field-names switch and the "ExportList" subkey of field names "0", "1", ...
class CustomExportSettings {
public:
    explicit CustomExportSettings(platform::RegistryStore store) : m_store(std::move(store)) { }

    static const char kKey[];
    static const char kListKey[];

    // Missing values read as "Tab", "None", names on, no fields.
    CustomExport::Format load() const;
    // Stores the first 25 fields; the list key is made anew.
    void save(const CustomExport::Format &format) const;

private:
    platform::RegistryStore m_store;
};

} // namespace quillmere
