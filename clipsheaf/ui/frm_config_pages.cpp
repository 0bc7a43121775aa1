// The option pages of the configuration window, each control bound to the
// setting it shows.
#include "clipsheaf/model/hotkey_names.h"
#include "clipsheaf/ui/clip_message.h"
#include "clipsheaf/ui/frm_config.h"
#include "clipsheaf/ui/frm_item_text.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSoundEffect>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace clipsheaf {

namespace {
// Gives the box the object name that updateOptionEnabling passes to findChild, so the name here
// and the string used there must be spelled the same, or the dependent widgets never change state.
QCheckBox *check(const QString &name, const QString &text)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(name);
    return box;
}

// Same naming rule as check. Radio buttons that share a parent widget are mutually exclusive in
// Qt, so each group box below forms its own set of choices.
QRadioButton *radio(const QString &name, const QString &text)
{
    auto *button = new QRadioButton(text);
    button->setObjectName(name);
    return button;
}

// The range also caps what settingsToWidgets can show. QSpinBox clamps setValue, so a stored value
// outside low..high comes back clamped after the next widgetsToSettings.
QSpinBox *spin(const QString &name, int low, int high)
{
    auto *box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(low, high);
    return box;
}

// The trailing stretch takes up the spare height, so a tab's groups sit at the top instead of
// spreading over the page.
QWidget *padded(QLayout *layout)
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    outer->addLayout(layout);
    outer->addStretch();
    return page;
}
} // namespace

// Builds the two-tab pop-up list page and registers each control in the binding tables (m_bools,
// m_combos, m_radios, m_ints). settingsToWidgets and widgetsToSettings then move values through
// those tables, so a control that is never pushed is neither loaded nor saved.
QWidget *TfrmConfig::buildPopupPage()
{
    auto *tabs = new QTabWidget;
    // Tab "Pop-up List".
    auto *l = new QVBoxLayout;
    QCheckBox *lba = check(QStringLiteral("chkLba"), QStringLiteral("Quick list box &ACTIVE"));
    // Each binding pairs a widget with a pointer to a ClipSettings member, so loading and saving
    // need no per-control code.
    m_bools.push_back({lba, &ClipSettings::lba});
    l->addWidget(lba);

    auto *hotkey = new QGroupBox(QStringLiteral("Hotkey Configuration"));
    hotkey->setObjectName(QStringLiteral("grpHotkey"));
    auto *hl = new QVBoxLayout(hotkey);
    hl->addWidget(new QLabel(QStringLiteral("This hotkey sequence is used to pop up the list box.")));
    auto *keys = new QHBoxLayout;
    // Produces the names chkCtrl, chkAlt, chkShift and chkWin by prefixing "chk". Each box is
    // followed by a "+" label, so the key combo ends the row, as in "Ctrl + Alt + key".
    const std::pair<const char *, bool ClipSettings::*> modifiers[] = {{"Ctrl", &ClipSettings::ctrl},
                                                                       {"Alt", &ClipSettings::alt},
                                                                       {"Shift", &ClipSettings::shift},
                                                                       {"Win", &ClipSettings::win}};
    for (const auto &[name, member] : modifiers) {
        QCheckBox *box = check(QStringLiteral("chk") + QLatin1String(name), QLatin1String(name));
        m_bools.push_back({box, member});
        keys->addWidget(box);
        keys->addWidget(new QLabel(QStringLiteral("+")));
    }
    auto *key = new QComboBox;
    key->setObjectName(QStringLiteral("cboHotkey"));
    // The stored hkindex is a position in this list, so the order of hotkeyNames() decides which
    // key a saved index means.
    key->addItems(hotkeyNames());
    key->setMaxVisibleItems(16);
    m_combos.push_back({key, &ClipSettings::hkindex});
    keys->addWidget(key);
    keys->addStretch();
    hl->addLayout(keys);
    l->addWidget(hotkey);

    auto *pasting = new QGroupBox(QStringLiteral("Pasting Options"));
    pasting->setObjectName(QStringLiteral("grpPasting"));
    auto *pl = new QVBoxLayout(pasting);
    const std::tuple<const char *, const char *, bool ClipSettings::*> pastes[] = {
        {"chkPaste", "Paste text upon text item selection", &ClipSettings::paste},
        {"chkShowbmp", "Paste image upon image item selection (via \"Ctrl-V\" to app)", &ClipSettings::showbmp},
        {"chkShowx", "Show pop-up list help buttons", &ClipSettings::showx},
    };
    for (const auto &[name, text, member] : pastes) {
        QCheckBox *box = check(QLatin1String(name), QLatin1String(text));
        m_bools.push_back({box, member});
        pl->addWidget(box);
    }
    l->addWidget(pasting);

    QCheckBox *global =
        check(QStringLiteral("chkGlobal"), QStringLiteral("Enable &global pasting method (meaning for EVERY item)"));
    m_bools.push_back({global, &ClipSettings::global});
    l->addWidget(global);
    auto *method = new QGroupBox(QStringLiteral("Global Pasting Method"));
    method->setObjectName(QStringLiteral("grpGlobal"));
    auto *ml = new QHBoxLayout(method);
    auto *mv = new QVBoxLayout;
    // The stored gpaste value is the position of the checked button in widgets: 0 for Ctrl-V, 1
    // for keystrokes, 2 for insert at cursor. Reordering these entries changes the meaning of
    // saved values.
    RadioBinding gpaste {{radio(QStringLiteral("radGpaste0"),
                                QStringLiteral("Simulate Ctrl-V (recommended for general application use)")),
                          radio(QStringLiteral("radGpaste1"), QStringLiteral("Enter keystrokes")),
                          radio(QStringLiteral("radGpaste2"), QStringLiteral("Insert at cursor"))},
                         &ClipSettings::gpaste};
    for (QRadioButton *r : gpaste.widgets)
        mv->addWidget(r);
    m_radios.push_back(gpaste);
    ml->addLayout(mv, 1);
    auto *question = new QToolButton;
    question->setObjectName(QStringLiteral("btnGlobalHelp"));
    question->setText(QStringLiteral("?"));
    // Adds a fixed preface to the shared pastingMethodHelp text, so this box shows the override
    // note and the per-method help together.
    connect(question, &QToolButton::clicked, this, [this] {
        ClipMessage::info(
            this, QStringLiteral("Global Pasting Method"),
            QStringLiteral("The Global Pasting Method overrides an individual item's paste method.  Therefore if one "
                           "of the following options are set, it is the paste method which will always be used until "
                           "it's disabled.\r\n\r\n") +
                pastingMethodHelp());
    });
    ml->addWidget(question, 0, Qt::AlignTop);
    l->addWidget(method);
    tabs->addTab(padded(l), QStringLiteral("Pop-up List"));

    // Tab "Other".
    auto *o = new QVBoxLayout;
    auto *size = new QGroupBox(QStringLiteral("Size of pop-up list"));
    auto *sg = new QGridLayout(size);
    QSpinBox *height = spin(QStringLiteral("edtPlheight"), 1, 1000);
    m_ints.push_back({height, &ClipSettings::plheight});
    auto *heightLabel = new QLabel(QStringLiteral("&Height:"));
    heightLabel->setBuddy(height);
    sg->addWidget(heightLabel, 0, 0);
    sg->addWidget(height, 0, 1);
    sg->addWidget(new QLabel(QStringLiteral("(actual number of items to be visible without scrolling)")), 0, 2);
    QCheckBox *shrink =
        check(QStringLiteral("chkShrink"),
              QStringLiteral("Shrink pop-up list if fewer items than the above specified height is displayed"));
    m_bools.push_back({shrink, &ClipSettings::shrink});
    sg->addWidget(shrink, 1, 0, 1, 3);
    // The slider is a member rather than a binding because it maps to the int wedit through the
    // code at the end of settingsToWidgets and widgetsToSettings.
    m_width = new QSlider(Qt::Horizontal);
    m_width->setObjectName(QStringLiteral("trkWedit"));
    m_width->setRange(50, 393);
    // Arrow keys move the width by 3 pixels and Page Up/Down by 30, within 50 to 393.
    m_width->setSingleStep(3);
    m_width->setPageStep(30);
    m_widthLabel = new QLabel;
    m_widthLabel->setObjectName(QStringLiteral("lblWidth"));
    auto *widthLabel = new QLabel(QStringLiteral("&Width:"));
    widthLabel->setBuddy(m_width);
    sg->addWidget(widthLabel, 2, 0);
    sg->addWidget(m_width, 2, 1, 1, 2);
    sg->addWidget(m_widthLabel, 3, 1, 1, 2);
    // The label works as a bar whose length follows the slider. For example, a value of 200 gives
    // the text "200 pixels" and a 200-pixel-wide highlighted strip. The handler runs on every
    // change, including the setValue in settingsToWidgets.
    connect(m_width, &QSlider::valueChanged, this, [this](int value) {
        m_widthLabel->setText(QStringLiteral("%1 pixels").arg(value));
        m_widthLabel->setFixedWidth(std::max(40, value));
        m_widthLabel->setStyleSheet(
            QStringLiteral("background: palette(highlight); color: palette(highlighted-text);"));
    });
    sg->setColumnStretch(2, 1);
    o->addWidget(size);
    auto *viewing = new QGroupBox(QStringLiteral("Viewing data from pop-up list"));
    auto *vl = new QGridLayout(viewing);
    QCheckBox *preview =
        check(QStringLiteral("chkPreview"), QStringLiteral("View preview window when selecting items from list"));
    m_bools.push_back({preview, &ClipSettings::preview});
    QCheckBox *tooltip =
        check(QStringLiteral("chkTooltip"), QStringLiteral("Show tooltip window when mouse is over data"));
    m_bools.push_back({tooltip, &ClipSettings::tooltip});
    vl->addWidget(preview, 0, 0);
    vl->addWidget(new QLabel(QStringLiteral("(CTRL-P toggles this option when the pop-up list is showing)")), 1, 0);
    vl->addWidget(tooltip, 2, 0);
    vl->addWidget(new QLabel(QStringLiteral("(CTRL-T toggles this option when the pop-up list is showing)")), 3, 0);
    o->addWidget(viewing);
    tabs->addTab(padded(o), QStringLiteral("Other"));

    // Only these two boxes decide what else on this page is enabled, so only their toggled signal
    // is connected to updateOptionEnabling.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *> {lba, global})
        connect(b, &QAbstractButton::toggled, this, &TfrmConfig::updateOptionEnabling);
    // clicked fires only for user action, not for setChecked, so loading settings does not call
    // setQuickListActive; only the user ticking or unticking the box does.
    connect(lba, &QCheckBox::clicked, this, [this](bool on) { setQuickListActive(on); });
    return tabs;
}

// Builds the clipboard capture page. The duplicate-prevention box is indented under text capture,
// and each destination combo sits beside its "specific category" radio.
QWidget *TfrmConfig::buildClipboardPage()
{
    auto *tabs = new QTabWidget;
    auto *l = new QVBoxLayout;
    auto *monitoring = new QGroupBox(QStringLiteral("Clipboard monitoring"));
    auto *ml = new QVBoxLayout(monitoring);
    QCheckBox *autoText =
        check(QStringLiteral("chkAuto"), QStringLiteral("Automatically capture &TEXT from the clipboard"));
    QCheckBox *dup = check(QStringLiteral("chkDup"), QStringLiteral("Prevent text &duplications (recommended)"));
    QCheckBox *autoBmp =
        check(QStringLiteral("chkAutobmp"), QStringLiteral("Automatically capture &IMAGES from the clipboard"));
    m_bools.push_back({autoText, &ClipSettings::autoText});
    m_bools.push_back({dup, &ClipSettings::dup});
    m_bools.push_back({autoBmp, &ClipSettings::autobmp});
    ml->addWidget(autoText);
    // The 20-pixel spacing shows chkDup as a sub-option of chkAuto, which is also the only box
    // that enables it.
    auto *dupRow = new QHBoxLayout;
    dupRow->addSpacing(20);
    dupRow->addWidget(dup);
    ml->addLayout(dupRow);
    ml->addWidget(autoBmp);
    l->addWidget(monitoring);

    auto *textDest = new QGroupBox(QStringLiteral("Clipboard text item destination"));
    textDest->setObjectName(QStringLiteral("grpTextDest"));
    auto *tl = new QGridLayout(textDest);
    QRadioButton *txtcurr =
        radio(QStringLiteral("radTxtcurr"), QStringLiteral("Add captured text to current category"));
    QRadioButton *txtspec = radio(QStringLiteral("radTxtspec"), QStringLiteral("Add text to specific category only:"));
    QRadioButton *txtcat =
        radio(QStringLiteral("radTxtcat"), QStringLiteral("Add captured text to EVERY category (avoid frequent use)"));
    // These three radios are stored as three separate bools, not as one RadioBinding index. Qt's
    // exclusivity within grpTextDest is what keeps at most one of them set by the user.
    m_bools.push_back({txtcurr, &ClipSettings::txtcurr});
    m_bools.push_back({txtspec, &ClipSettings::txtspec});
    m_bools.push_back({txtcat, &ClipSettings::txtcat});
    m_textCategory = new QComboBox;
    m_textCategory->setObjectName(QStringLiteral("cboCatcombo3"));
    // The category list is filled elsewhere. settingsToWidgets falls back to the first entry when
    // the stored catcombo3 is past the end of the list.
    m_combos.push_back({m_textCategory, &ClipSettings::catcombo3});
    tl->addWidget(txtcurr, 0, 0, 1, 2);
    tl->addWidget(txtspec, 1, 0);
    tl->addWidget(m_textCategory, 1, 1);
    tl->addWidget(txtcat, 2, 0, 1, 2);
    tl->setColumnStretch(1, 1);
    l->addWidget(textDest);

    auto *imageDest = new QGroupBox(QStringLiteral("Clipboard image item destination"));
    imageDest->setObjectName(QStringLiteral("grpImageDest"));
    auto *il = new QGridLayout(imageDest);
    QRadioButton *bmpcurr =
        radio(QStringLiteral("radBmpcurr"), QStringLiteral("Add captured images to current category"));
    QRadioButton *bmpspec =
        radio(QStringLiteral("radBmpspec"), QStringLiteral("Add images to specific category only:"));
    m_bools.push_back({bmpcurr, &ClipSettings::bmpcurr});
    m_bools.push_back({bmpspec, &ClipSettings::bmpspec});
    m_imageCategory = new QComboBox;
    m_imageCategory->setObjectName(QStringLiteral("cboCatcombo2"));
    m_combos.push_back({m_imageCategory, &ClipSettings::catcombo2});
    il->addWidget(bmpcurr, 0, 0, 1, 2);
    il->addWidget(bmpspec, 1, 0);
    il->addWidget(m_imageCategory, 1, 1);
    il->setColumnStretch(1, 1);
    l->addWidget(imageDest);
    tabs->addTab(padded(l), QStringLiteral("Clipboard"));

    // toggled fires on both check and uncheck. Picking another destination radio therefore still
    // reaches updateOptionEnabling through txtspec or bmpspec turning off.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *> {autoText, autoBmp, txtspec, bmpspec})
        connect(b, &QAbstractButton::toggled, this, &TfrmConfig::updateOptionEnabling);
    return tabs;
}

// Builds the Miscellaneous, Saving Data and Icon Menu tabs, plus the sound file browse and test
// actions.
QWidget *TfrmConfig::buildMiscPage()
{
    auto *tabs = new QTabWidget;
    // Tab "Miscellaneous".
    auto *l = new QVBoxLayout;
    auto *general = new QGroupBox(QStringLiteral("General"));
    auto *gl = new QVBoxLayout(general);
    const std::tuple<const char *, const char *, bool ClipSettings::*> generalBoxes[] = {
        {"chkStart", "Start program on Windows startup", &ClipSettings::start},
        {"chkSave", "Save all changes on Exit", &ClipSettings::save},
        {"chkSystray", "Minimize as system tray icon (recommended)", &ClipSettings::systray},
        {"chkHide", "Hide main window from taskbar", &ClipSettings::hide},
    };
    // The loop picks out the box bound to systray so that its toggled signal can be connected at
    // the end, where chkHide depends on it.
    QCheckBox *systray = nullptr;
    for (const auto &[name, text, member] : generalBoxes) {
        QCheckBox *box = check(QLatin1String(name), QLatin1String(text));
        m_bools.push_back({box, member});
        gl->addWidget(box);
        if (member == &ClipSettings::systray)
            systray = box;
    }
    l->addWidget(general);
    auto *dialogs = new QGroupBox(QStringLiteral("Dialogs"));
    auto *dl = new QVBoxLayout(dialogs);
    QCheckBox *showtip =
        check(QStringLiteral("chkShowtip"), QStringLiteral("Show \"Tip Of The Day\" dialog on startup"));
    QCheckBox *del = check(QStringLiteral("chkDel"), QStringLiteral("Show Delete button confirmation dialog"));
    m_bools.push_back({showtip, &ClipSettings::showtip});
    m_bools.push_back({del, &ClipSettings::del});
    dl->addWidget(showtip);
    dl->addWidget(del);
    l->addWidget(dialogs);
    QCheckBox *playsound =
        check(QStringLiteral("chkPlaysound"), QStringLiteral("&Play sound when item captured from clipboard"));
    m_bools.push_back({playsound, &ClipSettings::playsound});
    l->addWidget(playsound);
    auto *sound = new QGroupBox(QStringLiteral("Sound"));
    sound->setObjectName(QStringLiteral("grpSound"));
    auto *sl = new QGridLayout(sound);
    QRadioButton *soundFile = radio(QStringLiteral("radSound"), QStringLiteral("Play sound on capture"));
    QRadioButton *beep = radio(QStringLiteral("radBeep"), QStringLiteral("Just beep on capture"));
    // As on the clipboard page, the two sound radios are two bools, kept exclusive only because
    // they share grpSound.
    m_bools.push_back({soundFile, &ClipSettings::sound});
    m_bools.push_back({beep, &ClipSettings::beep});
    m_soundFile = new QLineEdit;
    m_soundFile->setObjectName(QStringLiteral("edtSoundedit"));
    auto *browse = new QPushButton(QStringLiteral("..."));
    browse->setObjectName(QStringLiteral("btnBrowseSound"));
    // Without this, pressing Enter in the dialog could trigger these buttons as the default
    // instead of the dialog's own default button.
    browse->setAutoDefault(false);
    auto *test = new QPushButton(QStringLiteral("&Test"));
    test->setObjectName(QStringLiteral("btnTest"));
    test->setAutoDefault(false);
    sl->addWidget(soundFile, 0, 0);
    sl->addWidget(m_soundFile, 0, 1);
    sl->addWidget(browse, 0, 2);
    sl->addWidget(beep, 1, 0);
    sl->addWidget(test, 1, 2);
    sl->setColumnStretch(1, 1);
    l->addWidget(sound);
    tabs->addTab(padded(l), QStringLiteral("Miscellaneous"));

    // Tab "Saving Data".
    auto *s = new QVBoxLayout;
    auto *autoSave = new QGroupBox(QStringLiteral("Auto-saving data"));
    auto *al = new QGridLayout(autoSave);
    // The stored autosaverg value 0, 1 or 2 is the position of the checked button. Only choice 0
    // uses the minutes spin box, as updateOptionEnabling shows.
    RadioBinding autosaverg {
        {radio(QStringLiteral("radAutosave0"), QStringLiteral("Auto-save data every specified number of minutes:")),
         radio(QStringLiteral("radAutosave1"),
               QStringLiteral("Only save data whenever Configuration window is shown/restored")),
         radio(QStringLiteral("radAutosave2"),
               QStringLiteral("Only save data on exit (if specified in Miscellaneous tab)"))},
        &ClipSettings::autosaverg};
    m_radios.push_back(autosaverg);
    QSpinBox *asse = spin(QStringLiteral("edtAsse"), 1, 60);
    m_ints.push_back({asse, &ClipSettings::asse});
    // The first radio and the 1–60 minute spin box share a row, so the number reads as part of
    // that choice.
    al->addWidget(autosaverg.widgets[0], 0, 0);
    al->addWidget(asse, 0, 1);
    al->addWidget(autosaverg.widgets[1], 1, 0, 1, 2);
    al->addWidget(autosaverg.widgets[2], 2, 0, 1, 2);
    al->setColumnStretch(2, 1);
    s->addWidget(autoSave);
    QCheckBox *backup =
        check(QStringLiteral("chkBackup"), QStringLiteral("Create &backup file of data after each successful load"));
    m_bools.push_back({backup, &ClipSettings::backup});
    s->addWidget(backup);
    tabs->addTab(padded(s), QStringLiteral("Saving Data"));

    // Tab "Icon Menu".
    auto *m = new QVBoxLayout;
    auto *countRow = new QHBoxLayout;
    // The Copy Item sub-menu limit is bound like any other int and is clamped to 1..65 by the spin
    // box.
    QSpinBox *copyitem = spin(QStringLiteral("edtCopyitem"), 1, 65);
    m_ints.push_back({copyitem, &ClipSettings::copyitem});
    auto *countLabel =
        new QLabel(QStringLiteral("Specify the maximum number of items to display in the \"Copy Item\" sub-menu:"));
    countLabel->setBuddy(copyitem);
    countRow->addWidget(countLabel);
    countRow->addWidget(copyitem);
    countRow->addStretch();
    m->addLayout(countRow);
    auto *look = new QGroupBox(QStringLiteral("Menu Appearance"));
    auto *ll = new QVBoxLayout(look);
    QCheckBox *margin = check(QStringLiteral("chkMargin"), QStringLiteral("Display blue vertical bar on icon menu"));
    QCheckBox *viewns =
        check(QStringLiteral("chkViewns"), QStringLiteral("View menu items with non-standard selection"));
    m_bools.push_back({margin, &ClipSettings::margin});
    m_bools.push_back({viewns, &ClipSettings::viewns});
    ll->addWidget(margin);
    ll->addWidget(viewns);
    auto *kind = new QGroupBox(QStringLiteral("Non-standard type"));
    kind->setObjectName(QStringLiteral("grpMsrg"));
    auto *kl = new QVBoxLayout(kind);
    RadioBinding msrg {{radio(QStringLiteral("radMsrg0"), QStringLiteral("View RAISED items upon selection")),
                        radio(QStringLiteral("radMsrg1"), QStringLiteral("View LOWERED items upon selection"))},
                       &ClipSettings::msrg};
    m_radios.push_back(msrg);
    for (QRadioButton *r : msrg.widgets)
        kl->addWidget(r);
    ll->addWidget(kind);
    m->addWidget(look);
    tabs->addTab(padded(m), QStringLiteral("Icon Menu"));

    // Each autosave radio is connected because enabling edtAsse depends on which of the three is
    // checked, not only on radAutosave0 turning on.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *> {
             playsound, soundFile, viewns, autosaverg.widgets[0], autosaverg.widgets[1], autosaverg.widgets[2]})
        connect(b, &QAbstractButton::toggled, this, &TfrmConfig::updateOptionEnabling);
    connect(systray, &QCheckBox::toggled, this, &TfrmConfig::updateOptionEnabling);
    // The dialog opens at the current path. Cancelling returns an empty string, which the check
    // below ignores so the field keeps its text.
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open a WAV"), m_soundFile->text(),
                                                          QStringLiteral("WAV files (*.wav);;Any file (*)"));
        if (!path.isEmpty())
            m_soundFile->setText(path);
    });
    // The soundFile radio is captured by value, so the button reads the on-screen choice, not the
    // saved setting. The button sits in grpSound, which is disabled while chkPlaysound is off.
    connect(test, &QPushButton::clicked, this, [this, soundFile] {
        if (soundFile->isChecked() && !m_soundFile->text().isEmpty()) {
            // Parenting the effect to the window means it is freed with the window even if it
            // never reports the end of playback.
            auto *effect = new QSoundEffect(this);
            effect->setSource(QUrl::fromLocalFile(m_soundFile->text()));
            // The effect deletes itself once playingChanged reports it has stopped. deleteLater
            // defers the deletion until after this signal handler returns.
            connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
                if (!effect->isPlaying())
                    effect->deleteLater();
            });
            effect->play();
        } else {
            // Falls back to the system beep when the beep radio is chosen or no file path is
            // entered.
            QApplication::beep();
        }
    });
    return tabs;
}

// Copies m_settings into every bound control, then recomputes enabling once, because signals were
// blocked during the copy.
void TfrmConfig::settingsToWidgets()
{
    for (const BoolBinding &b : m_bools) {
        // Blocking stops toggled from calling updateOptionEnabling, and stops
        // setQuickListActive-style handlers from running for every widget as values are loaded.
        const QSignalBlocker block(b.widget);
        b.widget->setChecked(m_settings.*b.member);
    }
    for (const IntBinding &b : m_ints) {
        const QSignalBlocker block(b.widget);
        b.widget->setValue(m_settings.*b.member);
    }
    for (const RadioBinding &b : m_radios) {
        // An out-of-range stored index is clamped into the group. For example, gpaste 5 with three
        // buttons checks button 2, and -1 checks button 0.
        const int at = std::clamp(m_settings.*b.member, 0, int(b.widgets.size()) - 1);
        for (size_t i = 0; i < b.widgets.size(); ++i) {
            const QSignalBlocker block(b.widgets[i]);
            b.widgets[i]->setChecked(int(i) == at);
        }
    }
    for (const ComboBinding &b : m_combos) {
        // The combo held in m_currentCombo is left unchanged by loading. The other combos are
        // positioned from settings.
        if (b.widget == m_currentCombo)
            continue;
        const QSignalBlocker block(b.widget);
        const int at = m_settings.*b.member;
        // A valid index is used as is. Otherwise the first item is chosen, or -1 (no selection)
        // when the combo is empty. For example, catcombo3 at 7 with three categories shows item 0.
        b.widget->setCurrentIndex(at >= 0 && at < b.widget->count() ? at : (b.widget->count() > 0 ? 0 : -1));
    }
    // Not blocked, so the valueChanged handler redraws the width label for the loaded value.
    m_width->setValue(m_settings.wedit);
    m_soundFile->setText(m_settings.soundedit);
    updateOptionEnabling();
}

// Writes every bound control back into m_settings. This is the reverse of settingsToWidgets, with
// wedit and soundedit handled by hand.
void TfrmConfig::widgetsToSettings()
{
    for (const BoolBinding &b : m_bools)
        m_settings.*b.member = b.widget->isChecked();
    for (const IntBinding &b : m_ints)
        m_settings.*b.member = b.widget->value();
    // If no button in a group is checked, the member keeps its previous value. If several were
    // checked, the last one wins.
    for (const RadioBinding &b : m_radios)
        for (size_t i = 0; i < b.widgets.size(); ++i)
            if (b.widgets[i]->isChecked())
                m_settings.*b.member = int(i);
    for (const ComboBinding &b : m_combos)
        m_settings.*b.member = std::max(0, b.widget->currentIndex());
    m_settings.wedit = m_width->value();
    m_settings.soundedit = m_soundFile->text();
}

// Enables each dependent widget from the checked state of its controlling boxes, looking both up
// by object name each time.
void TfrmConfig::updateOptionEnabling()
{
    // A missing widget counts as unchecked, so a misspelled name makes its dependents read as off
    // rather than failing.
    auto on = [this](const char *name) {
        auto *b = findChild<QAbstractButton *>(QLatin1String(name));
        return b && b->isChecked();
    };
    // A name with no match is skipped. A disabled group box also disables its children regardless
    // of the state set on them here.
    auto enable = [this](const char *name, bool state) {
        if (auto *w = findChild<QWidget *>(QLatin1String(name)))
            w->setEnabled(state);
    };
    const bool lba = on("chkLba");
    enable("grpHotkey", lba);
    enable("grpPasting", lba);
    enable("chkGlobal", lba);
    // The method group needs both the list itself and global pasting to be on. Turning off chkLba
    // greys it out even if chkGlobal stays ticked.
    enable("grpGlobal", lba && on("chkGlobal"));
    enable("chkDup", on("chkAuto"));
    enable("grpTextDest", on("chkAuto"));
    // The specific category combo needs both text capture and the radTxtspec choice.
    enable("cboCatcombo3", on("chkAuto") && on("radTxtspec"));
    enable("grpImageDest", on("chkAutobmp"));
    enable("cboCatcombo2", on("chkAutobmp") && on("radBmpspec"));
    enable("chkHide", on("chkSystray"));
    enable("grpSound", on("chkPlaysound"));
    // The path field and browse button need the file radio as well as sound playback. The Test
    // button is governed only by grpSound, so it stays usable for the beep choice.
    enable("edtSoundedit", on("chkPlaysound") && on("radSound"));
    enable("btnBrowseSound", on("chkPlaysound") && on("radSound"));
    // Minutes are only meaningful for timed auto-save, choice 0.
    enable("edtAsse", on("radAutosave0"));
    enable("grpMsrg", on("chkViewns"));
}

} // namespace clipsheaf
