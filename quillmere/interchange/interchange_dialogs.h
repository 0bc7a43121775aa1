#pragma once

#include "quillmere/interchange/custom_export.h"
#include "quillmere/interchange/export_writer.h"
#include "quillmere/interchange/text_import.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quillmere {

// "Import From Text File": the indentation character and whether leading
// outline numbers are removed.
class CImportTextDlg : public QDialog {
    Q_OBJECT

public:
    explicit CImportTextDlg(QWidget *parent = nullptr);
    TextImport::Options options() const;

private:
    QComboBox *m_indentation;
    QLineEdit *m_other;
    QCheckBox *m_numbering;
};

// The "Include" box of the text and HTML exports: priority, completion,
// notes, numbering and due date, all checked at first.
struct ExportElementChecks {
    QGroupBox *build(QWidget *dialog);
    void apply(ExportOptions &options) const;

    QCheckBox *priority = nullptr, *completion = nullptr, *notes = nullptr, *numbering = nullptr, *dueDate = nullptr;
};

// "Export As Text": the five elements, the indentation and the simplified
// numbering switch.
class CExportTextDlg : public QDialog {
    Q_OBJECT

public:
    explicit CExportTextDlg(QWidget *parent = nullptr);
    ExportOptions options() const;

private:
    ExportElementChecks m_elements;
    QCheckBox *m_simplified;
    QComboBox *m_indentation;
    QLineEdit *m_other;
};

// "Export As HTML": the five elements.
class CExportHTMLDlg : public QDialog {
    Q_OBJECT

public:
    explicit CExportHTMLDlg(QWidget *parent = nullptr);
    ExportOptions options() const;

private:
    ExportElementChecks m_elements;
};

// "Export Custom Format": the column chooser, separator, delimiter and
// field-names line. OK is enabled only while some field is chosen.
class CExportCustomDlg : public QDialog {
    Q_OBJECT

public:
    explicit CExportCustomDlg(const CustomExport::Format &format, QWidget *parent = nullptr);
    // The chosen fields (at most 25) and settings.
    CustomExport::Format format() const;

private:
    void addSelected();
    void removeSelected();
    void updateButtons();

    QListWidget *m_available, *m_exported;
    QPushButton *m_add, *m_remove, *m_ok;
    QComboBox *m_separator, *m_delimiter;
    QCheckBox *m_fieldNames;
};

} // namespace quillmere
