/*
 * Drives the main window end to end through its public hooks, and through widgets found by object
 * name. It covers the startup defaults, the free-up job and the controls it disables, tray icon
 * colours and captions, the regular, critical and idle triggers, settings saved on close, and the
 * Free and Run list with its manage and error dialogs. Each test builds the window from a fresh
 * WindowFixture, so stored settings start empty unless the test writes registry values before
 * open(). Jobs keep running after the call that starts them returns. Tests therefore poll
 * isWorking() through waitFor, and TearDown waits the same way before it destroys the window.
 */
#include "platform/core/autostart_entry.h"
#include "platform/core/registry_store.h"
#include "ramsweep/engine/amount_table.h"
#include "ramsweep/schedule/command_line.h"
#include "platform/testing/dialog_responder.h"
#include "ramsweep/tests/window_fixture.h"
#include "ramsweep/ui/frm_manage_entries.h"
#include "ramsweep/ui/performance_chart.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QSlider>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QAbstractButton>
#include <QPushButton>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace ramsweep;
using namespace ramsweep::testing;

namespace {
constexpr std::uint64_t MB = 1048576;

// Matches the exact text, mnemonic ampersand included, and returns null when no action has that
// text.
QAction *menuAction(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}

class RamsweepWindow : public ::testing::Test {
protected:
    WindowFixture fx;
    std::unique_ptr<TfrmRamsweep> window;

    // The new window is built before any previous one is released. Tests that reopen therefore
    // close or reset the old window first.
    void open() { window = std::make_unique<TfrmRamsweep>(fx.services()); }
    // Searches all descendants of the window by object name and type, and returns null when none
    // matches.
    template <typename T> T *child(const char *name) { return window->findChild<T *>(name); }
    // Blocks until the running job ends, and fails the test if waitFor gives up first.
    void finishJob()
    {
        ASSERT_TRUE(waitFor([&] { return !window->isWorking(); }));
    }
    // Waits for any job still running so the window is not destroyed mid-job. The result is
    // ignored because cleanup must go on even after a failed test.
    void TearDown() override
    {
        if (window)
            waitFor([&] { return !window->isWorking(); });
        window.reset();
    }
};
} // namespace

TEST_F(RamsweepWindow, OpensOnStatisticsWithTheDefaultAmountSelected)
{
    open();
    window->show();
    // Seven pages, and the window opens on the Statistics tab.
    EXPECT_EQ(child<QTabWidget>("pages")->count(), 7);
    EXPECT_EQ(child<QTabWidget>("pages")->tabText(child<QTabWidget>("pages")->currentIndex()), "Statistics");
    EXPECT_EQ(child<QListWidget>("lstAmount")->currentItem()->text(), "32 MB") << "half of 64 MB";
    // The caption shows the available memory from the fixture. 100 MB is written with one decimal,
    // while smaller values get three decimals, for example 1 MB becomes "1.000 MB".
    EXPECT_EQ(window->windowTitle(), "100.0 MB - Ramsweep Pro");
    EXPECT_EQ(child<QLabel>("lblRefresh")->text(), "Refresh every 2 sec");
    // Thresholds are shown in KB with a dot as thousands separator: "3.000" is a critical amount
    // of 3000 KB and "6.000" is a yellow amount of 6000 KB.
    EXPECT_EQ(child<QSpinBox>("edtCritical")->text(), "3.000");
    EXPECT_EQ(child<QSpinBox>("edtYellow")->text(), "6.000");
    QStringList menu;
    for (QAction *a : window->trayMenu()->actions())
        menu << a->text();
    // Empty texts are separators. The three Free up items are the default tray amounts.
    EXPECT_EQ(menu,
              (QStringList {"&Show Ramsweep Pro", "&Background Activity", "", "Free and &Run", "", "&Free up 10 MB",
                            "Fr&ee up 18 MB", "Free &up 40 MB", "", "E&xit Ramsweep Pro"}));
    EXPECT_EQ(window->trayMenu()->defaultAction()->text(), "&Show Ramsweep Pro");
    // The first regular time after the fixture clock of 10:00:30 is 10:30.
    EXPECT_EQ(window->nextRegularTime(), QDateTime(QDate(2024, 5, 1), QTime(10, 30)));
}

TEST_F(RamsweepWindow, AllocateAndFreeDisablesUntilTheJobEnds)
{
    open();
    window->show();
    child<QTabWidget>("pages")->setCurrentIndex(0);
    child<QListWidget>("lstAmount")->setCurrentRow(2); // 4 MB
    child<QLineEdit>("edtTimes")->setText("2");
    fx.memory->available = 1 * MB; // never enough: both passes run
    // No waiting between passes, so both passes finish quickly.
    fx.sleepMs = 0;
    auto *allocate = child<QPushButton>("btnAllocate");
    QTest::mouseClick(allocate, Qt::LeftButton);
    // The click starts the job at once. While it runs, Allocate and the tray items that start work
    // or exit are disabled, but Show stays enabled so the window can still be reached.
    EXPECT_TRUE(window->isWorking());
    EXPECT_FALSE(allocate->isEnabled());
    EXPECT_FALSE(menuAction(window->trayMenu(), "E&xit Ramsweep Pro")->isEnabled());
    EXPECT_FALSE(menuAction(window->trayMenu(), "&Free up 10 MB")->isEnabled());
    EXPECT_FALSE(menuAction(window->trayMenu(), "Free and &Run")->isEnabled());
    EXPECT_TRUE(menuAction(window->trayMenu(), "&Show Ramsweep Pro")->isEnabled());
    // Starting a job switches to page 1.
    EXPECT_EQ(child<QTabWidget>("pages")->currentIndex(), 1);
    EXPECT_FALSE(window->startFreeJob(8, 1, 0, 0)) << "a second job is refused while one runs";
    finishJob();
    EXPECT_TRUE(allocate->isEnabled());
    EXPECT_TRUE(menuAction(window->trayMenu(), "E&xit Ramsweep Pro")->isEnabled());
    EXPECT_TRUE(menuAction(window->trayMenu(), "Free and &Run")->isEnabled());
    // Both passes ran because 1 MB is never enough. Each pass claims the chosen 4 MB once, so
    // claims is 2, and the accepted Times value is stored in the settings.
    EXPECT_EQ(fx.allocator->claims, 2);
    EXPECT_EQ(fx.allocator->lastBytes, 4 * MB);
    EXPECT_EQ(window->settings().times, 2);
    EXPECT_EQ(window->windowTitle(), "1.000 MB - Ramsweep Pro");
}

TEST_F(RamsweepWindow, TimesFieldIsClamped)
{
    open();
    // With nothing available every pass runs, so claims equals the Times value the window
    // accepted.
    fx.memory->available = 0;
    struct Case {
        const char *typed;
        const char *shown;
        int claims;
    } cases[] = {{"99", "20", 20}, {"abc", "1", 1}, {"0", "1", 1}};
    for (const Case &c : cases) {
        // claims adds up across jobs, so it is reset for each case.
        fx.allocator->claims = 0;
        child<QLineEdit>("edtTimes")->setText(c.typed);
        QTest::mouseClick(child<QPushButton>("btnAllocate"), Qt::LeftButton);
        finishJob();
        EXPECT_EQ(child<QLineEdit>("edtTimes")->text(), c.shown);
        EXPECT_EQ(fx.allocator->claims, c.claims) << c.typed;
    }
}

TEST_F(RamsweepWindow, CountdownCaptionAndBlinkingWorkIcon)
{
    // 20 ms stands for one second, so the countdown and the working steps take little real time.
    fx.sleepMs = 20;
    fx.memory->available = 0;
    open();
    QStringList captions;
    QStringList pictures;
    // The tray picture is read at every caption change, so the two lists line up entry by entry.
    QObject::connect(window.get(), &QWidget::windowTitleChanged, [&](const QString &t) {
        captions << t;
        pictures << window->trayPictureName();
    });
    // This command line gives a five-step Waiting countdown and then three Working passes, as the
    // expected captions show.
    window->applyCommandLine(parseCommandLine({"F2", "T3"}, {}));
    EXPECT_TRUE(window->isWorking());
    finishJob();
    // A caption can be set again unchanged, so duplicates are dropped to leave the sequence of
    // distinct captions.
    captions.removeDuplicates();
    const QString base = "0.000 MB - Ramsweep Pro";
    // Pass 1 shows plain Working and later passes add their number. When the job ends, the caption
    // returns to the bare memory value.
    EXPECT_EQ(captions,
              (QStringList {base + " - Waiting (5)", base + " - Waiting (4)", base + " - Waiting (3)",
                            base + " - Waiting (2)", base + " - Waiting (1)", base + " - Working",
                            base + " - Working (2)", base + " - Working (3)", base}));
    EXPECT_EQ(pictures.first(), "ICON_RED") << "the colour stays during the countdown";
    // While working, the icon switches between two work pictures. Afterwards it is red again
    // because 0 bytes is below the critical amount.
    EXPECT_TRUE(pictures.contains("ICON_WORK"));
    EXPECT_TRUE(pictures.contains("ICON_WORK2"));
    EXPECT_EQ(window->trayPictureName(), "ICON_RED");
}

TEST_F(RamsweepWindow, TrayIconColourAndBackgroundPictures)
{
    platform::RegistryStore store(fx.dir.path() + "/registry");
    platform::RegistryKey key = store.createKey(kSettingsKey);
    // Stored values are in KB: yellow at 3000 KB and critical at 500 KB. The window reads the
    // critical amount under the suffixed value name.
    key.writeInt("Yellow 4.1", 3000);
    key.writeInt("CriticalRAM 4.1", 500);
    open();
    struct Case {
        std::uint64_t bytes;
        const char *picture;
        const char *tip;
    } cases[] = {{400 * MB, "ICON_GREEN", "400.0 MB"},
                 {2048 * 1024, "ICON_YELLOW", "2.000 MB"},
                 {450 * 1024, "ICON_RED", "0.439 MB"}};
    for (const Case &c : cases) {
        fx.memory->available = c.bytes;
        // refresh() reads memory now instead of waiting for the timer.
        window->refresh();
        EXPECT_EQ(window->trayPictureName(), c.picture);
        EXPECT_EQ(window->trayIcon()->toolTip(), c.tip);
    }
    // Turning background activity off from the tray adds _O to the picture name, unticks the page
    // checkbox and disables the regular amount choice.
    menuAction(window->trayMenu(), "&Background Activity")->trigger();
    EXPECT_EQ(window->trayPictureName(), "ICON_RED_O");
    EXPECT_FALSE(child<QCheckBox>("chkBackground")->isChecked());
    EXPECT_FALSE(child<QComboBox>("cmbRegularAmount")->isEnabled());
    const QImage image = window->currentTrayImage();
    EXPECT_EQ(image.size(), QSize(16, 16));
}

TEST_F(RamsweepWindow, RegularTimeFallingDuringAJobIsServedAfterIt)
{
    open();
    fx.memory->available = 0;
    fx.sleepMs = 30;
    ASSERT_TRUE(window->startFreeJob(1, 1, 0, 3));
    const QDateTime due = window->nextRegularTime();
    // The clock moves 5 seconds past the due time while a job runs, but refresh leaves the due
    // time as it was instead of starting a second job.
    fx.now = due.addSecs(5);
    window->refresh();
    EXPECT_EQ(window->nextRegularTime(), due) << "nothing happens while a job runs";
    finishJob();
    const int claims = fx.allocator->claims;
    // The first refresh after the job starts the overdue regular free-up and moves the next time
    // from 10:30 to 11:00.
    window->refresh();
    EXPECT_TRUE(window->isWorking()) << "the first refresh after the job serves it";
    EXPECT_EQ(window->nextRegularTime(), QDateTime(QDate(2024, 5, 1), QTime(11, 0)));
    finishJob();
    EXPECT_GT(fx.allocator->claims, claims);
    // The regular job claims the table amount that the settings select.
    EXPECT_EQ(fx.allocator->lastBytes, std::size_t(AmountTable::amountMb(window->settings().regularAmount)) * MB);
}

TEST_F(RamsweepWindow, CriticalFreeUpOnTheFourthSecond)
{
    open();
    fx.memory->available = 1000 * 1024; // below the 3.000 KB critical amount
    // Each criticalTick counts as one second below the critical amount. Three ticks start nothing
    // and the fourth starts a free-up.
    for (int second = 1; second <= 3; ++second) {
        window->criticalTick();
        EXPECT_FALSE(window->isWorking()) << second;
    }
    window->criticalTick();
    EXPECT_TRUE(window->isWorking());
    finishJob();
    EXPECT_EQ(fx.allocator->lastBytes, 14 * MB);
}

TEST_F(RamsweepWindow, HardIdleDetectionOnABusyMachineFreesNothing)
{
    platform::RegistryStore store(fx.dir.path() + "/registry");
    platform::RegistryKey key = store.createKey(kSettingsKey);
    // Hard idle limit of 25 percent for 5 seconds. With usage fixed at 95 percent the machine
    // never counts as idle.
    key.writeInt("HardPercent", 25);
    key.writeInt("HardSeconds", 5);
    key.writeInt("HardAction", 1);
    open();
    fx.cpuUsage = 95;
    QStringList captions;
    QObject::connect(window.get(), &QWidget::windowTitleChanged, [&](const QString &t) { captions << t; });
    ASSERT_TRUE(window->startFreeJob(4, 3, 2, 0));
    finishJob();
    EXPECT_EQ(fx.allocator->claims, 0);
    // The caption counts Idle Detect up to 6 and never reaches 7. The job then ends without
    // claiming anything, and Allocate is enabled again.
    EXPECT_TRUE(captions.contains("100.0 MB - Ramsweep Pro - Idle Detect (6)"));
    EXPECT_FALSE(captions.contains("100.0 MB - Ramsweep Pro - Idle Detect (7)"));
    EXPECT_TRUE(child<QPushButton>("btnAllocate")->isEnabled());
}

TEST_F(RamsweepWindow, SettingsAndStartAtLoginAreWrittenOnClose)
{
    open();
    window->show();
    // Amount index 10 is 20 MB. Setting Menu2 renames the second tray free-up item at once, and
    // icon action 3 makes that item the double-click default.
    child<QComboBox>("cmbMenu2")->setCurrentIndex(10);
    EXPECT_EQ(menuAction(window->trayMenu(), "Fr&ee up 20 MB")->text(), "Fr&ee up 20 MB");
    child<QComboBox>("cmbIconAction")->setCurrentIndex(3);
    EXPECT_EQ(window->trayMenu()->defaultAction()->text(), "Fr&ee up 20 MB");
    EXPECT_EQ(child<QComboBox>("cmbIconAction")->itemText(3), "Free up 20 MB");
    // Closing writes the settings. The critical amount is stored only under the suffixed name.
    ASSERT_TRUE(window->close());
    platform::RegistryStore store(fx.dir.path() + "/registry");
    const platform::RegistryKey key = store.openKey(kSettingsKey);
    EXPECT_EQ(key.readInt("Menu2"), 10);
    EXPECT_EQ(key.readInt("IconAction"), 3);
    EXPECT_EQ(key.readInt("CriticalRAM 4.1"), 3000);
    EXPECT_FALSE(key.hasValue("CriticalRAM"));
    // Start at login is on by default, so close wrote the autostart entry: the program path
    // followed by Startup.
    platform::AutostartEntry entry(kRunEntryName, fx.dir.path() + "/autostart");
    EXPECT_EQ(entry.commandLine(), (QStringList {"/opt/ramsweep/bin/ramsweep", "Startup"}));

    // The reopened window reads Menu2 back. Unticking start at login removes the autostart entry
    // immediately and disables the startup amount.
    open();
    window->show();
    EXPECT_EQ(window->settings().menu2, 10);
    child<QCheckBox>("chkAutoRun")->click();
    EXPECT_FALSE(entry.exists());
    EXPECT_FALSE(child<QComboBox>("cmbStartupAmount")->isEnabled());
}

TEST_F(RamsweepWindow, CloseIsRefusedWhileWorking)
{
    open();
    window->show();
    // 50 ms per second keeps the job running long enough for the first close() to find it working.
    fx.sleepMs = 50;
    ASSERT_TRUE(window->startFreeJob(1, 1, 0, 2));
    EXPECT_FALSE(window->close());
    finishJob();
    EXPECT_TRUE(window->close());
}

TEST_F(RamsweepWindow, CloseAfterJobFromTheCommandLine)
{
    open();
    window->show();
    bool closed = false;
    QObject::connect(window.get(), &TfrmRamsweep::closed, [&] { closed = true; });
    // With this command line the window emits closed once the job it started ends.
    window->applyCommandLine(parseCommandLine({"F1", "D0", "C"}, {}));
    finishJob();
    EXPECT_TRUE(closed);
}

TEST_F(RamsweepWindow, FreeAndRunStartsTheProgramAfterTheJob)
{
    // The script writes its own $0 into the marker. The space in its name checks that the path
    // arrives as a single argument.
    const QString marker = fx.dir.path() + "/started";
    const QString script = fx.dir.path() + "/my tool.sh";
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("#!/bin/sh\necho \"$0\" > '%1'\n").arg(marker).toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    open();
    fx.sleepMs = 0;
    // Amount index 2 is 4 MB, as the claim check below confirms.
    window->freeAndRunList().add({"my tool (4 MB)", script, 2});
    // The submenu is read after the tray menu has been shown and hidden. It then holds Manage
    // Entries, a separator and one action per entry.
    window->trayMenu()->popup(QPoint(0, 0));
    window->trayMenu()->hide();
    QMenu *submenu = menuAction(window->trayMenu(), "Free and &Run")->menu();
    ASSERT_EQ(submenu->actions().size(), 3);
    EXPECT_EQ(submenu->actions()[0]->text(), "&Manage Entries");
    EXPECT_TRUE(submenu->actions()[1]->isSeparator());
    // Triggering the entry shows the frmShowRun notice with the entry's text while the job runs.
    // The program starts after the job, and the notice then closes by itself.
    submenu->actions()[2]->trigger();
    auto *notice = window->findChild<QWidget *>("frmShowRun");
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(window->findChild<QLabel *>("lblMenuText")->text() == "my tool (4 MB)");
    finishJob();
    EXPECT_EQ(fx.allocator->lastBytes, 4 * MB);
    // The script runs on its own, so the test waits until the marker has content.
    ASSERT_TRUE(waitFor([&] { return QFile::exists(marker) && QFile(marker).size() > 0; }));
    QFile started(marker);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll().trimmed(), script.toUtf8()) << "started directly with its path as one argument";
    EXPECT_TRUE(waitFor([&] { return !window->freeAndRunWindow(); }, 3000)) << "the notice closes";
}

TEST_F(RamsweepWindow, FreeAndRunWithAMissingProgram)
{
    open();
    window->freeAndRunList().add({"gone", fx.dir.path() + "/nothing-here", 2});
    // The missing program is caught before any job starts: nothing is freed and Program Not Found
    // opens instead.
    window->runFreeAndRunEntry(0);
    EXPECT_FALSE(window->isWorking());
    EXPECT_EQ(fx.allocator->claims, 0);
    auto *error = window->findChild<QDialog *>("frmErrorRun");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->windowTitle(), "Program Not Found");
    window->runFreeAndRunEntry(0); // ignored while the window is open
    EXPECT_EQ(window->findChildren<QDialog *>("frmErrorRun").size(), 1);
    QTest::mouseClick(error->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    // The dialog deletes itself when OK closes it, so freeAndRunWindow becomes null.
    EXPECT_TRUE(waitFor([&] { return !window->freeAndRunWindow(); }, 3000));
}

TEST_F(RamsweepWindow, ManageEntriesAddChangeRemove)
{
    const QString program = fx.dir.path() + "/notepad.sh";
    // An empty file is enough, because chooseProgram only checks that the path exists.
    QFile(program).open(QIODevice::WriteOnly);
    open();
    child<QListWidget>("lstAmount")->setCurrentRow(8); // 16 MB
    window->trayMenu()->popup(QPoint(0, 0));
    window->trayMenu()->hide();
    // The first submenu action opens Manage Entries.
    menuAction(window->trayMenu(), "Free and &Run")->menu()->actions()[0]->trigger();
    auto *manage = window->findChild<TfrmManageEntries *>("frmManageEntries");
    ASSERT_TRUE(manage);
    EXPECT_EQ(manage->windowTitle(), "Manage Entries in Free and Run Menu");
    // Change stays disabled with no row selected, and OK stays disabled until both a program and a
    // menu text are set.
    EXPECT_FALSE(manage->findChild<QPushButton *>("btnChange")->isEnabled());
    QTest::mouseClick(manage->findChild<QPushButton *>("btnAdd"), Qt::LeftButton);
    EXPECT_EQ(manage->findChild<QLabel *>("lblEditTitle")->text(), "Add an Entry to the Free and Run Menu");
    EXPECT_EQ(manage->findChild<QLineEdit *>("edtProgram")->toolTip(),
              "Please select the program to run using the \"Browse\" button");
    EXPECT_FALSE(manage->findChild<QPushButton *>("btnOK")->isEnabled());
    // A missing path is refused and the fields stay as they were.
    EXPECT_FALSE(manage->chooseProgram(fx.dir.path() + "/missing"));
    ASSERT_TRUE(manage->chooseProgram(program));
    // The field shows the base name without its extension. The proposed text adds the amount,
    // starting from the window's 16 MB and following the amount box.
    EXPECT_EQ(manage->findChild<QLineEdit *>("edtProgram")->text(), "notepad");
    EXPECT_EQ(manage->findChild<QLineEdit *>("edtText")->text(), "notepad (16 MB)");
    manage->findChild<QComboBox *>("cmbAmount")->setCurrentIndex(10);
    EXPECT_EQ(manage->findChild<QLineEdit *>("edtText")->text(), "notepad (20 MB)");
    QTest::mouseClick(manage->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    auto *list = manage->findChild<QListWidget *>("lstEntries");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(window->freeAndRunList().at(0).programPath, program);

    // Entries are kept in text order, so Alpha becomes row 0. Cancel rebuilds the list page from
    // the list, so Alpha appears there.
    window->freeAndRunList().add({"Alpha", program, 0});
    QTest::mouseClick(manage->findChild<QPushButton *>("btnCancel"),
                      Qt::LeftButton); // refreshes nothing on the list page
    list->setCurrentRow(0);
    QTest::mouseClick(manage->findChild<QPushButton *>("btnChange"), Qt::LeftButton);
    manage->findChild<QLineEdit *>("edtText")->setText("zed");
    QTest::mouseClick(manage->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    // Renaming Alpha to zed moves it after notepad, and the selection follows it to row 1.
    EXPECT_EQ(list->item(0)->text(), "notepad (20 MB)");
    EXPECT_EQ(list->item(1)->text(), "zed");
    EXPECT_EQ(list->currentRow(), 1);
    list->setCurrentRow(0);
    QTest::mouseClick(manage->findChild<QPushButton *>("btnRemove"), Qt::LeftButton);
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->currentRow(), 0) << "the last entry is selected";
    platform::RegistryStore store(fx.dir.path() + "/registry");
    // Each change reaches the Free and Run key at once, with entries numbered from 0.
    EXPECT_EQ(store.openKey(kFreeAndRunKey).readString("Display 0"), "zed");
    manage->close();
    // Closing deletes the dialog, so the window no longer reports an open Free and Run window.
    EXPECT_TRUE(waitFor([&] { return !window->freeAndRunWindow(); }, 3000));
}

// The entries come back after a restart (a new window on the same stored
// settings, as the program builds at start): in the submenu, in the manage
// window, and a change made then keeps the entries it did not touch.
TEST_F(RamsweepWindow, FreeAndRunEntriesSurviveARestart)
{
    const QString program = fx.dir.path() + "/tool.sh";
    QFile(program).open(QIODevice::WriteOnly);
    open();
    // Added out of order and in mixed case. After the restart they appear sorted without regard to
    // case.
    window->freeAndRunList().add({"b editor", program, 1});
    window->freeAndRunList().add({"A tool", program, 2});
    // Destroying the window ends the first run, and the entries persist in the registry under the
    // fixture directory.
    window.reset();

    open();
    window->trayMenu()->popup(QPoint(0, 0));
    window->trayMenu()->hide();
    QStringList submenu;
    for (QAction *a : menuAction(window->trayMenu(), "Free and &Run")->menu()->actions())
        submenu << a->text();
    EXPECT_EQ(submenu, (QStringList {"&Manage Entries", "", "A tool", "b editor"}));

    menuAction(window->trayMenu(), "Free and &Run")->menu()->actions()[0]->trigger();
    auto *manage = window->findChild<TfrmManageEntries *>("frmManageEntries");
    ASSERT_TRUE(manage);
    auto *list = manage->findChild<QListWidget *>("lstEntries");
    ASSERT_EQ(list->count(), 2);
    // Row 0 is "A tool". Removing it leaves "b editor", which is renumbered as entry 0 with its
    // program and amount, and no entry 1 remains.
    list->setCurrentRow(0);
    QTest::mouseClick(manage->findChild<QPushButton *>("btnRemove"), Qt::LeftButton);
    manage->close();
    EXPECT_TRUE(waitFor([&] { return !window->freeAndRunWindow(); }, 3000));

    const platform::RegistryStore store(fx.dir.path() + "/registry");
    const platform::RegistryKey key = store.openKey(kFreeAndRunKey);
    EXPECT_EQ(key.readString("Display 0"), "b editor");
    EXPECT_EQ(key.readString("Run 0"), program);
    EXPECT_EQ(key.readInt("Free 0"), 1);
    EXPECT_FALSE(key.hasValue("Display 1"));
}

// The regular interval holds only 5 to 1440 in steps of 5: a typed value
// off the steps is never used and goes to the nearest step when confirmed.
TEST_F(RamsweepWindow, RegularIntervalTakesOnlyStepsOfFive)
{
    platform::RegistryStore store(fx.dir.path() + "/registry");
    platform::RegistryKey key = store.createKey(kSettingsKey);
    // Background and regular freeing both on, so the interval box is enabled.
    key.writeInt("Background", 1);
    key.writeInt("Regular", 1);
    open();
    window->show();
    auto *box = child<QSpinBox>("edtRegularMinutes");
    ASSERT_TRUE(box->isEnabled());
    const struct {
        const char *typed;
        int value;
    } cases[] = {{"7", 5}, {"8", 10}, {"70", 70}, {"1", 5}, {"1439", 1440}, {"999", 1000}, {"45", 45}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        // While the text is being typed, settings keep the last value on a step, so partial text
        // such as "7" is never used.
        EXPECT_EQ(window->settings().regularMinutes % 5, 0) << "a value off the steps is in use";
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->value(), c.value);
        EXPECT_EQ(box->text(), QString::number(c.value));
        EXPECT_EQ(window->settings().regularMinutes, c.value);
    }
}

TEST_F(RamsweepWindow, ChartKeepsTwoHundredValues)
{
    open();
    // 250 refreshes with 0 to 249 MB. Only the latest 200 are kept, so the oldest value left is 50
    // MB.
    for (int i = 0; i < 250; ++i) {
        fx.memory->available = std::uint64_t(i) * MB;
        window->refresh();
    }
    EXPECT_EQ(window->chart()->values().size(), 200u);
    EXPECT_EQ(window->chart()->values().front(), 50 * MB);
    EXPECT_EQ(window->chart()->maximum(), 250 * MB);
}

TEST_F(RamsweepWindow, TrayDoubleClickRunsTheChosenActionUnlessAFreeAndRunWindowIsOpen)
{
    platform::RegistryStore store(fx.dir.path() + "/registry");
    // Icon action 1 makes Background Activity the default tray action.
    store.createKey(kSettingsKey).writeInt("IconAction", 1);
    open();
    EXPECT_EQ(window->trayMenu()->defaultAction()->text(), "&Background Activity");
    // Each emitted double-click toggles background activity, and with it off the picture gains _O.
    emit window->trayIcon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_FALSE(window->settings().background);
    EXPECT_EQ(window->trayPictureName(), "ICON_GREEN_O");
    emit window->trayIcon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(window->settings().background);

    window->freeAndRunList().add({"gone", fx.dir.path() + "/missing", 0});
    // With the missing-program window open, a double-click shows that window again instead of
    // running the default action, and a context click does not open the tray menu.
    window->runFreeAndRunEntry(0);
    QWidget *error = window->freeAndRunWindow();
    ASSERT_TRUE(error);
    error->hide();
    emit window->trayIcon()->activated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(window->settings().background) << "the open window is shown instead";
    EXPECT_TRUE(error->isVisible());
    emit window->trayIcon()->activated(QSystemTrayIcon::Context);
    EXPECT_FALSE(window->trayMenu()->isVisible());
    error->close();
}

TEST_F(RamsweepWindow, ThresholdArrowsStepAndRecolourTheIcon)
{
    // 6050 KB is above the 6000 KB yellow amount, so the icon starts green.
    fx.memory->available = 6050 * 1024;
    open();
    EXPECT_EQ(window->trayPictureName(), "ICON_GREEN");
    auto *yellow = child<QSpinBox>("edtYellow");
    // Each arrow step is 100 KB. At 6100 the available 6050 KB is below yellow and the icon turns
    // yellow, and two steps down give 5900.
    yellow->stepBy(1);
    EXPECT_EQ(yellow->text(), "6.100");
    EXPECT_EQ(window->settings().yellowKb, 6100);
    EXPECT_EQ(window->trayPictureName(), "ICON_YELLOW");
    yellow->stepBy(-2);
    EXPECT_EQ(yellow->text(), "5.900");
    auto *critical = child<QSpinBox>("edtCritical");
    // From 300, one step down reaches 200, and 200 is the lowest value.
    critical->setValue(300);
    critical->stepBy(-1);
    EXPECT_EQ(critical->value(), 200);
    critical->stepBy(-1);
    EXPECT_EQ(critical->value(), 200) << "no change at the bottom";
    // Large values step to a round figure: 12345 steps up to 13.000, not 12.445.
    critical->setValue(12345);
    critical->stepBy(1);
    EXPECT_EQ(critical->text(), "13.000");
    critical->findChild<QLineEdit *>()->selectAll();
    // The dot is read as a thousands separator, so 4.500 becomes 4500 KB.
    QTest::keyClicks(critical, "4.500");
    critical->interpretText();
    EXPECT_EQ(critical->value(), 4500) << "typed with the thousands dot";
    critical->findChild<QLineEdit *>()->selectAll();
    // An over-long number is not taken in full. The text stays short and the settings match the
    // box.
    QTest::keyClicks(critical, "99999999999");
    critical->interpretText();
    EXPECT_LT(critical->text().size(), 14) << "digits beyond the range are refused";
    EXPECT_EQ(window->settings().criticalKb, critical->value());
}

TEST_F(RamsweepWindow, DefaultsButtonAsksAndRestoresThePage)
{
    platform::RegistryStore store(fx.dir.path() + "/registry");
    platform::RegistryKey key = store.createKey(kSettingsKey);
    key.writeInt("HardPercent", 70);
    key.writeInt("SoftSeconds", 9);
    key.writeInt("RegularMinutes", 60);
    open();
    window->show();
    child<QTabWidget>("pages")->setCurrentIndex(4);
    EXPECT_EQ(child<QSpinBox>("edtHardPercent")->value(), 70);
    // The responder answers the next message boxes in order: No keeps the values and Yes resets
    // the page.
    platform::testing::DialogResponder dialogs;
    dialogs.press(QMessageBox::No);
    child<QPushButton>("btnDefaultsIdle")->click();
    EXPECT_EQ(window->settings().hard.percent, 70);
    dialogs.press(QMessageBox::Yes);
    child<QPushButton>("btnDefaultsIdle")->click();
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_EQ(dialogs.texts,
              QStringList(2, QStringLiteral("Do you want to set all values on this page to some good defaults?")));
    EXPECT_EQ(dialogs.captions, QStringList(2, QStringLiteral("Ramsweep")));
    // After Yes, the idle page returns to defaults, here hard percent 45 and soft seconds 60.
    EXPECT_EQ(window->settings().hard.percent, 45);
    EXPECT_EQ(window->settings().soft.seconds, 60);
    EXPECT_EQ(child<QSpinBox>("edtSoftSeconds")->value(), 60);
    EXPECT_EQ(window->settings().regularMinutes, 60) << "other pages keep their values";
}

TEST_F(RamsweepWindow, TitleLabelTogglesTheCaptionValueAndMinimizeGoesToTheTray)
{
    open();
    window->show();
    // Each click on the title label toggles the memory value in the caption.
    child<QAbstractButton>("lblTitle")->click();
    EXPECT_EQ(window->windowTitle(), "Ramsweep Pro");
    child<QAbstractButton>("lblTitle")->click();
    EXPECT_EQ(window->windowTitle(), "100.0 MB - Ramsweep Pro");
    // Slider position 0 is the fastest refresh, 250 ms, while the startup default showed 2 sec.
    child<QSlider>("trkRefresh")->setValue(0);
    EXPECT_EQ(child<QLabel>("lblRefresh")->text(), "Refresh every 250 ms");
    // Minimize hides the window into the tray, so this part runs only where a system tray exists.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        child<QPushButton>("btnMinimizeStatistics")->click();
        EXPECT_FALSE(window->isVisible());
        menuAction(window->trayMenu(), "&Show Ramsweep Pro")->trigger();
        EXPECT_TRUE(window->isVisible());
    }
}
