#pragma once

#include "leafwise/services/spell_checker.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QPrinter;
class QTextDocument;

namespace leafwise {

class frmMain;
class LeafwiseSettings;
struct TreeNode;

// Printing and spell checking of the main window's notes: the File menu's
// "&Print Selected Note", "Print Pre&view", "Printer Set&up" and
// "Spell C&heck" with their questions, and the matching tool buttons.
class NoteServices : public QObject {
    Q_OBJECT

public:
    using SpellCheckerFactory = std::function<std::unique_ptr<SpellChecker>()>;
    // Hears of each document before it is printed (tests send each to a
    // file of its own).
    using DocumentHook = std::function<void(QPrinter &printer, const QString &title)>;

    NoteServices(frmMain &window, LeafwiseSettings &settings);
    ~NoteServices() override;

    void printSelectedNote();
    void printPreview();
    void printerSetup();
    void spellCheck();

    QPrinter &printer() { return *m_printer; }
    void setSpellCheckerFactory(SpellCheckerFactory factory) { m_spellFactory = std::move(factory); }
    void setDocumentHook(DocumentHook hook) { m_documentHook = std::move(hook); }

    static inline const QString kNoSpellChecker = QStringLiteral("We were unable to start the spell checker.") +
        QStringLiteral("  Spell checking could not be performed");

private:
    void addCommands();
    bool ask(const QString &text);
    void inform(const QString &text);
    void printDocument(const QString &title, const QTextDocument &body);

    frmMain &m_window;
    LeafwiseSettings &m_settings;
    std::unique_ptr<QPrinter> m_printer;
    SpellCheckerFactory m_spellFactory;
    DocumentHook m_documentHook;
};

} // namespace leafwise
