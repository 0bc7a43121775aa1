/*
 * Runs the link dialog: a description box and a value box, with helper buttons that fill the value
 * with a web or mail prefix, a chosen file, or a mail item picked through frmOutlookFolders, plus
 * options for file links. browseForFile() remembers the last folder in the settings and decides
 * whether the program options or the folder option show. accept() refuses an empty value and marks
 * the dialog accepted. request() then turns the boxes, the hidden state of the options and any
 * multiple-file list into a LinkRequest. setMailFolders() must be called before mail browsing can
 * be enabled.
 */
#include "leafwise/links/frm_link.h"

#include "leafwise/services/frm_outlook_folders.h"
#include "leafwise/store/leafwise_settings.h"

#include "platform/core/special_folders.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace leafwise {

namespace {
const QString kFileOpenDir = QStringLiteral("File Open Dir");
const QString kMultiple = QStringLiteral("Multiple Files Chosen");
const QString kMailNote =
    QStringLiteral("* Reads the folders of your local mail store; the first time may take a while.");
const QString kTopFoldersNote = QStringLiteral("Select one or more Top Level Folders from the ") +
    QStringLiteral("list below and then click the Browse button above.");
} // namespace

// Joins several chosen files into one value: the first file's absolute folder, then each file name
// after a NUL character. For "/d/a.txt" and "/d/b.txt" the value is "/d", NUL, "a.txt", NUL,
// "b.txt"; an empty list gives an empty value.
QString multipleFilesValue(const QStringList &paths)
{
    if (paths.isEmpty())
        return {};
    QString value = QFileInfo(paths.first()).absolutePath();
    for (const QString &path : paths)
        value += QChar(0) + QFileInfo(path).fileName();
    return value;
}

frmLink::frmLink(LeafwiseSettings &settings, const QString &description, const QString &value, QWidget *parent) :
    QDialog(parent), m_settings(settings), m_description(new QLineEdit(description, this)),
    m_value(new QLineEdit(value, this))
{
    setObjectName(QStringLiteral("frmLink"));
    setWindowTitle(QStringLiteral("Linking To Other Resources"));
    m_description->setObjectName(QStringLiteral("txtLinkDesc"));
    m_description->setMaxLength(999);
    m_value->setObjectName(QStringLiteral("txtLinkValue"));
    m_value->setMaxLength(999);
    m_value->setMinimumWidth(420);
    // A mail item value cannot be edited by hand; the box is enabled again when a helper writes a
    // new value.
    if (linkKindOf(value) == LinkKind::MailItem)
        m_value->setEnabled(false);

    auto *fields = new QFormLayout;
    fields->setRowWrapPolicy(QFormLayout::WrapAllRows);
    fields->addRow(QStringLiteral("Link Description ..."), m_description);
    fields->addRow(QStringLiteral("Link Value ..."), m_value);

    auto *helpers = new QGridLayout;
    // Each helper button runs one member function. Auto-default is off so that Enter goes to OK
    // rather than to the focused helper.
    const auto helper = [this](const QString &text, const char *name, void (frmLink::*run)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, run);
        return b;
    };
    helpers->addWidget(helper(QStringLiteral("Specify Web Address"), "cmdWeb", &frmLink::specifyWebAddress), 0, 0);
    helpers->addWidget(helper(QStringLiteral("Specify Email Address"), "cmdEmail", &frmLink::specifyEmailAddress), 0,
                       1);
    helpers->addWidget(helper(QStringLiteral("Browse For File"), "cmdBrowse", &frmLink::browseForFile), 1, 0);
    m_mailButton = helper(QStringLiteral("Browse For An MS Outlook Item*"), "cmdMail", &frmLink::browseForMail);
    // Mail browsing stays off until setMailFolders() supplies a browser and mail is available.
    m_mailButton->setEnabled(false);
    helpers->addWidget(m_mailButton, 1, 1);
    m_mailNote = new QLabel(kMailNote, this);
    m_mailNote->setObjectName(QStringLiteral("lblMailNote"));
    m_mailNote->setWordWrap(true);
    helpers->addWidget(m_mailNote, 2, 0, 1, 2);
    m_topOption = new QCheckBox(QStringLiteral("Allow Top Folder Selections"), this);
    m_topOption->setObjectName(QStringLiteral("chkTopFolders"));
    m_topOption->setVisible(false);
    helpers->addWidget(m_topOption, 3, 0, 1, 2);
    m_topList = new QListWidget(this);
    m_topList->setObjectName(QStringLiteral("lstTopFolders"));
    m_topList->setSelectionMode(QAbstractItemView::MultiSelection);
    m_topList->setMaximumHeight(90);
    m_topList->setVisible(false);
    helpers->addWidget(m_topList, 4, 0, 1, 2);
    connect(m_topOption, &QCheckBox::toggled, this, &frmLink::showTopFolders);

    m_options = new QGroupBox(QStringLiteral("NOTE: Optional Conditions For Using Selected File ..."), this);
    m_options->setObjectName(QStringLiteral("fraOptions"));
    auto *options = new QGridLayout(m_options);
    m_allFiles = new QCheckBox(
        QStringLiteral("Build Links for all files in this folder ... Using file name as descriptions."), m_options);
    m_allFiles->setObjectName(QStringLiteral("chkAllFiles"));
    m_filter = new QLineEdit(m_options);
    m_filter->setObjectName(QStringLiteral("txtFilter"));
    m_filter->setMaximumWidth(80);
    m_folder = new QCheckBox(QStringLiteral("Build a Link to the Folder containing the selected file."), m_options);
    m_folder->setObjectName(QStringLiteral("chkFolder"));
    m_parametersLabel = new QLabel(QStringLiteral("** Program Parameters (Optional)"), m_options);
    m_parameters = new QLineEdit(m_options);
    m_parameters->setObjectName(QStringLiteral("txtParameters"));
    m_parameters->setMaxLength(999);
    options->addWidget(m_allFiles, 0, 0, 1, 2);
    options->addWidget(new QLabel(QStringLiteral("Optional File Filter ... Supply Extension Only:"), m_options), 1, 0);
    options->addWidget(m_filter, 1, 1);
    options->addWidget(m_folder, 2, 0, 1, 2);
    options->addWidget(m_parametersLabel, 3, 0);
    options->addWidget(m_parameters, 3, 1);
    // The all-files and folder options exclude each other: checking one unchecks the other.
    connect(m_allFiles, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_folder->setChecked(false);
    });
    connect(m_folder, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            m_allFiles->setChecked(false);
    });
    // Starts in the non-program state: the folder option is shown and the parameters are hidden.
    showProgramOptions(false);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &frmLink::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(helpers);
    layout->addWidget(m_options);
    layout->addWidget(buttons);
    m_description->setFocus();
}

void frmLink::setMailFolders(frmOutlookFolders *browser)
{
    m_mailFolders = browser;
    // The mail button needs both a browser and frmOutlookFolders::mailAvailable for the current
    // settings.
    m_mailButton->setEnabled(browser && frmOutlookFolders::mailAvailable(m_settings));
    // The top folders can be chosen until the browser has loaded once.
    m_topOption->setVisible(m_mailButton->isEnabled() && !browser->loadedOnce());
}

void frmLink::showTopFolders(bool shown)
{
    // The list is rebuilt from the browser's top folder names each time it is shown, and left
    // empty when hidden. The note text switches between the loading hint and the instructions for
    // choosing.
    m_topList->clear();
    if (shown && m_mailFolders)
        m_topList->addItems(m_mailFolders->topFolderNames());
    m_topList->setVisible(shown);
    m_mailNote->setText(shown ? kTopFoldersNote : kMailNote);
}

void frmLink::showProgramOptions(bool program)
{
    m_folder->setVisible(!program);
    m_parametersLabel->setVisible(program);
    m_parameters->setVisible(program);
    // Program links show the parameters instead of the folder option, starting empty; request()
    // reads each of them only when it is not hidden.
    if (program)
        m_parameters->clear();
}

void frmLink::specifyWebAddress()
{
    m_value->setEnabled(true);
    m_value->setText(QStringLiteral("http://www."));
    m_value->setFocus();
    // Re-enabling covers a box that was disabled for a mail item. The cursor goes after the prefix
    // without selecting it, ready for typing.
    m_value->end(false);
}

void frmLink::specifyEmailAddress()
{
    m_value->setEnabled(true);
    m_value->setText(QStringLiteral("mailto:"));
    m_value->setFocus();
    m_value->end(false);
}

void frmLink::browseForFile()
{
    m_value->setEnabled(true);
    m_value->clear();
    // The previous value and multiple-file list are dropped first, so a cancelled browse leaves an
    // empty value and no list.
    m_multipleFiles.clear();
    QString folder = m_settings.value(LeafwiseSettings::kMain, kFileOpenDir);
    if (folder.isEmpty())
        folder = platform::SpecialFolders::programFolder() + QStringLiteral("/Databases");
    QStringList files;
    if (m_chooseFiles) {
        // m_chooseFiles, when set, replaces the file dialog and receives the start folder.
        files = m_chooseFiles(folder);
    } else {
        files = QFileDialog::getOpenFileNames(this, QStringLiteral("Select one or more existing files."), folder,
                                              QStringLiteral("All Files (*)"));
    }
    if (files.isEmpty())
        return;
    const QString dir = QFileInfo(files.first()).absolutePath() + QLatin1Char('/');
    // The chosen files' folder, with a trailing slash, becomes the start folder next time.
    m_settings.setValue(LeafwiseSettings::kMain, kFileOpenDir, dir);
    if (files.size() == 1) {
        m_value->setText(files.first());
        // The filter takes the path's last three characters, so "C:/docs/plan.pdf" gives "pdf".
        m_filter->setText(files.first().right(3));
    } else {
        // With several files, the description becomes the marker that request() looks for, the box
        // shows the folder, and the NUL-joined list is kept aside.
        m_description->setText(kMultiple);
        m_value->setText(dir);
        m_multipleFiles = multipleFilesValue(files);
        m_filter->clear();
    }
    const QFileInfo info(m_value->text());
    // A value ending in "exe" in any case, or one naming an existing executable file, counts as a
    // program. A multiple-file value is a folder ending in a slash, so it never counts.
    const bool program =
        m_value->text().endsWith(QStringLiteral("exe"), Qt::CaseInsensitive) || (info.isFile() && info.isExecutable());
    showProgramOptions(program);
}

void frmLink::browseForMail()
{
    if (!m_mailFolders)
        return;
    // Chosen top folders go to the browser only while the option is both shown and checked.
    if (m_topOption->isVisible() && m_topOption->isChecked()) {
        QStringList names;
        for (const QListWidgetItem *item : m_topList->selectedItems())
            names << item->text();
        m_mailFolders->setTopFolderSelection(names);
    }
    const QMetaObject::Connection notes =
        connect(m_mailFolders, &frmOutlookFolders::loadingNote, this, [this](const QString &text) {
            m_mailNote->setText(text);
            m_mailNote->repaint(); // loading runs before the event loop sees the label again
        });
    const bool built = m_mailFolders->browse();
    disconnect(notes);
    // Once the browser has loaded, top folders can no longer be picked, so their controls are
    // hidden.
    if (m_mailFolders->loadedOnce()) {
        m_topOption->setVisible(false);
        m_topList->setVisible(false);
    }
    if (built) {
        m_value->setText(m_mailFolders->linkValue());
        m_description->setText(m_mailFolders->linkDescription());
    }
    // A mail item value locks the box; any other value leaves it editable.
    m_value->setEnabled(linkKindOf(m_value->text()) != LinkKind::MailItem);
}

void frmLink::accept()
{
    if (m_value->text().isEmpty()) {
        QMessageBox::information(this, windowTitle(), QStringLiteral("Link Value required."));
        m_value->setFocus();
        return;
    }
    // request() returns an empty LinkRequest unless this flag was set.
    m_accepted = true;
    QDialog::accept();
}

LinkRequest frmLink::request() const
{
    LinkRequest request;
    if (!m_accepted)
        return request;
    // The multiple-file list counts only while the description still reads the marker. If the user
    // edits the description, the folder shown in the box is used instead.
    const bool multiple = m_description->text() == kMultiple && !m_multipleFiles.isEmpty();
    request.value = multiple ? m_multipleFiles : m_value->text();
    // An empty description is stored as a fixed placeholder text.
    request.description =
        m_description->text().isEmpty() ? QStringLiteral("No Description Needed") : m_description->text();
    // isHidden follows showProgramOptions() even before the dialog is shown, unlike isVisible.
    request.parameters = !m_parameters->isHidden() ? m_parameters->text() : QString();
    request.allFiles = m_allFiles->isChecked();
    request.filter = m_filter->text();
    request.folder = m_folder->isChecked() && !m_folder->isHidden();
    return request;
}

} // namespace leafwise
