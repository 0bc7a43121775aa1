#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPrinter;
class QWidget;

namespace quillmere {

class AppSettings;
class CQuillmereView;

// The File menu's interchange commands on the active outline view: "Import...",
// the "Export As" submenu ("Text...", "HTML...", "Custom..."), "Print...",
// "Print Preview" and "Page Setup...". Each command asks its options, then
// the file, and reports a failure in a message box; imports are one undo
// step "Import". One printer setup is kept for the whole session.
class InterchangeCommands : public QObject {
    Q_OBJECT

public:
    // `activeView` gives the view the commands work on (null: none);
    // `backupDir` the handheld backup folder, which is never remembered as
    // the last folder.
    InterchangeCommands(QWidget *window, AppSettings &settings, std::function<CQuillmereView *()> activeView,
                        std::function<QString()> backupDir);
    ~InterchangeCommands() override;

    // The actions, named mnuImport, mnuExportText, mnuExportHTML,
    // mnuExportCustom, mnuPrint, mnuPrintPreview and mnuPageSetup.
    QList<QAction *> actions() const { return m_actions; }
    QAction *action(const QString &name) const;
    // Import, the "Export As" submenu, then the three print commands.
    void addToFileMenu(QMenu *file, QAction *before);
    void updateCommands();

    QPrinter &printer();

    void importText();
    void exportText();
    void exportHtml();
    void exportCustom();
    void print();
    void printPreview();
    void pageSetup();

signals:
    // An import changed the outline; menu states may differ.
    void outlineChanged();

private:
    QAction *makeAction(const char *name, const QString &text, const QString &tip);
    QString chooseFile(bool save, const QString &suffix, const QString &filter, const QString &caption);
    void writeExport(const QString &path, const QByteArray &bytes);

    QWidget *m_window;
    AppSettings &m_settings;
    std::function<CQuillmereView *()> m_activeView;
    std::function<QString()> m_backupDir;
    QList<QAction *> m_actions;
    QMenu *m_exportMenu = nullptr;
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace quillmere
