/*
 * Holds the fixed English texts of the handheld message boxes and questions as plain char arrays,
 * so each caller converts them to QString itself. offerInstall and the user list dialog show them,
 * the dialog boxes using kCaption as their title.
 */
#include "quillmere/handheld/handheld_texts.h"

namespace quillmere::handheld_texts {

const char kCaption[] = "Quillmere Professional";

const char kUserGone[] = "Palm User selected the last time does not exist anymore. \nThe first User in the list is "
                         "taken to be the Palm User now.";
const char kErrorGettingUser[] = "Error getting Palm user name";
// Shown by the user list dialog when OK is pressed with no row selected, and the dialog stays
// open.
const char kMakeSelection[] = "Please make a selection from the list.";
// Shown by offerInstall when the waiting copy in the user's Install folder is the saved file
// itself.
const char kSavingIntoInstall[] =
    "You are saving the Tree directly into the Install folder, which is not recommended. \nAfter your next "
    "HotSync, the Tree will not be available on this Windows computer.\nIt is recommended that you save your "
    "tree into folder other than the Install folder.";
const char kInstallError[] = "An error prevented the file from being installed on your Palm Computing device.";
// Filled through QString::arg, where %1 takes the file and %2 the handheld user's name.
const char kAlreadyWaiting[] = "File %1 already exists in %2's dowloaded directory. \nDo you want to Overwrite?";
const char kCannotDelete[] = "Could not delete the file. Save the Tree as another name and try installing.";
// Shown when the install library cannot be loaded at all.
const char kReinstall[] = "An error prevented the file from being installed on your Palm Computing device. Please "
                          "reinstall the software that came with the device.";
const char kBackupWarning[] =
    "Warning: you are saving into a backup folder.\n\nThe Tree you are saving may be overwritten the next time "
    "you perform a HotSync if it also exists on your handheld.\nWe recommend that you save the tree into "
    "another folder, preferably outside of the HotSync hierarchy.";
const char kCreateBackupFolder[] = "Backup folder does not exists..Create folder?";

} // namespace quillmere::handheld_texts
