// The List Setup page of the configuration window: the category tree, the
// right-hand view and the tree's editing commands.
#include "clipsheaf/model/example_file.h"
#include "clipsheaf/model/messages.h"
#include "clipsheaf/ui/category_tree_view.h"
#include "clipsheaf/ui/clip_message.h"
#include "clipsheaf/ui/config_tree_model.h"
#include "clipsheaf/ui/frm_catprops.h"
#include "clipsheaf/ui/frm_config.h"
#include "clipsheaf/ui/frm_item_text.h"
#include "clipsheaf/ui/frm_quick_add.h"
#include "clipsheaf/ui/tree_rules.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace clipsheaf {

QWidget *TfrmConfig::buildListPage()
{
    // Builds the List Setup page: a toolbar row above a splitter holding the category tree and a
    // right-hand view, with every button wired to the window's commands. It returns the tab
    // widget, not the page, and m_model must already exist, because the tree is given it and its
    // modelReset signal is connected here.
    m_listTabs = new QTabWidget;
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    auto *bar = new QHBoxLayout;
    // Each call makes one auto-raised 22×22 tool button and appends it to the bar, so the order of
    // the calls below sets the toolbar's left-to-right order.
    auto tool = [&](const QString &name, QStyle::StandardPixmap pixmap, const QString &hint) {
        auto *button = new QToolButton;
        button->setObjectName(name);
        button->setIcon(style()->standardIcon(pixmap));
        button->setIconSize(QSize(22, 22));
        button->setToolTip(hint);
        button->setAutoRaise(true);
        bar->addWidget(button);
        return button;
    };
    QToolButton *newList = tool(QStringLiteral("btnNew"), QStyle::SP_FileIcon, QStringLiteral("New group list"));
    QToolButton *open =
        tool(QStringLiteral("btnOpen"), QStyle::SP_DialogOpenButton, QStringLiteral("Open existing group list"));
    QToolButton *save =
        tool(QStringLiteral("btnSaveAs"), QStyle::SP_DialogSaveButton, QStringLiteral("Save group list"));
    bar->addSpacing(10);
    m_addButton =
        tool(QStringLiteral("btnAdd"), QStyle::SP_FileDialogNewFolder, QStringLiteral("Add category or text item"));
    // With InstantPopup, a click opens the Add menu straight away; the button itself has no action
    // of its own.
    m_addButton->setPopupMode(QToolButton::InstantPopup);
    auto *addMenu = new QMenu(m_addButton);
    addMenu->setObjectName(QStringLiteral("mnuAdd"));
    addMenu->addAction(QStringLiteral("Add New &Category..."), this, &TfrmConfig::addCategory);
    m_addTextAction = addMenu->addAction(QStringLiteral("Add &Text Item..."), this, &TfrmConfig::addTextItem);
    m_addTextAction->setObjectName(QStringLiteral("mnuAddText"));
    addMenu->addSeparator();
    QAction *quick = addMenu->addAction(QStringLiteral("&Quick Add..."), this, &TfrmConfig::quickAdd);
    quick->setObjectName(QStringLiteral("mnuQuickAdd"));
    quick->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quick->setShortcutContext(Qt::WindowShortcut);
    // The Quick Add action is also added to the window, so Ctrl+Q works while the Add menu is
    // closed; the WindowShortcut context limits it to this window.
    addAction(quick);
    m_addButton->setMenu(addMenu);
    // The menu's Add Text Item entry is refreshed each time the menu opens, so it matches whatever
    // category is current at that moment.
    connect(addMenu, &QMenu::aboutToShow, this, &TfrmConfig::updateAddMenu);
    m_editButton = tool(QStringLiteral("btnEdit"), QStyle::SP_FileDialogDetailedView,
                        QStringLiteral("Edit selected category/item"));
    QToolButton *del = tool(QStringLiteral("btnDelete"), QStyle::SP_TrashIcon, QStringLiteral("Delete selected item"));
    QToolButton *clear =
        tool(QStringLiteral("btnClear"), QStyle::SP_DialogResetButton,
             QStringLiteral("Delete selected category's items,\nbut don't delete the actual category"));
    QToolButton *find =
        tool(QStringLiteral("btnFind"), QStyle::SP_FileDialogContentsView,
             QStringLiteral("Find text items - searches through\nthe text item's content, not aliases"));
    bar->addStretch();
    auto *comboLabel = new QLabel(QStringLiteral("Current\ncategory:"));
    m_currentCombo = new QComboBox;
    m_currentCombo->setObjectName(QStringLiteral("cboCurrent"));
    m_currentCombo->setMinimumWidth(150);
    comboLabel->setBuddy(m_currentCombo);
    bar->addWidget(comboLabel);
    bar->addWidget(m_currentCombo);
    layout->addLayout(bar);

    auto *splitter = new QSplitter;
    m_tree = new CategoryTreeView;
    m_tree->setConfigModel(m_model);
    m_rightView = new QStackedWidget;
    m_textView = new QPlainTextEdit;
    m_textView->setObjectName(QStringLiteral("memView"));
    m_textView->setReadOnly(true);
    m_textView->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scrImage"));
    m_imageView = new QLabel;
    m_imageView->setObjectName(QStringLiteral("imgView"));
    m_imageView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setWidget(m_imageView);
    scroll->setWidgetResizable(true);
    // Page 0 of the right view is the text view and page 1 is the scrolling image;
    // treeSelectionChanged switches between them by these indexes.
    m_rightView->addWidget(m_textView);
    m_rightView->addWidget(scroll);
    splitter->addWidget(m_tree);
    splitter->addWidget(m_rightView);
    // Equal stretch factors share extra width evenly between the tree and the right view.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    m_listTabs->addTab(page, QStringLiteral("List Setup"));

    connect(newList, &QToolButton::clicked, this, [this] {
        // If askSaveBeforeContinuing returns false, the new list is abandoned before any dialog
        // opens. Otherwise the suggested file is the new-file name in the current data file's
        // folder, and an empty path means the dialog was cancelled.
        if (!askSaveBeforeContinuing())
            return;
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("New group list"),
            QDir(QFileInfo(m_path).absolutePath()).filePath(QString::fromLatin1(msg::kNewDataFileName)),
            QStringLiteral("Clipsheaf Database (*.db)"));
        if (!path.isEmpty())
            newGroupList(path);
    });
    connect(open, &QToolButton::clicked, this, [this] {
        if (!askSaveBeforeContinuing())
            return;
        const QString path =
            QFileDialog::getOpenFileName(this, QString::fromLatin1(msg::kOpenDataFileTitle),
                                         QFileInfo(m_path).absolutePath(), QStringLiteral("Clipsheaf Database (*.db)"));
        if (!path.isEmpty())
            openGroupList(path);
    });
    // Save As asks nothing first and starts the dialog at the current data file's path.
    connect(save, &QToolButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save group list"), m_path,
                                                          QStringLiteral("Clipsheaf Database (*.db)"));
        if (!path.isEmpty())
            saveGroupListAs(path);
    });
    connect(m_editButton, &QToolButton::clicked, this, &TfrmConfig::editSelected);
    connect(del, &QToolButton::clicked, this, &TfrmConfig::deleteSelected);
    connect(clear, &QToolButton::clicked, this, &TfrmConfig::clearSelectedCategory);
    connect(find, &QToolButton::clicked, this, &TfrmConfig::openFindDialog);
    connect(m_tree, &CategoryTreeView::deletePressed, this, &TfrmConfig::deleteSelected);
    connect(m_tree, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        // Double-clicking opens an editor only for item nodes (row >= 0); a category node's
        // double-click does nothing here.
        if (m_model->nodeAt(index).row >= 0)
            editSelected();
    });
    // treeSelectionChanged is connected again after each model reset. Qt::UniqueConnection stops
    // it from being connected twice when the selection model is still the same object, so it runs
    // once per change.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &TfrmConfig::treeSelectionChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, &TfrmConfig::treeSelectionChanged,
                Qt::UniqueConnection);
    });
    connect(m_tree, &CategoryTreeView::moveRequested, this, &TfrmConfig::applyDrop);
    // activated is sent only for the user's own choice, not for setCurrentIndex called from code,
    // so setCurrentCategory and the refills below cannot loop back into this handler.
    connect(m_currentCombo, &QComboBox::activated, this, [this](int index) {
        setCurrentCategory(index);
        selectNode({index, -1});
    });
    return m_listTabs;
}

NodeRef TfrmConfig::selectedNode() const
{
    // Gives a default NodeRef when the tree has no current index; callers test category < 0 for
    // "nothing selected".
    const QModelIndex current = m_tree->currentIndex();
    return current.isValid() ? m_model->nodeAt(current) : NodeRef {};
}

void TfrmConfig::selectNode(NodeRef node)
{
    // An out-of-range category is ignored. A negative row selects the category node itself; the
    // row is passed to the model unchecked.
    if (node.category < 0 || node.category >= m_list.categoryCount())
        return;
    const QModelIndex index =
        node.row < 0 ? m_model->categoryIndex(node.category) : m_model->itemIndex(node.category, node.row);
    m_tree->setCurrentIndex(index);
    m_tree->scrollTo(index);
    // Called directly because setCurrentIndex emits currentChanged only when the index changes.
    // Reselecting the same node, for example after an edit, still refreshes the right view.
    treeSelectionChanged();
}

void TfrmConfig::setCurrentCategory(int category)
{
    // Keeps three copies in step: the list's current category, the combo and the saved catcombo
    // setting. setCurrentIndex does not emit activated, so the combo handler is not re-entered.
    if (category < 0 || category >= m_list.categoryCount())
        return;
    if (m_list.currentCategory() != category)
        m_list.setCurrentCategory(category);
    m_currentCombo->setCurrentIndex(category);
    m_settings.catcombo = category;
}

QString TfrmConfig::rightViewText() const
{
    return m_textView->toPlainText();
}

void TfrmConfig::treeSelectionChanged()
{
    const NodeRef node = selectedNode();
    // A new selection makes the next Find treat its start as fresh; findText sets the flag again
    // only after a hit.
    m_findStarted = false;
    if (node.category < 0) {
        m_textView->clear();
        m_rightView->setCurrentIndex(0);
        return;
    }
    setCurrentCategory(node.category);
    if (node.row < 0) {
        // A category node shows its summary text in the text page.
        m_textView->setPlainText(categorySummary(m_list.category(node.category)));
        m_rightView->setCurrentIndex(0);
        m_editButton->setEnabled(true);
        return;
    }
    const TItemRec &item = m_list.item(node.category, node.row);
    if (item.isImage()) {
        m_imageView->setPixmap(QPixmap::fromImage(item.Picture));
        m_rightView->setCurrentIndex(1);
        m_editButton->setEnabled(true);
    } else {
        // The copy has CRLF pairs turned into LF for display only; the stored item keeps its own
        // line ends.
        QString text = item.Text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_textView->setPlainText(text);
        m_rightView->setCurrentIndex(0);
        m_editButton->setEnabled(true);
    }
}

void TfrmConfig::refreshCategorySummary()
{
    const NodeRef node = selectedNode();
    // Does something only while a category node is selected. The null check allows calls made
    // before the page is built.
    if (m_textView && node.category >= 0 && node.row < 0)
        m_textView->setPlainText(categorySummary(m_list.category(node.category)));
}

void TfrmConfig::refillCategoryCombos()
{
    const QStringList names = m_list.categoryNames();
    // The current-category combo takes the list's current category, while the two capture combos
    // keep their own index. A kept index that falls out of range becomes 0, or -1 when there are
    // no categories. For example, a combo at index 2 after a list shrinks from three categories to
    // two falls back to 0.
    for (QComboBox *combo : {m_currentCombo, m_textCategory, m_imageCategory}) {
        if (!combo)
            continue;
        const int keep = combo == m_currentCombo ? m_list.currentCategory() : combo->currentIndex();
        // Blocking signals keeps clear() and addItems() from sending index-change signals while
        // the combo is refilled.
        const QSignalBlocker block(combo);
        combo->clear();
        combo->addItems(names);
        combo->setCurrentIndex(keep >= 0 && keep < names.size() ? keep : (names.isEmpty() ? -1 : 0));
    }
    // The tray menu is rebuilt after every refill of the category names.
    rebuildTrayMenu();
}

void TfrmConfig::updateAddMenu()
{
    const int current = m_list.currentCategory();
    // Adding is refused when no category is current, or when the current one is locked and already
    // full; in the second case the entry's text also says why.
    const bool full = current >= 0 && m_list.category(current).isLockedAndFull();
    m_addTextAction->setText(full ? QStringLiteral("Category locked; limit reached")
                                  : QStringLiteral("Add &Text Item..."));
    m_addTextAction->setEnabled(!full && current >= 0);
}

void TfrmConfig::ensureOneCategory()
{
    // Loops until at least one category exists. Cancelling the dialog only brings back the message
    // and the dialog, so the list is never left with no categories.
    while (m_list.categoryCount() == 0) {
        ClipMessage::info(this, QString::fromLatin1(msg::kTitleInformation), QString::fromLatin1(msg::kNoDataLeft));
        // While the window is hidden, for example in the tray, the dialog is given no parent.
        TfrmCatprops dialog(m_list, -1, false, isVisible() ? this : nullptr);
        if (dialog.exec() != QDialog::Accepted)
            continue;
        const int at = m_model->appendCategory(dialog.categoryName(), dialog.rec());
        m_list.setCurrentCategory(at);
        m_list.markEdited();
    }
}

void TfrmConfig::addCategory()
{
    TfrmCatprops dialog(m_list, -1, true, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The new category is appended. An optional merge copies items in from the chosen category
    // with mergeAtBeginning false, and the combos are refilled because the names have changed.
    const int at = m_model->appendCategory(dialog.categoryName(), dialog.rec());
    if (dialog.mergeFrom() >= 0)
        m_model->mergeItems(dialog.mergeFrom(), at, false);
    m_list.markEdited();
    refillCategoryCombos();
    selectNode({at, -1});
}

void TfrmConfig::applyCategoryProps(int category, TfrmCatprops &dialog)
{
    // Only the properties that differ are written to the model. Sorting comes after the merge, so
    // merged items are sorted too. The list is marked edited even when the dialog changed nothing.
    if (dialog.categoryName() != m_list.category(category).name)
        m_model->renameCategory(category, dialog.categoryName());
    if (!(dialog.rec() == m_list.category(category).rec))
        m_model->setCategoryRec(category, dialog.rec());
    if (dialog.mergeFrom() >= 0)
        m_model->mergeItems(dialog.mergeFrom(), category, dialog.mergeAtBeginning());
    if (dialog.alphabetize())
        m_model->sortItems(category);
    m_list.markEdited();
    refillCategoryCombos();
}

void TfrmConfig::addTextItem()
{
    // The action's enabled state is checked again here, because this method can be reached without
    // the Add menu having been opened since the current category last changed.
    updateAddMenu();
    if (!m_addTextAction->isEnabled())
        return;
    TfrmItemText editor(this);
    if (editor.exec() != QDialog::Accepted)
        return;
    TItemRec item = editor.result();
    // The new item is tagged with the current category's name before the model adds it, to that
    // category alone or to every category.
    item.CategoryName = m_list.category(m_list.currentCategory()).name;
    m_model->addItem(item, editor.addToEveryCategory());
    m_list.markEdited();
    selectNode({m_list.currentCategory(), 0});
}

void TfrmConfig::quickAdd()
{
    // Does nothing when no category is current.
    if (m_list.currentCategory() < 0)
        return;
    TfrmQuickAdd dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int category = m_list.currentCategory();
    int added = 0;
    // The loop works on copies, so setting CategoryName does not alter the dialog's list. Only the
    // items the model accepts are counted.
    for (TItemRec item : dialog.itemsToAdd()) {
        item.CategoryName = m_list.category(category).name;
        if (m_model->addItemTo(category, item))
            ++added;
    }
    // The list is marked edited and the tree moved only when at least one item went in.
    if (added > 0) {
        m_list.markEdited();
        m_tree->expand(m_model->categoryIndex(category));
        selectNode({category, 0});
    }
}

void TfrmConfig::editTextItem(int category, int row)
{
    // The editor gets every item of the category, not just the chosen one, so it can move between
    // them. Only the rows it reports as changed are written back.
    std::vector<TItemRec> items;
    for (int i = 0; i < m_list.category(category).itemCount(); ++i)
        items.push_back(m_list.item(category, i));
    TfrmItemText editor(items, row, this);
    if (editor.exec() != QDialog::Accepted)
        return;
    for (auto &[changedRow, item] : editor.changedItems())
        m_model->replaceItem(category, changedRow, item);
    m_list.markEdited();
    selectNode({category, row});
}

void TfrmConfig::editSelected()
{
    const NodeRef node = selectedNode();
    if (node.category < 0)
        return;
    // A category node opens its properties dialog. The node is reselected even after Cancel, so
    // the summary in the right view is rebuilt.
    if (node.row < 0) {
        TfrmCatprops dialog(m_list, node.category, true, this);
        if (dialog.exec() == QDialog::Accepted)
            applyCategoryProps(node.category, dialog);
        selectNode({node.category, -1});
        return;
    }
    // Items open the text editor or the image editor, according to their type.
    if (!m_list.item(node.category, node.row).isImage())
        editTextItem(node.category, node.row);
    else
        editImageItem(node.category, node.row);
}

void TfrmConfig::deleteSelected()
{
    const NodeRef node = selectedNode();
    if (node.category < 0)
        return;
    // When the del setting is on, deleting waits for the user to confirm.
    if (m_settings.del && !ClipMessage::confirmDeletion(this))
        return;
    if (node.row >= 0) {
        m_model->removeItem(node.category, node.row);
        m_list.markEdited();
        const int left = m_list.category(node.category).itemCount();
        // Selects the item that now holds the same row, or the new last one. Deleting row 4 of 5
        // leaves 4 items, so min(4, 3) selects row 3. Deleting the only item selects the category
        // node.
        selectNode({node.category, left == 0 ? -1 : std::min(node.row, left - 1)});
        return;
    }
    m_model->removeCategory(node.category);
    m_list.markEdited();
    // Removing the last category forces the user to make a new one before going on, and a lost
    // current category falls back to 0.
    if (m_list.categoryCount() == 0)
        ensureOneCategory();
    if (m_list.currentCategory() < 0)
        m_list.setCurrentCategory(0);
    refillCategoryCombos();
    // Deleting category 2 of 3 leaves 2, so min(2, 1) selects category 1, the new last one.
    selectNode({std::min(node.category, m_list.categoryCount() - 1), -1});
}

void TfrmConfig::clearSelectedCategory()
{
    const NodeRef node = selectedNode();
    if (node.category < 0)
        return;
    if (m_settings.del && !ClipMessage::confirmDeletion(this))
        return;
    // Only the items go; the category and its properties stay.
    m_model->clearItems(node.category);
    m_list.markEdited();
    selectNode({node.category, -1});
}

void TfrmConfig::applyDrop(NodeRef dragged, NodeRef target)
{
    // planDrop decides whether the drop is allowed and where the node ends up; an empty plan
    // leaves the tree untouched.
    const auto plan = planDrop(m_list, dragged, target);
    if (!plan)
        return;
    if (plan->moveCategory) {
        m_model->moveCategory(plan->fromCategory, plan->toRow);
        m_list.markEdited();
        refillCategoryCombos();
        selectNode({plan->toRow, -1});
        return;
    }
    m_model->moveItem(plan->fromCategory, plan->fromRow, plan->toCategory, plan->toRow);
    m_list.markEdited();
    int landed = plan->toRow;
    // Moving an item further down its own category shifts the rows below the old place up by one.
    // A move from row 1 to toRow 4 therefore leaves the item at row 3.
    if (plan->fromCategory == plan->toCategory && plan->toRow > plan->fromRow)
        --landed;
    m_tree->expand(m_model->categoryIndex(plan->toCategory));
    selectNode({plan->toCategory, landed});
}

void TfrmConfig::findText(const QString &text, bool matchCase, bool down)
{
    NodeRef from = selectedNode();
    // With nothing selected, the search starts from the first category node.
    if (from.category < 0)
        from = {0, -1};
    // The second argument is true when no search has hit since the selection changed or the Find
    // dialog opened.
    const auto found = m_list.findText(from, !m_findStarted, text, matchCase, down);
    if (!found) {
        ClipMessage::info(this, QStringLiteral("Done"), QStringLiteral("No matches found"));
        return;
    }
    m_tree->expand(m_model->categoryIndex(found->category));
    selectNode(*found);
    // Set after selectNode, because selectNode runs treeSelectionChanged, which clears the flag.
    // Set before it, the flag would be lost and the next search would count as a fresh start.
    m_findStarted = true;
}

void TfrmConfig::openFindDialog()
{
    // The modal Find dialog is built anew each time. Find Next leaves it open, so repeated clicks
    // keep searching from each hit. Empty text is ignored, and Down is the default direction.
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Find"));
    dialog.setObjectName(QStringLiteral("dlgFind"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *row = new QHBoxLayout;
    auto *edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("edtFind"));
    auto *label = new QLabel(QStringLiteral("Fi&nd what:"));
    label->setBuddy(edit);
    row->addWidget(label);
    row->addWidget(edit);
    layout->addLayout(row);
    auto *options = new QHBoxLayout;
    auto *matchCase = new QCheckBox(QStringLiteral("Match &case"));
    auto *direction = new QGroupBox(QStringLiteral("Direction"));
    auto *dl = new QHBoxLayout(direction);
    auto *up = new QRadioButton(QStringLiteral("&Up"));
    auto *down = new QRadioButton(QStringLiteral("&Down"));
    down->setChecked(true);
    dl->addWidget(up);
    dl->addWidget(down);
    options->addWidget(matchCase);
    options->addWidget(direction);
    layout->addLayout(options);
    auto *buttons = new QDialogButtonBox;
    QPushButton *next = buttons->addButton(QStringLiteral("&Find Next"), QDialogButtonBox::ActionRole);
    next->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Each opening of the dialog starts a fresh search.
    m_findStarted = false;
    // The lambda captures the dialog's local widgets by reference. This works because exec()
    // blocks until the dialog closes, and the connection dies with the dialog.
    connect(next, &QPushButton::clicked, &dialog, [&] {
        if (!edit->text().isEmpty())
            findText(edit->text(), matchCase->isChecked(), down->isChecked());
    });
    dialog.exec();
}

} // namespace clipsheaf
