/*
 * Runs a step-by-step wizard that either adds new positions to a portfolio or marks the selected
 * bought position as sold. Its pages sit in a QStackedWidget in the order they are built. next()
 * and back() pick the following page, showPage() sets the caption and focus, and updateButtons()
 * sets which buttons show and whether Next is enabled for the current page's input. A blank
 * position is created in the portfolio at construction and after each Add Next, and it stays only
 * once enterAdded() marks it kept. Otherwise discardPosition() deletes it on cancel, on selling or
 * in the destructor. reject() reports acceptance when anything was added or sold.
 */
#include "stockharbour/ui/dlg_stock_wizard.h"

#include "stockharbour/model/portfolio.h"
#include "stockharbour/model/stock_operations.h"
#include "stockharbour/ui/amount_spin_edit.h"
#include "stockharbour/ui/date_edit.h"
#include "stockharbour/ui/price_edit.h"
#include "stockharbour/ui/web_pages.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace stockharbour {

namespace {

// Indexed by page number through pageTitle(), so its order must match the order of the page()
// calls in the constructor.
const char *const kTitles[TdlgStockWizard::kPageCount] = {
    "Welcome",
    "Choose action",
    "Stock or Mutual Fund Symbol",
    "Amount of Shares Purchased",
    "Price Per Share",
    "Date of Purchase",
    "Congratulations!",
    "Amount of Shares Sold",
    "Sell Price Per Share",
    "Date of Transaction",
    "Congratulations",
};

// Current local time in the model's TDateTime form; the reference for every date check here and
// the fallback purchase date.
TDateTime now()
{
    return toDateTime(QDateTime::currentDateTime());
}

// The wizard's picture: a rising price line over a soft sky.
QPixmap wizardPicture()
{
    // Fixed 150x300 picture: gridlines every 40 px (y = 40 to 280) and a path through the listed
    // points, ending in a dot at the last point (142, 80).
    QPixmap picture(150, 300);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(28, 52, 110));
    sky.setColorAt(1, QColor(120, 170, 220));
    painter.fillRect(picture.rect(), sky);
    painter.setPen(QPen(QColor(255, 255, 255, 50), 1));
    for (int y = 40; y < 300; y += 40)
        painter.drawLine(0, y, 150, y);
    QPainterPath line;
    const int points[][2] = {{10, 250}, {35, 220}, {55, 235}, {80, 170}, {100, 185}, {125, 110}, {142, 80}};
    line.moveTo(points[0][0], points[0][1]);
    for (const auto &p : points)
        line.lineTo(p[0], p[1]);
    painter.setPen(QPen(QColor(250, 210, 60), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(line);
    painter.setBrush(QColor(250, 210, 60));
    painter.drawEllipse(QPointF(142, 80), 5, 5);
    return picture;
}

// Word-wrapped label used for each page's explanatory text.
QLabel *text(const QString &content, QWidget *parent)
{
    auto *label = new QLabel(content, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Sell mode needs a selected position whose status is sidBought; a null selection or any other
// status opens the add path.
TdlgStockWizard::TdlgStockWizard(TPortfolio &portfolio, TStockItem *selected, QWidget *parent) :
    QDialog(parent), m_portfolio(portfolio), m_selected(selected),
    m_sellMode(selected && selected->Status() == sidBought)
{
    setObjectName(QStringLiteral("dlgStockWizard"));
    setWindowTitle(QStringLiteral("Add Stock Wizard"));
    auto *outer = new QVBoxLayout(this);
    auto *body = new QHBoxLayout;
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgPicture"));
    picture->setPixmap(wizardPicture());
    picture->setFrameShape(QFrame::Panel);
    picture->setFrameShadow(QFrame::Sunken);
    body->addWidget(picture, 0, Qt::AlignTop);
    auto *right = new QVBoxLayout;
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("lblCaption"));
    QFont bold = m_caption->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    m_caption->setFont(bold);
    QPalette navy = m_caption->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    m_caption->setPalette(navy);
    right->addWidget(m_caption);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("nbkPages"));
    right->addWidget(m_pages, 1);
    body->addLayout(right, 1);
    outer->addLayout(body);

    // Each call appends one page to m_pages, so the call order below fixes the page indexes that
    // showPage() and the title table rely on.
    auto page = [this](auto &&fill) {
        auto *w = new QWidget;
        auto *l = new QVBoxLayout(w);
        l->setContentsMargins(0, 8, 0, 0);
        fill(w, l);
        l->addStretch();
        m_pages->addWidget(w);
    };
    // The label is the edit's buddy, so the & mnemonic in the caption moves focus to the edit.
    auto field = [](QWidget *w, QVBoxLayout *l, const QString &caption, QWidget *edit) {
        auto *row = new QHBoxLayout;
        auto *label = new QLabel(caption, w);
        label->setBuddy(edit);
        row->addWidget(label);
        row->addWidget(edit);
        row->addStretch();
        l->addLayout(row);
    };
    page([](QWidget *w, QVBoxLayout *l) {
        l->addWidget(
            text(QStringLiteral(
                     "Welcome to Stockharbour, the ideal way to track all your stock investments and mutual funds."),
                 w));
        l->addWidget(
            text(QStringLiteral("Managing your finances is easier when you see every position in one place: "
                                "what you paid, what it is worth today and how much you have gained or lost. "
                                "This wizard helps you add a stock or mutual fund to your portfolio step by step. "
                                "Click \"Next\" to begin."),
                 w));
    });
    page([this](QWidget *w, QVBoxLayout *l) {
        l->addWidget(
            text(QStringLiteral("Choose the action you want to perform, and then click on \"next\" button."), w));
        m_radAdd = new QRadioButton(QStringLiteral(" Add stock to portfolio"), w);
        m_radAdd->setObjectName(QStringLiteral("radAdd"));
        // Add is preselected; Sell is disabled in the constructor unless sell mode applies.
        m_radAdd->setChecked(true);
        m_radSell = new QRadioButton(QStringLiteral(" Mark currently selected stock as sold"), w);
        m_radSell->setObjectName(QStringLiteral("radSell"));
        l->addWidget(m_radAdd);
        l->addWidget(m_radSell);
    });
    page([this, field](QWidget *w, QVBoxLayout *l) {
        l->addWidget(
            text(QStringLiteral(
                     "Enter stock or mutual fund symbol. If you do not remember the stock ticker symbol, "
                     "you can use the \"Lookup\" button below to look it up (requires active Internet connection)."),
                 w));
        m_symbol = new QLineEdit(w);
        m_symbol->setObjectName(QStringLiteral("edtSymbol"));
        // Symbols are limited to 10 characters.
        m_symbol->setMaxLength(10);
        field(w, l, QStringLiteral("&Symbol:"), m_symbol);
        auto *lookup = new QPushButton(QStringLiteral("&Lookup"), w);
        lookup->setObjectName(QStringLiteral("btnLookup"));
        lookup->setAutoDefault(false);
        connect(lookup, &QPushButton::clicked, this, [this] { WebPages::symbolLookup(this); });
        l->addWidget(lookup, 0, Qt::AlignLeft);
        l->addWidget(
            text(QStringLiteral("Note: mutual fund prices are updated only once a day, after the markets close."), w));
    });
    page([this, field](QWidget *w, QVBoxLayout *l) {
        l->addWidget(
            text(QStringLiteral("Enter number of shares purchased. If these are Mutual fund shares, fractional numbers "
                                "can be specified using decimals."),
                 w));
        m_shares = new AmountSpinEdit(w);
        m_shares->setObjectName(QStringLiteral("edtShares"));
        field(w, l, QStringLiteral("S&hares:"), m_shares);
        // Zero shares makes next() skip the price and date pages and finish at once.
        l->addWidget(text(QStringLiteral("Enter 0 to only watch this stock."), w));
    });
    page([this, field](QWidget *w, QVBoxLayout *l) {
        l->addWidget(
            text(QStringLiteral("Enter the price you paid per share as a decimal number, such as 14.125. If you bought "
                                "the shares in several purchases, enter the average price."),
                 w));
        m_price = new TStockPriceEdit(w);
        m_price->setObjectName(QStringLiteral("edtPrice"));
        field(w, l, QStringLiteral("&Price:"), m_price);
    });
    page([this, field](QWidget *w, QVBoxLayout *l) {
        l->addWidget(
            text(QStringLiteral("Enter the date of purchase. If you do not know the exact date, an approximate date "
                                "will do. Today's date and time will be used if you leave this field empty."),
                 w));
        m_date = new DateEdit(w);
        m_date->setObjectName(QStringLiteral("edtDate"));
        // Lets eventFilter() warn about a future purchase date as soon as the field loses focus.
        m_date->installEventFilter(this);
        field(w, l, QStringLiteral("&Date:"), m_date);
    });
    page([](QWidget *w, QVBoxLayout *l) {
        l->addWidget(text(QStringLiteral("You have successfully added a stock or mutual fund to your portfolio."), w));
        l->addWidget(
            text(QStringLiteral("Click \"Add Next\" to add another one, or \"Done\" to close this wizard."), w));
    });
    page([this, field](QWidget *w, QVBoxLayout *l) {
        l->addWidget(text(
            QStringLiteral(
                "Enter amount of shares sold. If these are Mutual fund shares, fractional numbers can be specified."),
            w));
        m_sellShares = new AmountSpinEdit(w);
        m_sellShares->setObjectName(QStringLiteral("edtSellShares"));
        field(w, l, QStringLiteral("S&hares:"), m_sellShares);
        l->addWidget(
            text(QStringLiteral("If you sell less stocks then you currently own, the lot will be divided, and fees "
                                "and dividends will be split according to the ratio."),
                 w));
    });
    page([this, field](QWidget *w, QVBoxLayout *l) {
        l->addWidget(text(QStringLiteral("Enter price per share you have received for your stocks. Price should be "
                                         "expressed as a decimal number."),
                          w));
        m_sellPrice = new TStockPriceEdit(w);
        m_sellPrice->setObjectName(QStringLiteral("edtSellPrice"));
        m_sellPrice->setBlankZero(true);
        field(w, l, QStringLiteral("&Price:"), m_sellPrice);
    });
    page([this, field](QWidget *w, QVBoxLayout *l) {
        l->addWidget(text(
            QStringLiteral("Enter date you sold this stock. Today's date will be used of you leave this field empty."),
            w));
        m_sellDate = new DateEdit(w);
        m_sellDate->setObjectName(QStringLiteral("edtSellDate"));
        field(w, l, QStringLiteral("&Date:"), m_sellDate);
    });
    page([](QWidget *w, QVBoxLayout *l) {
        l->addWidget(text(QStringLiteral("You have successfully marked this stock or mutual fund as \"sold\"."), w));
        l->addWidget(
            text(QStringLiteral("NOTE: If selling this position affects your cash reserve account balance, you can "
                                "edit it from main Portfolio menu."),
                 w));
    });

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);
    auto *buttons = new QHBoxLayout;
    auto button = [this, buttons](const QString &caption, const char *name) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // No button becomes default on focus; updateButtons() sets the single default (Next or
        // Done) so Enter follows the current page.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    buttons->addStretch();
    m_back = button(QStringLiteral("< &Back"), "btnBack");
    m_next = button(QStringLiteral("&Next >"), "btnNext");
    m_next->setDefault(true);
    m_addNext = button(QStringLiteral("&Add Next"), "btnAddNext");
    m_done = button(QStringLiteral("Done"), "btnDone");
    m_cancel = button(QStringLiteral("Cancel"), "btnCancel");
    outer->addLayout(buttons);

    connect(m_back, &QPushButton::clicked, this, &TdlgStockWizard::back);
    connect(m_next, &QPushButton::clicked, this, &TdlgStockWizard::next);
    connect(m_addNext, &QPushButton::clicked, this, &TdlgStockWizard::addNext);
    // Done accepts directly; the position shown on the end page is already kept or sold.
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &TdlgStockWizard::reject);
    // textEdited fires only on user edits, so the setText() here does not re-enter; the cursor is
    // restored because setText() moves it to the end.
    connect(m_symbol, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int cursor = m_symbol->cursorPosition();
        m_symbol->setText(t.toUpper());
        m_symbol->setCursorPosition(cursor);
    });
    // Any input change re-runs updateButtons() so Next tracks the current page's rule.
    connect(m_symbol, &QLineEdit::textChanged, this, &TdlgStockWizard::updateButtons);
    for (QDoubleSpinBox *edit : std::initializer_list<QDoubleSpinBox *> {m_shares, m_price, m_sellShares, m_sellPrice})
        connect(edit, &QDoubleSpinBox::valueChanged, this, &TdlgStockWizard::updateButtons);
    connect(m_date, &DateEdit::valueChanged, this, &TdlgStockWizard::updateButtons);
    connect(m_sellDate, &DateEdit::valueChanged, this, &TdlgStockWizard::updateButtons);

    // A blank position is created in both modes; in sell mode enterSold() discards it before
    // selling.
    createPosition();
    if (m_sellMode) {
        // The sell amount cannot exceed the held amount and defaults to all of it.
        m_sellShares->setMaximum(m_selected->Amount);
        m_sellShares->setValue(m_selected->Amount);
        // Sell price starts from a stored sell price, else from the quote; with neither positive
        // it is left as is.
        if (m_selected->SellPrice.raw > 0)
            m_sellPrice->setCurrency(m_selected->SellPrice);
        else if (m_selected->QuotePrice.raw > 0)
            m_sellPrice->setCurrency(m_selected->QuotePrice);
        m_sellDate->setValue(today());
    } else {
        m_radSell->setEnabled(false);
    }
    resize(560, 360);
    // Sell mode opens on the action page, skipping the welcome text.
    showPage(m_sellMode ? pgAction : pgWelcome);
}

TdlgStockWizard::~TdlgStockWizard()
{
    // Removes a position that was created but never kept.
    discardPosition();
}

QString TdlgStockWizard::pageTitle(int page)
{
    // Out-of-range pages give an empty caption.
    return page >= 0 && page < kPageCount ? QString::fromLatin1(kTitles[page]) : QString();
}

int TdlgStockWizard::currentPage() const
{
    return m_pages->currentIndex();
}

void TdlgStockWizard::createPosition()
{
    // The fresh position is not yet kept, so discardPosition() may remove it.
    m_item = m_portfolio.addStock();
    m_itemKept = false;
}

void TdlgStockWizard::discardPosition()
{
    // A kept position, or none, is left in the portfolio.
    if (!m_item || m_itemKept)
        return;
    // Found by pointer; when it is no longer in the portfolio nothing is deleted. Clearing m_item
    // makes repeated calls do nothing.
    const int index = m_portfolio.indexOf(m_item);
    if (index >= 0)
        m_portfolio.deleteAt(index);
    m_item = nullptr;
}

void TdlgStockWizard::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    m_caption->setText(pageTitle(page));
    // Input pages focus their field, and number fields select their text so typing replaces it;
    // other pages focus Next.
    switch (page) {
    case pgSymbol:
        m_symbol->setFocus();
        break;
    case pgShares:
        m_shares->setFocus();
        m_shares->selectAll();
        break;
    case pgPrice:
        m_price->setFocus();
        m_price->selectAll();
        break;
    case pgDate:
        m_date->setFocus();
        break;
    case pgSellShares:
        m_sellShares->setFocus();
        m_sellShares->selectAll();
        break;
    case pgSellPrice:
        m_sellPrice->setFocus();
        break;
    case pgSellDate:
        m_sellDate->setFocus();
        break;
    default:
        m_next->setFocus();
    }
    updateButtons();
}

void TdlgStockWizard::updateButtons()
{
    const int page = currentPage();
    // pgAdded and pgSold are the two end pages, where only Done (and Add Next after adding) is
    // offered.
    const bool end = page == pgAdded || page == pgSold;
    bool nextOk = true;
    switch (page) {
    case pgSymbol:
        nextOk = !m_symbol->text().isEmpty();
        break;
    case pgShares:
        // 0 shares adds a watched stock: Next then goes straight to the end.
        nextOk = true;
        break;
    case pgPrice:
        // A purchase price must be positive, while the sell price only has to be nonzero.
        nextOk = m_price->currency().raw > 0;
        break;
    case pgDate:
        // Next stays disabled until the date check reports Ok for the entered date against the
        // current time.
        nextOk = StockOperations::checkDate(m_date->value(), now()) == StockOperations::DateCheck::Ok;
        break;
    case pgSellShares:
        // Selling zero shares is not allowed.
        nextOk = m_sellShares->value() != 0;
        break;
    case pgSellPrice:
        nextOk = m_sellPrice->currency().raw != 0;
        break;
    case pgSellDate:
        nextOk = StockOperations::checkDate(m_sellDate->value(), now()) == StockOperations::DateCheck::Ok;
        break;
    default:
        break;
    }
    // The last input page of each path labels Next as Finish.
    m_next->setText(page == pgDate || page == pgSellDate ? QStringLiteral("&Finish") : QStringLiteral("&Next >"));
    m_next->setVisible(!end);
    m_next->setEnabled(nextOk && !end);
    // Back is off on the two start pages and on the end pages.
    m_back->setEnabled(page != pgWelcome && page != pgAction && !end);
    m_cancel->setEnabled(!end);
    m_done->setVisible(end);
    m_addNext->setVisible(page == pgAdded);
    // Enter presses Done on end pages and Next elsewhere.
    if (end)
        m_done->setDefault(true);
    else
        m_next->setDefault(true);
}

bool TdlgStockWizard::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the purchase date field warns about a future date at once instead of waiting for
    // Finish.
    if (watched == m_date && event->type() == QEvent::FocusOut) {
        // Switching windows or opening the calendar is not leaving the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            purchaseDateLeft();
    }
    return QDialog::eventFilter(watched, event);
}

bool TdlgStockWizard::purchaseDateLeft()
{
    // Only a future date warns here; other non-Ok results pass this check but still keep Next
    // disabled through updateButtons().
    if (StockOperations::checkDate(m_date->value(), now()) != StockOperations::DateCheck::Future)
        return true;
    QMessageBox::warning(this, QStringLiteral("Invalid Date Specified"),
                         StockOperations::dateCheckMessage(StockOperations::DateCheck::Future));
    return false;
}

void TdlgStockWizard::next()
{
    // Ignores calls while Next is disabled, so the page rules of updateButtons() also bind this
    // path.
    if (!m_next->isEnabled())
        return;
    switch (currentPage()) {
    case pgWelcome:
        showPage(pgSymbol);
        break;
    case pgAction:
        // The action page leads to the sell pages or to the add path.
        showPage(m_radSell->isChecked() ? pgSellShares : pgSymbol);
        break;
    case pgSymbol:
        // The symbol is written to the position, with the name set to the symbol, before the
        // optional check runs on it.
        m_item->Symbol = m_symbol->text();
        m_item->StockName = m_symbol->text();
        // A failed check keeps the page open with the symbol selected for retyping.
        if (m_symbolCheck && !m_symbolCheck(*m_item)) {
            m_symbol->setFocus();
            m_symbol->selectAll();
            return;
        }
        showPage(pgShares);
        break;
    case pgShares:
        // Zero shares records a watched stock: price and date are skipped.
        if (m_shares->value() > 0) {
            showPage(pgPrice);
        } else {
            enterAdded();
        }
        break;
    case pgDate:
        // Stays on the date page after a future-date warning.
        if (!purchaseDateLeft())
            return;
        enterAdded();
        break;
    case pgSellDate:
        enterSold();
        break;
    default:
        // Other pages move one index on, e.g. price to date and sell shares to sell price.
        showPage(currentPage() + 1);
    }
}

void TdlgStockWizard::back()
{
    const int page = currentPage();
    // From the symbol page Back returns to the page that led there: welcome in add mode, action in
    // sell mode.
    if (page == pgSymbol)
        showPage(m_sellMode ? pgAction : pgWelcome);
    else if (page == pgSellShares)
        showPage(pgAction);
    else if (page > 0)
        showPage(page - 1);
}

void TdlgStockWizard::enterAdded()
{
    // Example: 0 shares stores an empty buy price and date 0; 100 shares with an empty date (0)
    // stores now(); with a date entered, that date.
    const double shares = m_shares->value();
    m_item->Amount = shares;
    m_item->BuyPrice = shares > 0 ? m_price->currency() : Currency();
    const TDateTime date = m_date->value();
    m_item->BuyDate = (shares > 0 && date == 0) ? now() : (shares > 0 ? date : 0);
    // Marks the position kept so discardPosition() leaves it, and counts it for reject().
    m_itemKept = true;
    ++m_kept;
    showPage(pgAdded);
}

void TdlgStockWizard::enterSold()
{
    StockOperations::Trade trade;
    trade.shares = m_sellShares->value();
    trade.price = m_sellPrice->currency();
    // An empty date (0 or less) sells as of today.
    trade.date = m_sellDate->value() > 0 ? m_sellDate->value() : today();
    // The cash reserve is not changed; the end page tells the user to edit it from the Portfolio
    // menu.
    trade.adjustCash = false;
    // The new position of the add path is not needed when selling.
    discardPosition();
    try {
        // The position returned by the sell operation is remembered; on an exception its message
        // is shown and the wizard stays on the sell date page.
        m_sold = &StockOperations::sell(*m_selected, trade);
    } catch (const std::exception &fault) {
        QMessageBox::critical(this, QStringLiteral("Error!"), QString::fromLocal8Bit(fault.what()));
        return;
    }
    showPage(pgSold);
}

void TdlgStockWizard::addNext()
{
    // Lets the caller show the position just kept before a new blank one is created.
    if (m_refresh)
        m_refresh();
    // The kept position stays in the portfolio; a new blank one is created and the add fields
    // reset for it.
    createPosition();
    m_symbol->clear();
    m_shares->setValue(0);
    m_price->setCurrency(Currency());
    m_date->setValue(0);
    showPage(pgSymbol);
}

void TdlgStockWizard::reject()
{
    // Closing from an end page counts as Done.
    if (currentPage() == pgAdded || currentPage() == pgSold) {
        accept();
        return;
    }
    // An unkept blank position is removed; the dialog still reports acceptance when earlier
    // positions were kept or a sale was made, so the caller can tell the portfolio changed.
    discardPosition();
    if (m_kept > 0 || m_sold)
        QDialog::accept();
    else
        QDialog::reject();
}

} // namespace stockharbour
