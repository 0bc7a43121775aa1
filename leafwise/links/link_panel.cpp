/*
 * Shows the current note's links as a one-column list beside Add, Edit and Activate buttons, and
 * turns clicks, keys and right clicks into signals for its owner to handle. Each item holds the
 * description as its text and, under the custom roles, the value, a key from newlinkkey and a
 * picture position from linkIconOf, which pictureFor turns into an icon. setLinks and links load
 * and read back the whole list. The row methods work on top-level item indices and ignore rows
 * that do not exist.
 */
#include "leafwise/links/link_panel.h"

#include "leafwise/store/key_generator.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace leafwise {

LinkPanel::LinkPanel(QWidget *parent) : QWidget(parent), m_list(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("LinkPanel"));
    auto *caption = new QLabel(QStringLiteral("L I N K S"), this);
    caption->setObjectName(QStringLiteral("lblLinks"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    m_list->setObjectName(QStringLiteral("lstLinkDesc"));
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(1);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter lets Enter and Delete on the list become signals before the tree widget's own key
    // handling sees them.
    m_list->installEventFilter(this);
    m_list->setMinimumHeight(60);
    m_list->setMaximumHeight(110);

    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(2);
    // Each button's clicked signal is connected straight to one of the panel's own signals, so the
    // panel itself never acts on a click.
    const auto button = [this, buttons](const QString &text, const char *name, void (LinkPanel::*signal)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, signal);
        buttons->addWidget(b);
    };
    button(QStringLiteral("Add"), "cmdLinkAdd", &LinkPanel::addRequested);
    button(QStringLiteral("Edit"), "cmdLinkEdit", &LinkPanel::editRequested);
    button(QStringLiteral("Activate"), "cmdLinkActivate", &LinkPanel::activateRequested);
    buttons->addStretch(1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { emit activateRequested(); });
    // A right click first makes the item under the pointer current, so the menu acts on that row;
    // the position arrives in viewport coordinates and is mapped to the screen for the menu.
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (QTreeWidgetItem *item = m_list->itemAt(at))
            m_list->setCurrentItem(item);
        emit menuRequested(m_list->viewport()->mapToGlobal(at));
    });
}

bool LinkPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            emit activateRequested();
            // Returning true consumes the key, so the list does not handle it as well.
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            emit deleteRequested();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QIcon LinkPanel::pictureFor(int position)
{
    QStyle *style = QApplication::style();
    // Uses the theme icon of the given name when the desktop theme has one, and the style's
    // standard pixmap otherwise.
    const auto themed = [style](const char *name, QStyle::StandardPixmap fallback) {
        return QIcon::fromTheme(QLatin1String(name), style->standardIcon(fallback));
    };
    switch (position) {
    case 14:
        return themed("mail-folder-inbox", QStyle::SP_DirOpenIcon);
    case 24:
        return themed("mail-message-new", QStyle::SP_MessageBoxInformation);
    case 6:
        return themed("applications-internet", QStyle::SP_DriveNetIcon);
    case 23:
        return themed("folder", QStyle::SP_DirIcon);
    case 30:
        return themed("x-office-spreadsheet", QStyle::SP_FileDialogDetailedView);
    case 33:
        return themed("application-x-sqlite3", QStyle::SP_DriveHDIcon);
    case 29:
        return themed("image-x-generic", QStyle::SP_FileDialogContentsView);
    case 28:
        return themed("text-html", QStyle::SP_FileLinkIcon);
    case 27:
        return themed("text-x-generic", QStyle::SP_FileIcon);
    case 5:
        return themed("x-office-document", QStyle::SP_FileDialogInfoView);
    case 25:
        return themed("application-x-executable", QStyle::SP_ComputerIcon);
    default:
        return themed("unknown", QStyle::SP_FileIcon);
    }
}

void LinkPanel::setLinks(const QList<LinkEntry> &links)
{
    m_list->clear();
    for (const LinkEntry &link : links)
        addLink(link);
}

QList<LinkEntry> LinkPanel::links() const
{
    QList<LinkEntry> all;
    for (int i = 0; i < count(); ++i)
        all.append(linkAt(i));
    return all;
}

void LinkPanel::addLink(const LinkEntry &link, int picture)
{
    auto *item = new QTreeWidgetItem(m_list, {link.description});
    // The key is created anew for each added item, so reloading the same links gives them
    // different keys.
    const int position = picture >= 0 ? picture : linkIconOf(link.value);
    item->setData(0, kValueRole, link.value);
    item->setData(0, kKeyRole, newlinkkey());
    item->setData(0, kPictureRole, position);
    item->setIcon(0, pictureFor(position));
    item->setToolTip(0, link.value);
}

int LinkPanel::count() const
{
    return m_list->topLevelItemCount();
}

int LinkPanel::selectedRow() const
{
    QTreeWidgetItem *item = m_list->currentItem();
    // Gives -1 when no item is current.
    return item ? m_list->indexOfTopLevelItem(item) : -1;
}

void LinkPanel::selectRow(int row)
{
    if (QTreeWidgetItem *item = m_list->topLevelItem(row))
        m_list->setCurrentItem(item);
}

LinkEntry LinkPanel::linkAt(int row) const
{
    const QTreeWidgetItem *item = m_list->topLevelItem(row);
    // An out-of-range row yields an empty description and value.
    if (!item)
        return {};
    return {item->text(0), item->data(0, kValueRole).toString()};
}

void LinkPanel::setLinkAt(int row, const LinkEntry &link)
{
    QTreeWidgetItem *item = m_list->topLevelItem(row);
    if (!item)
        return;
    item->setText(0, link.description);
    item->setData(0, kValueRole, link.value);
    item->setToolTip(0, link.value);
    // A mail item keeps the picture it already has; any other value gets its picture recomputed
    // from the new value. The item's key is left unchanged.
    if (linkKindOf(link.value) != LinkKind::MailItem) {
        item->setData(0, kPictureRole, linkIconOf(link.value));
        item->setIcon(0, pictureFor(linkIconOf(link.value)));
    }
}

void LinkPanel::removeRow(int row)
{
    // takeTopLevelItem gives null for a row that does not exist, and deleting null does nothing.
    delete m_list->takeTopLevelItem(row);
}

} // namespace leafwise
