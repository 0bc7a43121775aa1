/*
 * Holds the message and title texts as plain char constants, so callers convert them, for example
 * with QString::fromLatin1 as the old-layout reader does. Some texts are only the head or tail of
 * a message that the caller completes with a path or a file name. Line breaks inside the texts are
 * CR LF pairs.
 */
#pragma once

// The program's own message texts about its data, with their box titles.
namespace clipsheaf::msg {

// Titles for the message boxes that show the texts below.
inline constexpr char kTitleError[] = "Error";
inline constexpr char kTitleInformation[] = "Information";
inline constexpr char kTitleConfirmation[] = "Confirmation";

// The blank line, made of two CR LF pairs, separates the question from the hint about the option
// that turns this dialog off.
inline constexpr char kConfirmDeletion[] =
    "Are you sure you want to delete?  (pressing Cancel below will restore all changes you make)\r\n\r\nThis "
    "dialog can be disabled from the Miscellaneous tab in General Options.";

// Shown when a category name is refused, for example one that reads as a number.
inline constexpr char kInvalidCategoryName[] =
    "Please enter a valid category name (can contain numbers, but cannot be a number).";
inline constexpr char kDuplicateCategoryName[] = "There is already a category with this name, please re-enter.";

// The text states that the data is lost, so it fits only the case where no data file can be found
// at all.
inline constexpr char kDataFileNotFound[] =
    "Most recent database file has not been found.  The only way this could have happened is if "
    "you manually deleted the database file, or the program abnormally terminated.  Either way, "
    "your data has been lost.  If the program abnormally terminated, you should set up the "
    "auto-save options to avoid this from happening again.";
// Asks before a file of the earlier layout is converted, and kConversionDone follows a successful
// conversion.
inline constexpr char kOldFormat[] =
    "Database seems to have old data format, press OK to attempt to convert and save in new format.";
inline constexpr char kConversionDone[] = "Conversion successful!  You shouldn't encounter this again.";
// The load goes on without the faulty item.
inline constexpr char kItemDiscarded[] =
    "An error has occured while loading data.  Item where error occurred will be discarded.";
// Followed by the missing path and " not found."
inline constexpr char kBitmapMissing[] =
    "Error loading a bitmap item, bitmap data file not found.  Please be sure that if you moved "
    "this database, you shipped ALL files with it (i.e. data.db, data.db.bXXX).\r\n\r\n";
// The old-layout reader shows this with the missing path and kBitmapNotFoundSuffix appended.
// kBitmapMissing differs only in the example file names it gives.
inline constexpr char kOldBitmapMissing[] =
    "Error loading a bitmap item, bitmap data file not found.  Please be sure that if you moved "
    "this database, you shipped ALL files with it (i.e. data.db, b...XXX).\r\n\r\n";
inline constexpr char kBitmapNotFoundSuffix[] = " not found.";
// Followed by a blank, the copy's name in double quotes and kCorruptRequest.
inline constexpr char kCorruptCopied[] =
    "An error occured while loading data.  A copy of the data file has been created and named";
// Starts with the period that closes the sentence of kCorruptCopied, after the copy's name.
inline constexpr char kCorruptRequest[] =
    ".\r\n\r\nPlease send this file to support@dunmarrow.example so that the fault can be found "
    "and fixed.";
inline constexpr char kLoadingBackup[] =
    "Click OK to attempt to load the most recent backup file now (after loaded, it's recommended "
    "you click the \"Save As...\" button and save the data under a different file name)...";
inline constexpr char kNoBackup[] =
    "A backup file cannot be located.  It's recommended that you check the \"Create backup "
    "file...\" option in the \"Saving Data\" (General Options icon) to avoid this from happening "
    "again.";
// Shown when no category is left.
inline constexpr char kNoDataLeft[] = "There is currently no data.  Please create a new category now.";
inline constexpr char kSaveBeforeContinuing[] =
    "Contents of current group has changed, would you like to save now before continuing?";

inline constexpr char kExampleLoaded[] =
    "The example data file (for the Example Page) is currently loaded.  It is recommended that "
    "you work within your own data file and not change this one.\r\n\r\nWould you like to open an "
    "existing data file (i.e. one you have been working with)?";
inline constexpr char kPreviousFileLocated[] =
    "Your previous data file has been located.  If you wish to load it, just click \"Open\" "
    "(after clicking OK here).";
inline constexpr char kStartFromScratch[] =
    "If you want to create your own data file and start from scratch, just click the \"New group "
    "list\" tool button (left most button).";
inline constexpr char kOpenDataFileTitle[] = "Open Data File";
// A description and a file pattern separated by "|".
inline constexpr char kDataFileFilter[] = "Clipsheaf Database (*.db)|*.db";
inline constexpr char kNewDataFileName[] = "new data file name.db";

// Failure to write the data file; the old file stays as it was.
inline constexpr char kSaveFailed[] = "The data could not be saved.  The data file on disk has been left as it was.";

} // namespace clipsheaf::msg
