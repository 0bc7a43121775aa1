#pragma once

#include "quillmere/app/app_settings.h"
#include "quillmere/handheld/handheld_session.h"

#include <QMainWindow>
#include <QMdiSubWindow>

#include <memory>

class QMdiArea;
class QAction;
class QMenu;

namespace quillmere {

class CQuillmereDoc;
class CQuillmereView;
class HandheldUi;
class InterchangeCommands;

// One open outline's child window: the view over its document. Closing it
// asks to save a modified outline.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT

public:
    CChildFrame(CQuillmereDoc *doc, QWidget *parent = nullptr);

    CQuillmereDoc *document() const { return m_doc; }
    CQuillmereView *view() const { return m_view; }

signals:
    // Asks the main window to save before closing; it answers through
    // setCloseAllowed.
    void closeRequested(CChildFrame *frame, bool *allowed);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void updateCaption();

    CQuillmereDoc *m_doc;
    CQuillmereView *m_view;
};

// The main window: the child windows of the open outlines, the menus, the
// tool bar and status bar, and the document commands.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(AppSettings settings = AppSettings(), QWidget *parent = nullptr);
    ~CMainFrame() override;

    static QString appTitle() { return QStringLiteral("Quillmere Professional"); }

    // Applies the stored placement and shows the window.
    void showAsStored();
    // Opens a file as an outline; reports a failure and returns false.
    bool openFile(const QString &path, bool reportFailure = true);
    CChildFrame *newDocument();
    CChildFrame *activeFrame() const;
    CQuillmereView *activeView() const;
    QList<CChildFrame *> frames() const;
    QMdiArea *mdiArea() const { return m_mdi; }
    AppSettings &settings() { return m_settings; }
    HandheldSession &handheld() { return *m_handheld; }
    // Replaces the dialogs of the handheld logic (tests answer themselves).
    void setHandheldUi(HandheldUi *ui) { m_ui = ui; }
    HandheldUi &handheldUi() { return *m_ui; }
    // The first state update after start-up: the handheld user detection
    // together with the association check.
    void firstIdleChecks();
    // The session ends without questions: modified outlines are kept as
    // recovery copies, offered at the next start.
    void writeRecoveryCopies();
    void offerRecovery();
    static QString recoveryFolder();

    // The document commands; false when cancelled or failed.
    bool save(CChildFrame *frame);
    bool saveAs(CChildFrame *frame, const QString &chosenPath = QString());
    // The undo menu text of the active outline.
    QString undoText() const;
    QAction *action(const QString &objectName) const;

public slots:
    void updateCommands();

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QAction *makeAction(const QString &name, const QString &text, const QString &tip,
                        const QList<QKeySequence> &keys = {});
    void createActions();
    void createMenus();
    CChildFrame *addFrame(CQuillmereDoc *doc);
    void fileOpen();
    void fileOpenFromBackup();
    void selectUser();
    void preferences();
    void treePreferences();
    void selectDueOn();
    void helpTopics();
    void about();
    void updateRecentMenu();
    void updateWindowMenu();
    void updateCaption();
    bool askToSave(CChildFrame *frame);
    void storePlacement();
    void onCloseRequested(CChildFrame *frame, bool *allowed);

    AppSettings m_settings;
    std::unique_ptr<HandheldSession> m_handheld;
    std::unique_ptr<HandheldUi> m_dialogs;
    HandheldUi *m_ui;
    QMdiArea *m_mdi;
    QMenu *m_recentMenuAnchor = nullptr;
    QList<QAction *> m_recentActions;
    QAction *m_recentSeparator = nullptr;
    QMenu *m_windowMenu = nullptr;
    int m_framesMade = 0;
    bool m_checksDone = false;
    QHash<QString, QAction *> m_actions;
    InterchangeCommands *m_interchange = nullptr;
};

} // namespace quillmere
