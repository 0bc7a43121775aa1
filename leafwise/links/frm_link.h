#pragma once

#include "leafwise/links/link_request.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace leafwise {

class LeafwiseSettings;
class frmOutlookFolders;

// The link dialog ("Linking To Other Resources"): a description and a
// value, helpers that start a web or mail address, a file browser (one
// file, or several) with the options for the chosen file, and the mail
// folder browser when the mail store can be read. OK needs a value ("Link Value
// required."); Cancel returns an empty value.
class frmLink : public QDialog {
    Q_OBJECT

public:
    // Chooses existing files starting in a folder; empty when cancelled.
    using FilesChooser = std::function<QStringList(const QString &folder)>;

    frmLink(LeafwiseSettings &settings, const QString &description, const QString &value, QWidget *parent = nullptr);

    void setFilesChooser(FilesChooser chooser) { m_chooseFiles = std::move(chooser); }
    // The one mail folder browser of the window, kept between dialogs.
    void setMailFolders(frmOutlookFolders *browser);

    // The request as the dialog returns it (empty value after Cancel).
    LinkRequest request() const;

    QLineEdit *descriptionBox() const { return m_description; }
    QLineEdit *valueBox() const { return m_value; }
    QLineEdit *parametersBox() const { return m_parameters; }
    QLineEdit *filterBox() const { return m_filter; }
    QCheckBox *allFilesOption() const { return m_allFiles; }
    QCheckBox *folderOption() const { return m_folder; }
    QPushButton *mailButton() const { return m_mailButton; }
    QLabel *mailNote() const { return m_mailNote; }
    QCheckBox *topFolderOption() const { return m_topOption; }
    QListWidget *topFolderList() const { return m_topList; }

    void specifyWebAddress();
    void specifyEmailAddress();
    void browseForFile();
    void browseForMail();
    void accept() override;

private:
    void showProgramOptions(bool program);
    void showTopFolders(bool shown);

    LeafwiseSettings &m_settings;
    QLineEdit *m_description;
    QLineEdit *m_value;
    QGroupBox *m_options;
    QCheckBox *m_allFiles;
    QLineEdit *m_filter;
    QCheckBox *m_folder;
    QLabel *m_parametersLabel;
    QLineEdit *m_parameters;
    QPushButton *m_mailButton;
    QLabel *m_mailNote;
    QCheckBox *m_topOption;
    QListWidget *m_topList;
    FilesChooser m_chooseFiles;
    frmOutlookFolders *m_mailFolders = nullptr;
    QString m_multipleFiles; // folder and names separated by NUL
    bool m_accepted = false;
};

// A dialog value for several files: the folder, then each name, NUL-separated.
QString multipleFilesValue(const QStringList &paths);

} // namespace leafwise
