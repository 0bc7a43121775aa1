/*
 * Builds a dialog that browses the local mail store as a folder tree and a message list, and turns
 * the user's choice into link text. loadFolders fills the tree from the store's top folders.
 * selectFolder turns the highlighted node into a slash-joined path and looks that folder up.
 * loadItems lists the folder's messages, packing the store id and message id into each row. The
 * two build methods fill m_value and m_description and then accept. browse clears the link state
 * before each exec and reports whether a build method ran; the tree and the top-folder filter are
 * kept between calls.
 */
#include "leafwise/services/frm_outlook_folders.h"

#include "leafwise/services/mail_review.h"
#include "leafwise/store/leafwise_settings.h"

#include "platform/core/program_manual.h"
#include "platform/core/shell.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace leafwise {

namespace {

// The tree and the list are separate widgets, so the same role number holds the folder key on tree
// items and the packed "storeId|itemId" on list rows without clashing.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kIdRole = Qt::UserRole;

// Zero-pads to at least two digits: 3 gives "03", 12 gives "12" and 100 gives "100", so keys stay
// fixed-width only up to 99 siblings.
QString twoDigits(qsizetype n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

// m_store is opened from the configured root once per dialog, and every later load, lookup and
// link uses this store.
frmOutlookFolders::frmOutlookFolders(LeafwiseSettings &settings, QWidget *parent) :
    QDialog(parent), m_settings(settings), m_store(MailStore::configuredRoot(settings))
{
    setObjectName(QStringLiteral("frmOutlookFolders"));
    setWindowTitle(kCaption);
    auto *layout = new QVBoxLayout(this);
    auto *panes = new QHBoxLayout;

    auto *left = new QVBoxLayout;
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tvwFolders"));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumWidth(240);
    left->addWidget(m_tree, 1);
    auto *refresh = new QPushButton(QStringLiteral("&Refresh Folder List"), this);
    refresh->setObjectName(QStringLiteral("cmdRefresh"));
    left->addWidget(refresh);
    auto *openFolder = new QPushButton(QStringLiteral("Open Selected &Folder For Review"), this);
    openFolder->setObjectName(QStringLiteral("cmdOpenFolder"));
    left->addWidget(openFolder);
    auto *linkFolder = new QPushButton(QStringLiteral("Build Link To Selected F&older"), this);
    linkFolder->setObjectName(QStringLiteral("cmdLinkFolder"));
    left->addWidget(linkFolder);
    panes->addLayout(left, 2);

    auto *middle = new QVBoxLayout;
    middle->addStretch(1);
    auto *load = new QPushButton(QStringLiteral("&Load Items From Selected Folder ====>"), this);
    load->setObjectName(QStringLiteral("cmdLoadItems"));
    middle->addWidget(load);
    middle->addStretch(1);
    panes->addLayout(middle);

    auto *right = new QVBoxLayout;
    m_items = new QListWidget(this);
    m_items->setObjectName(QStringLiteral("lstItems"));
    m_items->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_items->setMinimumWidth(280);
    right->addWidget(m_items, 1);
    auto *openItem = new QPushButton(QStringLiteral("Open Selected &Item For Review"), this);
    openItem->setObjectName(QStringLiteral("cmdOpenItem"));
    right->addWidget(openItem);
    auto *linkItems = new QPushButton(QStringLiteral("&Build Link To Selected Item(s)"), this);
    linkItems->setObjectName(QStringLiteral("cmdLinkItems"));
    right->addWidget(linkItems);
    panes->addLayout(right, 3);
    layout->addLayout(panes, 1);

    auto *bottom = new QHBoxLayout;
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setFrameShape(QFrame::StyledPanel);
    bottom->addWidget(m_status, 1);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    bottom->addWidget(cancel);
    layout->addLayout(bottom);
    resize(760, 480);

    connect(refresh, &QPushButton::clicked, this, &frmOutlookFolders::loadFolders);
    connect(load, &QPushButton::clicked, this, &frmOutlookFolders::loadItems);
    connect(linkFolder, &QPushButton::clicked, this, &frmOutlookFolders::buildFolderLink);
    connect(linkItems, &QPushButton::clicked, this, &frmOutlookFolders::buildItemLink);
    connect(openFolder, &QPushButton::clicked, this, &frmOutlookFolders::openFolderForReview);
    connect(openItem, &QPushButton::clicked, this, &frmOutlookFolders::openItemForReview);
    // Cancel only rejects, so the tree, the top-folder filter and the loaded flag all survive
    // until the next browse.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Each change of the current tree item runs selectFolder, so the status line and item list
    // follow the highlighted node.
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current) { selectFolder(current); });
    // A double-click builds a link from every selected row, not only the clicked one, and closes
    // the dialog.
    connect(m_items, &QListWidget::itemDoubleClicked, this, &frmOutlookFolders::buildItemLink);
}

// Opens a throwaway store on the configured root just to ask whether it is available, so this can
// be called before any dialog exists.
bool frmOutlookFolders::mailAvailable(const LeafwiseSettings &settings)
{
    return MailStore(MailStore::configuredRoot(settings)).isAvailable();
}

void frmOutlookFolders::showFirstTimeExplanation(LeafwiseSettings &settings)
{
    // An empty setting means the page was never shown. The flag is written even when no manual
    // page was found, so the attempt is made at most once.
    if (!settings.value(LeafwiseSettings::kMain, kShownSetting).isEmpty())
        return;
    const QUrl page = platform::ProgramManual::page(QStringLiteral("leafwise"), QStringLiteral("mail_folders.html"));
    if (!page.isEmpty())
        platform::Shell::open(page.toString());
    settings.setValue(LeafwiseSettings::kMain, kShownSetting, QStringLiteral("Yes"));
}

QStringList frmOutlookFolders::topFolderNames() const
{
    QStringList names;
    for (const MailFolder &f : m_store.topFolders())
        names << f.name;
    return names;
}

bool frmOutlookFolders::browse()
{
    showFirstTimeExplanation(m_settings);
    // Link fields are cleared before exec so that a cancelled browse never returns a link from an
    // earlier one; the folder tree is reused unless it was never loaded.
    if (!m_loadedOnce)
        loadFolders();
    m_linkBuilt = false;
    m_value.clear();
    m_description.clear();
    exec();
    return m_linkBuilt;
}

// Recursively adds folders under parent, keying each with its parent's key plus its own two-digit
// position in the store's list: the third child of "R02" is "R0203". Keys are set before
// sortChildren, so they keep store order while the display is alphabetical.
void frmOutlookFolders::addFolders(QTreeWidgetItem *parent, const QList<MailFolder> &folders, const QString &key)
{
    for (qsizetype j = 0; j < folders.size(); ++j) {
        auto *node = new QTreeWidgetItem(parent, {folders.at(j).name});
        node->setData(0, kKeyRole, key + twoDigits(j + 1));
        addFolders(node, folders.at(j).children, key + twoDigits(j + 1));
    }
    parent->sortChildren(0, Qt::AscendingOrder);
}

void frmOutlookFolders::loadFolders()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Taken before loading because m_loadedOnce is only set at the end; only the first load emits
    // progress notes, closing with an empty note.
    const bool first = !m_loadedOnce;
    m_tree->clear();
    m_items->clear();
    // The previous folder choice is dropped because clear deletes the tree node it came from.
    m_folder.reset();
    m_folderPath.clear();
    auto *root = new QTreeWidgetItem(m_tree, {QStringLiteral("Folder List")});
    root->setData(0, kKeyRole, QStringLiteral("Root"));
    const QList<MailFolder> top = m_store.topFolders();
    if (first)
        emit loadingNote(QStringLiteral("Loading all folders within your ") + QString::number(top.size()) +
                         QStringLiteral(" highest level folders ... please be patient!"));
    for (qsizetype i = 0; i < top.size(); ++i) {
        const MailFolder &folder = top.at(i);
        // An empty selection loads all top folders. A skipped folder still uses up its index i, so
        // keys keep the store position; loading only the third folder gives "R03".
        if (!m_topSelection.isEmpty() && !m_topSelection.contains(folder.name))
            continue;
        if (first)
            emit loadingNote(QStringLiteral("Loading '") + folder.name + QStringLiteral("' which has ") +
                             QString::number(folder.children.size()) +
                             QStringLiteral(" sub-folders ... please be patient!"));
        const QString key = QStringLiteral("R") + twoDigits(i + 1);
        auto *node = new QTreeWidgetItem(root, {folder.name});
        node->setData(0, kKeyRole, key);
        addFolders(node, folder.children, key);
    }
    root->sortChildren(0, Qt::AscendingOrder);
    root->setExpanded(true);
    m_status->clear();
    m_loadedOnce = true;
    if (first)
        emit loadingNote(QString());
    QApplication::restoreOverrideCursor();
}

void frmOutlookFolders::selectFolder(QTreeWidgetItem *node)
{
    m_items->clear();
    m_folder.reset();
    m_folderPath.clear();
    m_status->clear();
    if (!node || !node->parent() || !node->parent()->parent())
        return; // the root and the top-level folders hold no messages
    // The path runs from the top-level folder down and leaves out the "Folder List" root, e.g.
    // "Inbox/Clients" for Clients under Inbox.
    QStringList names;
    for (QTreeWidgetItem *at = node; at->parent(); at = at->parent())
        names.prepend(at->text(0));
    m_folderPath = names.join(QLatin1Char('/'));
    m_folder = m_store.folderAt(m_folderPath);
    // A path the store no longer knows leaves m_folder empty and shows 0 items.
    const int count = m_folder ? MailStore::itemCount(*m_folder) : 0;
    m_status->setText(QStringLiteral(" This Folder Contains ") + QLocale::system().toString(count) +
                      QStringLiteral(" Items ..."));
}

void frmOutlookFolders::loadItems()
{
    if (!m_folder)
        return;
    const int count = MailStore::itemCount(*m_folder);
    // Above kAskAbove items the user must confirm; answering No returns before the list is
    // cleared, so the previous listing stays.
    if (count > kAskAbove &&
        QMessageBox::question(this, kCaption, QStringLiteral("There are over 500 items to be displayed ... Continue?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) != QMessageBox::Yes)
        return;
    m_items->clear();
    m_status->setText(QStringLiteral(" Loading ") + QString::number(count) + QStringLiteral(" Items ..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<MailItem> items = MailStore::items(*m_folder);
    for (const MailItem &item : items) {
        auto *entry = new QListWidgetItem(item.subject, m_items);
        // Each row carries "storeId|itemId". buildItemLink and openItemForReview split it at the
        // first bar, so only the item id part may itself contain a bar.
        entry->setData(kIdRole, m_store.storeId() + QLatin1Char('|') + item.id);
    }
    QApplication::restoreOverrideCursor();
    // This count is of the items actually listed, which can differ from the itemCount shown
    // earlier.
    m_status->setText(QString::number(items.size()) + QStringLiteral(" Items Loaded ..."));
}

void frmOutlookFolders::buildFolderLink()
{
    // Needs a folder below the top level; selecting the root or a top-level node leaves the path
    // empty.
    if (m_folderPath.isEmpty())
        return;
    m_value = mailFolderLinkValue(m_folderPath);
    m_description = m_folderPath;
    m_linkBuilt = true;
    accept();
}

void frmOutlookFolders::buildItemLink()
{
    QStringList values;
    QString subject;
    // Selected rows are read in list order and their links are joined with ";". The subject is the
    // description only when exactly one row was selected.
    for (int row = 0; row < m_items->count(); ++row) {
        const QListWidgetItem *item = m_items->item(row);
        if (!item->isSelected())
            continue;
        const QString id = item->data(kIdRole).toString();
        const qsizetype bar = id.indexOf(QLatin1Char('|'));
        values << mailItemLinkValue(m_folderPath, item->text(), id.left(bar), id.mid(bar + 1));
        subject = item->text();
    }
    if (values.isEmpty())
        return;
    m_value = values.join(QLatin1Char(';'));
    m_description = values.size() == 1 ? subject : QStringLiteral("Multiple Outlook Items Selected");
    m_linkBuilt = true;
    accept();
}

void frmOutlookFolders::openFolderForReview()
{
    // A folder without a messages path is ignored silently; only a failed shell open is reported.
    if (!m_folder || m_folder->messagesPath.isEmpty())
        return;
    if (!platform::Shell::open(m_folder->messagesPath))
        QMessageBox::information(this, kCaption, QStringLiteral("Outlook Folder could not be opened."));
}

void frmOutlookFolders::openItemForReview()
{
    // Only the current item is opened, even when several rows are selected.
    const QListWidgetItem *item = m_items->currentItem();
    if (!item)
        return;
    const QString id = item->data(kIdRole).toString();
    const qsizetype bar = id.indexOf(QLatin1Char('|'));
    if (!MailReview::openItem(id.left(bar), id.mid(bar + 1)))
        QMessageBox::information(this, kCaption, QStringLiteral("Outlook Item could not be opened."));
}

} // namespace leafwise
