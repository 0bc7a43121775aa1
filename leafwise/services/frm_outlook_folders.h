#pragma once

#include "leafwise/services/mail_store.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace leafwise {

class LeafwiseSettings;

// The "Outlook Folders" browser over the user's local mail store: a tree of
// its folders, the messages of the chosen folder sorted by subject, and
// the links it builds to one folder or to one or more messages. It keeps
// its tree between uses; "Cancel" only hides it.
class frmOutlookFolders : public QDialog {
    Q_OBJECT

public:
    static inline const QString kCaption = QStringLiteral("Outlook Folders");
    static inline const QString kShownSetting = QStringLiteral("OutlookMessage");
    static constexpr int kAskAbove = 500;

    explicit frmOutlookFolders(LeafwiseSettings &settings, QWidget *parent = nullptr);

    // A readable mail store: what makes the browse button usable.
    static bool mailAvailable(const LeafwiseSettings &settings);
    // The explanation page, opened the very first time only.
    static void showFirstTimeExplanation(LeafwiseSettings &settings);

    MailStore &store() { return m_store; }
    QStringList topFolderNames() const;
    // Only these top-level folders are loaded (all when empty).
    void setTopFolderSelection(const QStringList &names) { m_topSelection = names; }
    bool loadedOnce() const { return m_loadedOnce; }

    // Loads the folders when not loaded yet and shows the browser; true
    // when a link was built (linkValue, linkDescription).
    bool browse();
    void loadFolders();
    void selectFolder(QTreeWidgetItem *node);
    void loadItems();
    void buildFolderLink();
    void buildItemLink();
    void openFolderForReview();
    void openItemForReview();

    QString linkValue() const { return m_value; }
    QString linkDescription() const { return m_description; }
    QString folderPath() const { return m_folderPath; }
    QTreeWidget *folderTree() const { return m_tree; }
    QListWidget *itemList() const { return m_items; }
    QLabel *statusLine() const { return m_status; }

signals:
    // The loading notes the link dialog shows during the first load
    // (empty when done).
    void loadingNote(const QString &text);

private:
    void addFolders(QTreeWidgetItem *parent, const QList<MailFolder> &folders, const QString &key);

    LeafwiseSettings &m_settings;
    MailStore m_store;
    QStringList m_topSelection;
    bool m_loadedOnce = false;
    bool m_linkBuilt = false;
    std::optional<MailFolder> m_folder;
    QString m_folderPath;
    QString m_value;
    QString m_description;

    QTreeWidget *m_tree = nullptr;
    QListWidget *m_items = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace leafwise
