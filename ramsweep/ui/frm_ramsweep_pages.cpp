// Construction of the main window's seven pages.
#include "ramsweep/ui/frm_ramsweep.h"

#include "ramsweep/engine/amount_table.h"
#include "ramsweep/monitor/chart_scale.h"
#include "ramsweep/monitor/refresh_interval.h"
#include "ramsweep/ui/kb_spin_box.h"
#include "ramsweep/ui/performance_chart.h"
#include "ramsweep/ui/step_spin_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ramsweep {

namespace {
// Adds one entry per amount-table row in table order, so a combo's current index is the same
// number as the table index.
QComboBox *amountCombo(const QString &name)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    for (int i = 0; i < AmountTable::kCount; ++i)
        combo->addItem(AmountTable::text(i));
    // Sixteen rows show before the drop-down list scrolls.
    combo->setMaxVisibleItems(16);
    return combo;
}

// The three choices come in a fixed order, so the current index 0, 1 or 2 names No, Soft or Hard.
QComboBox *idleCombo(const QString &name)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->addItems({QStringLiteral("No"), QStringLiteral("Soft"), QStringLiteral("Hard")});
    return combo;
}

// The range is inclusive at both ends, and the arrows step by `step`, which is 1 unless given.
QSpinBox *numberBox(const QString &name, int low, int high, int step = 1)
{
    auto *box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(low, high);
    box->setSingleStep(step);
    return box;
}

// A line of labels and controls, left-aligned.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets)
{
    // The layout has no parent yet; the caller's addLayout takes ownership of it.
    auto *layout = new QHBoxLayout;
    for (QWidget *w : widgets)
        layout->addWidget(w);
    // The trailing stretch takes all spare width.
    layout->addStretch();
    return layout;
}

QLabel *text(const QString &t)
{
    // An unparented label; adding it to a layout on a page hands ownership to that page. text({})
    // makes an empty label whose text is set later.
    return new QLabel(t);
}

QPushButton *defaultsButton(const QString &name)
{
    // The ampersand marks D as the keyboard mnemonic, so Alt+D presses the button.
    auto *b = new QPushButton(QStringLiteral("&Defaults"));
    b->setObjectName(name);
    return b;
}
} // namespace

// Lays out an optional extra button at the left, then a stretch, then Help and Minimize at the
// right. Adding the topic to each object name keeps the buttons of different pages apart; for the
// topic "Statistics" the names are btnHelpStatistics and btnMinimizeStatistics.
QWidget *TfrmRamsweep::pageButtons(const QString &topic, QWidget *extra)
{
    auto *bar = new QWidget;
    auto *layout = new QHBoxLayout(bar);
    // Zero margins keep the bar in line with the page content above it.
    layout->setContentsMargins(0, 0, 0, 0);
    if (extra)
        layout->addWidget(extra);
    layout->addStretch();
    auto *help = new QPushButton(QStringLiteral("&Help"));
    help->setObjectName("btnHelp" + topic);
    // The topic is captured by value, so each Help button opens its own page's topic after this
    // call returns.
    connect(help, &QPushButton::clicked, this, [this, topic] { showHelp(topic); });
    auto *minimize = new QPushButton(QStringLiteral("Minimize"));
    minimize->setObjectName("btnMinimize" + topic);
    connect(minimize, &QPushButton::clicked, this, &TfrmRamsweep::minimizeToTray);
    layout->addWidget(help);
    layout->addWidget(minimize);
    return bar;
}

void TfrmRamsweep::buildPages()
{
    // The order of the tabs fixes each page's index: Free Memory is 0, Statistics is 1, and so on
    // up to About at 6.
    m_pages = new QTabWidget(this);
    m_pages->setObjectName("pages");
    m_pages->addTab(buildFreeMemoryPage(), QStringLiteral("Free Memory"));
    m_pages->addTab(buildStatisticsPage(), QStringLiteral("Statistics"));
    m_pages->addTab(buildBackgroundPage(), QStringLiteral("Background"));
    m_pages->addTab(buildStartupPage(), QStringLiteral("Startup"));
    m_pages->addTab(buildIdlePage(), QStringLiteral("Idle"));
    m_pages->addTab(buildIconPage(), QStringLiteral("Icon"));
    m_pages->addTab(buildAboutPage(), QStringLiteral("About"));
    // A layout on the window itself makes the tab widget fill the whole window and follow its
    // resizes.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
}

QWidget *TfrmRamsweep::buildFreeMemoryPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(text(QStringLiteral("Choose the amount of memory to free:")));
    lstAmount = new QListWidget;
    lstAmount->setObjectName("lstAmount");
    // Entries run down a column and wrap into the next one, and Adjust lays them out again when
    // the width changes, so no horizontal scroll bar is needed.
    lstAmount->setFlow(QListView::TopToBottom);
    lstAmount->setWrapping(true);
    lstAmount->setResizeMode(QListView::Adjust);
    lstAmount->setGridSize(QSize(80, 18));
    lstAmount->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is ten grid rows of 18 pixels plus both frame edges plus 4 pixels, so each column
    // holds ten entries. With a frame width of 1 this is 180 + 2 + 4 = 186, which leaves 184
    // inside, enough for ten rows but not for eleven (198).
    lstAmount->setFixedHeight(10 * 18 + 2 * lstAmount->frameWidth() + 4);
    // List rows follow the amount-table order, like the combos, so a row number is also a table
    // index.
    for (int i = 0; i < AmountTable::kCount; ++i)
        lstAmount->addItem(AmountTable::text(i));
    layout->addWidget(lstAmount);
    edtTimes = new QLineEdit;
    edtTimes->setObjectName("edtTimes");
    edtTimes->setMaximumWidth(40);
    layout->addLayout(
        row({text(QStringLiteral("Allocate and Free not more than")), edtTimes, text(QStringLiteral("times."))}));
    btnAllocate = new QPushButton(QStringLiteral("Allocate and Free"));
    btnAllocate->setObjectName("btnAllocate");
    btnAllocate->setDefault(true);
    layout->addStretch();
    // The Allocate button goes at the left of the bar, before Help and Minimize.
    layout->addWidget(pageButtons(QStringLiteral("FreeMemory"), btnAllocate));
    return page;
}

QWidget *TfrmRamsweep::buildStatisticsPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    m_chart = new TPerformanceChart;
    m_chart->setObjectName("chart");
    m_chart->setCaption(QStringLiteral("Free Memory (RAM)"));
    // The chart itself has no scale rules; the functions from chart_scale choose the vertical top
    // and the text of the scale labels.
    m_chart->setMaximumRule(chartMaximum);
    m_chart->setLabelRule(chartScaleLabel);
    // A stretch factor of 1 gives the chart all the spare height of the page.
    layout->addWidget(m_chart, 1);
    lblAvailable = text({});
    lblAvailable->setObjectName("lblAvailable");
    lblTotal = text({});
    lblTotal->setObjectName("lblTotal");
    layout->addLayout(row({text(QStringLiteral("Free:")), lblAvailable, text(QStringLiteral("   Total:")), lblTotal}));
    trkRefresh = new QSlider(Qt::Horizontal);
    trkRefresh->setObjectName("trkRefresh");
    // One slider position per refresh-interval position, from 0 to kPositions - 1; a page step of
    // 1 makes a click on the groove move a single position.
    trkRefresh->setRange(0, RefreshInterval::kPositions - 1);
    trkRefresh->setPageStep(1);
    trkRefresh->setTickPosition(QSlider::TicksBelow);
    trkRefresh->setMinimumWidth(180);
    lblRefresh = text({});
    lblRefresh->setObjectName("lblRefresh");
    lblRefresh->setMinimumWidth(140);
    chkShowTitle = new QCheckBox(QStringLiteral("Show in"));
    chkShowTitle->setObjectName("chkShowTitle");
    // "Title" reads as the end of the box's label and toggles it too.
    auto *title = new QToolButton;
    title->setText(QStringLiteral("Title"));
    title->setObjectName("lblTitle");
    title->setAutoRaise(true);
    // Without border and padding the button text sits right next to the check box text and reads
    // as one label.
    title->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; }"));
    // The width is fixed at the text's advance plus 2 pixels, so the label does not drift away
    // from the box.
    title->setFixedWidth(title->fontMetrics().horizontalAdvance(title->text()) + 2);
    // A fixed size policy keeps the check box from growing and opening a gap before "Title".
    chkShowTitle->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // toggle() flips the box's state, so anything connected to the box's state changes reacts as
    // it would to a click on the box.
    connect(title, &QToolButton::clicked, chkShowTitle, &QCheckBox::toggle);
    auto *showInTitle = new QHBoxLayout;
    // Zero spacing joins "Show in" and "Title" into one reading.
    showInTitle->setSpacing(0);
    showInTitle->addWidget(chkShowTitle);
    showInTitle->addWidget(title);
    QHBoxLayout *refreshRow = row({lblRefresh, trkRefresh});
    // row() gives [lblRefresh, trkRefresh, stretch]; inserting at index 2 puts the check box pair
    // before the stretch, so the whole line stays left-aligned.
    refreshRow->insertLayout(2, showInTitle);
    layout->addLayout(refreshRow);
    layout->addWidget(pageButtons(QStringLiteral("Statistics")));
    return page;
}

QWidget *TfrmRamsweep::buildBackgroundPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // false selects the step-down rule for the critical amount and not the one for the yellow
    // amount.
    edtCritical = new KbSpinBox(false);
    edtCritical->setObjectName("edtCritical");
    layout->addLayout(row(
        {text(QStringLiteral("The critical amount of memory for you is:")), edtCritical, text(QStringLiteral("KB"))}));
    chkBackground = new QCheckBox(QStringLiteral("Background Activity"));
    chkBackground->setObjectName("chkBackground");
    layout->addWidget(chkBackground);

    auto *regular = new QGroupBox;
    auto *regularLayout = new QVBoxLayout(regular);
    chkRegular = new QCheckBox(QStringLiteral("Free up"));
    chkRegular->setObjectName("chkRegular");
    cmbRegularAmount = amountCombo("cmbRegularAmount");
    edtRegularMinutes = new StepSpinBox(5, 1440, 5);
    edtRegularMinutes->setObjectName("edtRegularMinutes");
    lblNextAt = text({});
    lblNextAt->setObjectName("lblNextAt");
    cmbIdleRegular = idleCombo("cmbIdleRegular");
    auto *every = text(QStringLiteral("every"));
    auto *minutes = text(QStringLiteral("minutes."));
    auto *use = text(QStringLiteral("Use"));
    auto *idle = text(QStringLiteral("Idle detection."));
    regularLayout->addLayout(row({chkRegular, cmbRegularAmount, every, edtRegularMinutes, minutes}));
    regularLayout->addLayout(row({use, cmbIdleRegular, idle, lblNextAt}));
    // chkRegular is left out of the list; it is the switch for the others.
    m_regularControls = {cmbRegularAmount, every, edtRegularMinutes, minutes, use, cmbIdleRegular, idle, lblNextAt};
    layout->addWidget(regular);

    auto *critical = new QGroupBox;
    auto *criticalLayout = new QVBoxLayout(critical);
    chkCritical = new QCheckBox(QStringLiteral("Free up"));
    chkCritical->setObjectName("chkCritical");
    cmbCriticalAmount = amountCombo("cmbCriticalAmount");
    // From 1 second up to 3600 seconds, one hour.
    edtCriticalSeconds = numberBox("edtCriticalSeconds", 1, 3600);
    cmbIdleCritical = idleCombo("cmbIdleCritical");
    auto *less = text(QStringLiteral("if you have less than the critical amount of memory"));
    auto *more = text(QStringLiteral("for more than"));
    auto *seconds = text(QStringLiteral("seconds and use "));
    auto *idle2 = text(QStringLiteral("Idle detection."));
    criticalLayout->addLayout(row({chkCritical, cmbCriticalAmount, less}));
    criticalLayout->addLayout(row({more, edtCriticalSeconds, seconds, cmbIdleCritical, idle2}));
    // As with the regular group, chkCritical is left out.
    m_criticalControls = {cmbCriticalAmount, less, more, edtCriticalSeconds, seconds, cmbIdleCritical, idle2};
    layout->addWidget(critical);
    layout->addStretch();
    // The assignment inside the argument keeps the member pointer and hands the same button to the
    // bar in one step.
    layout->addWidget(pageButtons(QStringLiteral("Background"),
                                  (btnDefaultsBackground = defaultsButton(QStringLiteral("btnDefaultsBackground")))));
    return page;
}

QWidget *TfrmRamsweep::buildStartupPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    chkAutoRun = new QCheckBox(QStringLiteral("Run automatically with Windows"));
    chkAutoRun->setObjectName("chkAutoRun");
    layout->addWidget(chkAutoRun);
    cmbStartupAmount = amountCombo("cmbStartupAmount");
    // The count runs from 1 to 20, and the delay from 1 to 3600 seconds.
    edtStartupCount = numberBox("edtStartupCount", 1, 20);
    edtStartupDelay = numberBox("edtStartupDelay", 1, 3600);
    cmbIdleStartup = idleCombo("cmbIdleStartup");
    // The labels are kept in a list so that, after the rows use them by index 0 to 6, they can
    // join m_startupControls.
    QList<QLabel *> labels {text(QStringLiteral("Free up")),        text(QStringLiteral("Free up not more than")),
                            text(QStringLiteral("times.")),         text(QStringLiteral("And wait for")),
                            text(QStringLiteral("seconds.")),       text(QStringLiteral("Use")),
                            text(QStringLiteral("Idle detection."))};
    layout->addLayout(row({labels[0], cmbStartupAmount}));
    layout->addLayout(row({labels[1], edtStartupCount, labels[2]}));
    layout->addLayout(row({labels[3], edtStartupDelay, labels[4]}));
    layout->addLayout(row({labels[5], cmbIdleStartup, labels[6]}));
    // The four inputs come first, then the seven labels are appended; chkAutoRun is not included.
    m_startupControls = {cmbStartupAmount, edtStartupCount, edtStartupDelay, cmbIdleStartup};
    for (QLabel *l : labels)
        m_startupControls << l;
    layout->addStretch();
    layout->addWidget(pageButtons(QStringLiteral("Startup"),
                                  (btnDefaultsStartup = defaultsButton(QStringLiteral("btnDefaultsStartup")))));
    return page;
}

QWidget *TfrmRamsweep::buildIdlePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    // Builds the hard and the soft group the same way. The reference parameters store the new
    // widgets in the member pointers, and the prefix gives the object names, for example
    // edtHardPercent or cmbSoftAction.
    auto group = [&](const QString &title, const QString &prefix, QSpinBox *&percent, QSpinBox *&seconds,
                     QComboBox *&action) {
        auto *box = new QGroupBox(title);
        auto *boxLayout = new QVBoxLayout(box);
        // Percent runs from 10 to 90 and seconds from 1 to 180, for both groups.
        percent = numberBox("edt" + prefix + "Percent", 10, 90);
        seconds = numberBox("edt" + prefix + "Seconds", 1, 180);
        action = new QComboBox;
        action->setObjectName("cmb" + prefix + "Action");
        // Index 0 means free memory and index 1 means do not free memory.
        action->addItems({QStringLiteral("free memory"), QStringLiteral("do not free memory")});
        boxLayout->addLayout(
            row({text(QStringLiteral("Idle is if processor usage is below")), percent, text(QStringLiteral("%."))}));
        boxLayout->addLayout(row({text(QStringLiteral("Detect for")), seconds,
                                  text(QStringLiteral("seconds. If no idle is found,")), action}));
        // The lambda captures `layout` by reference, so each group is added to the page in the
        // order of the calls: hard first, then soft.
        layout->addWidget(box);
    };
    group(QStringLiteral("Options for Hard Idle Detection"), "Hard", edtHardPercent, edtHardSeconds, cmbHardAction);
    group(QStringLiteral("Options for Soft Idle Detection"), "Soft", edtSoftPercent, edtSoftSeconds, cmbSoftAction);
    layout->addStretch();
    layout->addWidget(
        pageButtons(QStringLiteral("Idle"), (btnDefaultsIdle = defaultsButton(QStringLiteral("btnDefaultsIdle")))));
    return page;
}

QWidget *TfrmRamsweep::buildIconPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    chkIcon = new QCheckBox(QStringLiteral("Show Icon in System Tray"));
    chkIcon->setObjectName("chkIcon");
    layout->addWidget(chkIcon);
    edtYellow = new KbSpinBox(true);
    edtYellow->setObjectName("edtYellow");
    layout->addLayout(row({text(QStringLiteral("Show a yellow icon below")), edtYellow, text(QStringLiteral("KB"))}));
    auto *menus = new QGroupBox(QStringLiteral("Free-ups of the tray menu"));
    auto *menuLayout = new QHBoxLayout(menus);
    for (int k = 0; k < 3; ++k) {
        // k + 1 gives the names cmbMenu1 to cmbMenu3 for the array indexes 0 to 2.
        cmbMenu[k] = amountCombo(QStringLiteral("cmbMenu%1").arg(k + 1));
        menuLayout->addWidget(cmbMenu[k]);
    }
    menuLayout->addStretch();
    layout->addWidget(menus);
    cmbIconAction = new QComboBox;
    cmbIconAction->setObjectName("cmbIconAction");
    cmbIconAction->addItems(
        {QStringLiteral("Show Ramsweep Pro"), QStringLiteral("Switch Background Activity"), {}, {}, {}});
    layout->addLayout(row({text(QStringLiteral("Double-click on the icon:")), cmbIconAction}));
    layout->addStretch();
    layout->addWidget(
        pageButtons(QStringLiteral("Icon"), (btnDefaultsIcon = defaultsButton(QStringLiteral("btnDefaultsIcon")))));
    return page;
}

QWidget *TfrmRamsweep::buildAboutPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *name = text(QStringLiteral("Ramsweep Professional"));
    QFont big = name->font();
    // The heading takes the label's default font, six points larger and in bold.
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    name->setFont(big);
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addWidget(text(QStringLiteral("Version 4.3")), 0, Qt::AlignHCenter);
    auto *blurb = text(QStringLiteral("Frees physical memory by claiming, touching and releasing a large block, "
                                      "on demand, at intervals, when memory runs low, at start-up and before "
                                      "starting a program."));
    // Word wrap lets the long description break across lines within the page width and not widen
    // the window.
    blurb->setWordWrap(true);
    blurb->setAlignment(Qt::AlignHCenter);
    layout->addWidget(blurb);
    layout->addStretch();
    layout->addWidget(pageButtons(QStringLiteral("About")));
    return page;
}

} // namespace ramsweep
