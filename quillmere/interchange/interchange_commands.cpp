/*
 * Creates the QActions for import, the three exports and printing, places them in the File menu,
 * and runs each command on the view that the activeView callback returns at that moment. An export
 * ends any title edit, shows its options dialog, then asks for a file through chooseFile. It then
 * passes the outline to the matching builder and the resulting bytes to writeExport. Printing
 * instead passes the view to OutlinePrinter. One lazily created QPrinter is shared by print,
 * preview and page setup, so choices made in one carry over to the others.
 */
#include "quillmere/interchange/interchange_commands.h"

#include "quillmere/app/app_settings.h"
#include "quillmere/app/quillmere_document.h"
#include "quillmere/interchange/custom_export_settings.h"
#include "quillmere/interchange/html_export.h"
#include "quillmere/interchange/interchange_dialogs.h"
#include "quillmere/interchange/outline_printer.h"
#include "quillmere/interchange/text_export.h"
#include "quillmere/interchange/text_import.h"
#include "quillmere/view/quillmere_view.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace quillmere {

namespace {
const QString kTextFilter = QStringLiteral("Text Files (*.txt)");
const QString kHtmlFilter = QStringLiteral("HTML Files (*.htm *.html)");
QString caption()
{
    return QStringLiteral("Quillmere Professional");
}
} // namespace

InterchangeCommands::InterchangeCommands(QWidget *window, AppSettings &settings,
                                         std::function<CQuillmereView *()> activeView,
                                         std::function<QString()> backupDir) :
    QObject(window),
    m_window(window), m_settings(settings), m_activeView(std::move(activeView)), m_backupDir(std::move(backupDir))
{
    // Each action's triggered signal goes straight to its command; makeAction also records the
    // action in m_actions for action() and updateCommands.
    connect(
        makeAction("mnuImport", QStringLiteral("&Import..."), QStringLiteral("Add the lines of a text file as items")),
        &QAction::triggered, this, &InterchangeCommands::importText);
    connect(
        makeAction("mnuExportText", QStringLiteral("&Text..."), QStringLiteral("Write the outline as indented text")),
        &QAction::triggered, this, &InterchangeCommands::exportText);
    connect(makeAction("mnuExportHTML", QStringLiteral("&HTML..."), QStringLiteral("Write the outline as a web page")),
            &QAction::triggered, this, &InterchangeCommands::exportHtml);
    connect(makeAction("mnuExportCustom", QStringLiteral("&Custom..."),
                       QStringLiteral("Write the outline as a table with chosen columns")),
            &QAction::triggered, this, &InterchangeCommands::exportCustom);
    // The "\tCtrl+P" in the text only shows the key in the menu; setShortcut is what binds it.
    QAction *a = makeAction("mnuPrint", QStringLiteral("&Print...\tCtrl+P"), QStringLiteral("Print the outline"));
    a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    a->setIcon(QIcon::fromTheme(QStringLiteral("document-print")));
    connect(a, &QAction::triggered, this, &InterchangeCommands::print);
    connect(makeAction("mnuPrintPreview", QStringLiteral("Print Pre&view"), QStringLiteral("Show the printed pages")),
            &QAction::triggered, this, &InterchangeCommands::printPreview);
    connect(makeAction("mnuPageSetup", QStringLiteral("Page Set&up..."),
                       QStringLiteral("Choose the paper, orientation and margins")),
            &QAction::triggered, this, &InterchangeCommands::pageSetup);
}

InterchangeCommands::~InterchangeCommands() = default;

QAction *InterchangeCommands::makeAction(const char *name, const QString &text, const QString &tip)
{
    // Parented to this object, so the actions are deleted with it.
    auto *a = new QAction(text, this);
    a->setObjectName(QLatin1String(name));
    a->setStatusTip(tip);
    m_actions << a;
    return a;
}

QAction *InterchangeCommands::action(const QString &name) const
{
    // A linear search by object name; an unknown name gives null.
    for (QAction *a : m_actions) {
        if (a->objectName() == name)
            return a;
    }
    return nullptr;
}

void InterchangeCommands::addToFileMenu(QMenu *file, QAction *before)
{
    // Everything is inserted before `before`, in call order, so the block reads separator, Import,
    // Export As, separator, Print, Print Preview, Page Setup, then `before`.
    file->insertSeparator(before);
    file->insertAction(before, action(QStringLiteral("mnuImport")));
    // The File menu owns the submenu; m_exportMenu keeps a pointer so updateCommands can enable or
    // disable it.
    m_exportMenu = new QMenu(QStringLiteral("&Export As"), file);
    m_exportMenu->setObjectName(QStringLiteral("menuExportAs"));
    m_exportMenu->addAction(action(QStringLiteral("mnuExportText")));
    m_exportMenu->addAction(action(QStringLiteral("mnuExportHTML")));
    m_exportMenu->addAction(action(QStringLiteral("mnuExportCustom")));
    file->insertMenu(before, m_exportMenu);
    file->insertSeparator(before);
    file->insertAction(before, action(QStringLiteral("mnuPrint")));
    file->insertAction(before, action(QStringLiteral("mnuPrintPreview")));
    file->insertAction(before, action(QStringLiteral("mnuPageSetup")));
}

void InterchangeCommands::updateCommands()
{
    // m_activeView is called once here, so every command follows the same answer.
    const bool view = m_activeView() != nullptr;
    for (QAction *a : m_actions) {
        // Page setup works on the printer alone, so it stays enabled with no view open.
        if (a->objectName() != QLatin1String("mnuPageSetup"))
            a->setEnabled(view);
    }
    if (m_exportMenu)
        m_exportMenu->setEnabled(view);
}

QPrinter &InterchangeCommands::printer()
{
    // Created on first use rather than at construction, then kept, so paper, margins and page
    // choices last for the session.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

QString InterchangeCommands::chooseFile(bool save, const QString &suffix, const QString &filter,
                                        const QString &dialogCaption)
{
    QFileDialog dialog(m_window, dialogCaption);
    dialog.setObjectName(save ? QStringLiteral("dlgExportFile") : QStringLiteral("dlgImportFile"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(suffix);
    dialog.setNameFilters({filter, QStringLiteral("All Files (*)")});
    const QString last = m_settings.lastOpenedDir();
    // With no remembered folder, the dialog opens in the process's current directory.
    dialog.setDirectory(last.isEmpty() ? QDir::currentPath() : last);
    // Cancel or an empty selection gives an empty path, which every caller treats as nothing to
    // do.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString path = dialog.selectedFiles().first();
    // The chosen file's folder is passed on as the last folder, along with the backup folder.
    m_settings.rememberOpenedDir(QFileInfo(path).absolutePath(), m_backupDir());
    return path;
}

void InterchangeCommands::importText()
{
    CQuillmereView *view = m_activeView();
    if (!view)
        return;
    // Called before any dialog, so no title edit stays open while the command runs.
    view->endTitleEdit();
    CImportTextDlg options(m_window);
    // The options are asked before the file; cancelling either leaves the outline alone and
    // records no undo step.
    if (options.exec() != QDialog::Accepted)
        return;
    const QString path = chooseFile(false, QStringLiteral("txt"), kTextFilter, QStringLiteral("Import"));
    if (path.isEmpty())
        return;
    CQuillmereDoc *doc = view->document();
    // The undo step is recorded before importing, whether or not any line ends up added.
    doc->recordStep(QStringLiteral("Import"));
    const TextImport::Result r = TextImport::importFile(doc->outline(), path, options.options());
    // Marking the document and rebuilding the view depend only on the added count, not on the
    // status.
    if (r.itemsAdded > 0) {
        doc->setModified(true);
        view->rebuild();
    }
    // Emitted after every import attempt that reached a file, whatever its result.
    emit outlineChanged();
    const QString name = QDir::toNativeSeparators(path);
    switch (r.status) {
    case TextImport::Result::Status::CannotRead:
        QMessageBox::warning(m_window, caption(), QStringLiteral("%1 cannot be read.\n%2").arg(name, r.error));
        return;
    case TextImport::Result::Status::NotText:
        QMessageBox::warning(m_window, caption(),
                             QStringLiteral("%1 is not a text file; nothing was imported.").arg(name));
        return;
    case TextImport::Result::Status::TooLarge:
        QMessageBox::warning(m_window, caption(),
                             QStringLiteral("%1 is larger than %2 MB; nothing was imported.")
                                 .arg(name)
                                 .arg(TextImport::MaxFileBytes / (1024 * 1024)));
        return;
    case TextImport::Result::Status::Ok:
        break;
    }
    // Both notes can apply to one import; they share one information box, one per line.
    QStringList notes;
    if (r.linesCut > 0)
        notes << QStringLiteral("%1 lines were longer than %2 characters and were cut.")
                     .arg(r.linesCut)
                     .arg(TextImport::MaxTitleBytes);
    if (r.linesDropped > 0)
        notes << QStringLiteral("The outline holds the most items a tree file can store; %1 lines were not "
                                "imported.")
                     .arg(r.linesDropped);
    if (!notes.isEmpty())
        QMessageBox::information(m_window, caption(), notes.join(QLatin1Char('\n')));
}

void InterchangeCommands::writeExport(const QString &path, const QByteArray &bytes)
{
    // Only a failure is reported; a successful export shows nothing.
    const ExportWriter::Result r = ExportWriter::write(path, bytes);
    if (!r.ok)
        QMessageBox::warning(m_window, caption(),
                             QStringLiteral("%1 cannot be written.\n%2").arg(QDir::toNativeSeparators(path), r.error));
}

void InterchangeCommands::exportText()
{
    CQuillmereView *view = m_activeView();
    if (!view)
        return;
    view->endTitleEdit();
    CExportTextDlg options(m_window);
    if (options.exec() != QDialog::Accepted)
        return;
    const QString path = chooseFile(true, QStringLiteral("txt"), kTextFilter, QStringLiteral("Export As Text"));
    if (!path.isEmpty())
        writeExport(path, TextExport::build(view->document()->outline(), options.options()));
}

void InterchangeCommands::exportHtml()
{
    CQuillmereView *view = m_activeView();
    if (!view)
        return;
    view->endTitleEdit();
    CExportHTMLDlg options(m_window);
    if (options.exec() != QDialog::Accepted)
        return;
    const QString path = chooseFile(true, QStringLiteral("htm"), kHtmlFilter, QStringLiteral("Export As HTML"));
    if (!path.isEmpty())
        writeExport(path, HtmlExport::build(view->document()->outline(), options.options()));
}

void InterchangeCommands::exportCustom()
{
    CQuillmereView *view = m_activeView();
    if (!view)
        return;
    view->endTitleEdit();
    // The stored choices seed the dialog and are saved as soon as it is accepted, before and
    // whatever the outcome of the file dialog.
    const CustomExportSettings stored(m_settings.store());
    CExportCustomDlg options(stored.load(), m_window);
    if (options.exec() != QDialog::Accepted)
        return;
    const CustomExport::Format format = options.format();
    stored.save(format);
    // With no fields there is no table to write, so no file is asked for.
    if (format.fields.isEmpty())
        return;
    const QString path = chooseFile(true, QStringLiteral("txt"), kTextFilter, QStringLiteral("Export Custom Format"));
    if (!path.isEmpty())
        writeExport(path, CustomExport::build(view->document()->outline(), format));
}

void InterchangeCommands::print()
{
    CQuillmereView *view = m_activeView();
    if (!view)
        return;
    view->endTitleEdit();
    // The dialog edits the shared printer, so choices made here stay for the next print or
    // preview.
    QPrintDialog dialog(&printer(), m_window);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The document title names the print job.
    printer().setDocName(view->document()->title());
    OutlinePrinter(*view).print(&printer());
}

void InterchangeCommands::printPreview()
{
    CQuillmereView *view = m_activeView();
    if (!view)
        return;
    view->endTitleEdit();
    // Set before the preview, so printing from inside the preview also carries the title.
    printer().setDocName(view->document()->title());
    QPrintPreviewDialog preview(&printer(), m_window);
    preview.setObjectName(QStringLiteral("dlgPrintPreview"));
    preview.setWindowTitle(QStringLiteral("Print Preview - %1").arg(view->document()->title()));
    // The lambda holds this local by reference; that holds because exec blocks until the preview
    // closes, and the connection ends with the local dialog.
    const OutlinePrinter pages(*view);
    // The preview calls this whenever it needs its pages drawn again, such as after a change of
    // orientation in it.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&pages](QPrinter *p) { pages.print(p); });
    preview.resize(900, 700);
    preview.exec();
}

void InterchangeCommands::pageSetup()
{
    // On accept, the paper and margins are stored in the shared printer for later prints and
    // previews.
    QPageSetupDialog dialog(&printer(), m_window);
    dialog.setObjectName(QStringLiteral("dlgPageSetup"));
    dialog.exec();
}

} // namespace quillmere
