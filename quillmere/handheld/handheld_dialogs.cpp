/*
 * Shows the handheld questions as modal dialogs and message boxes over the stored parent widget.
 * Each one runs exec and turns the answer into the plain value HandheldUi expects.
 */
#include "quillmere/handheld/handheld_dialogs.h"

#include "quillmere/handheld/handheld_texts.h"
#include "quillmere/handheld/install_tree_dialog.h"
#include "quillmere/handheld/palm_user_dialog.h"

#include <QFileDialog>
#include <QMessageBox>

namespace quillmere {

int HandheldDialogs::chooseUser(platform::HandheldInstallApi &api, HandheldSettings &settings)
{
    CPalmUserDialog dialog(api, settings, m_parent);
    // The result of exec is ignored; chosenUser is returned however the dialog was closed.
    dialog.exec();
    return dialog.chosenUser();
}

void HandheldDialogs::message(const QString &text)
{
    QMessageBox::warning(m_parent, handheld_texts::kCaption, text);
}

bool HandheldDialogs::confirm(const QString &text)
{
    // Ok is the default button, and only Ok counts as yes; Cancel or any other answer returns
    // false.
    return QMessageBox::question(m_parent, handheld_texts::kCaption, text, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok) == QMessageBox::Ok;
}

bool HandheldDialogs::askInstall()
{
    CInstallTreeDialog dialog(m_parent);
    return dialog.exec() == QDialog::Accepted;
}

QString HandheldDialogs::chooseBackupFile(const QString &folder)
{
    QFileDialog dialog(m_parent);
    dialog.setObjectName("dlgOpenFromBackup");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDirectory(folder);
    dialog.setNameFilters({"Tree Files (QM_*.pdb)", "All Files (*)"});
    // A rejected dialog, or one with no selection, gives empty, meaning there is nothing to open.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace quillmere
