// The stock, portfolio and settings dialogs driven through their widgets.
#include "model_test_support.h"
#include "quotes_fake_host.h"
#include "quotes_test_support.h"

#include "stockharbour/model/portfolio.h"
#include "stockharbour/model/stock_data.h"
#include "stockharbour/model/stock_operations.h"
#include "stockharbour/ui/amount_spin_edit.h"
#include "stockharbour/ui/stock_dialogs.h"
#include "stockharbour/model/portfolio_list.h"
#include "stockharbour/storage/settings_store.h"
#include "stockharbour/ui/date_edit.h"
#include "stockharbour/ui/dlg_stock_groups.h"
#include "stockharbour/ui/dlg_stock_prop.h"
#include "stockharbour/ui/dlg_text_input.h"
#include "stockharbour/ui/price_edit.h"

#include "platform/secrets/secret_store.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QFile>
#include "stockharbour/quotes/quote_request.h"
#include "stockharbour/quotes/quote_updater.h"
#include "stockharbour/quotes/update_log.h"
#include "stockharbour/ui/dlg_progress.h"

#include "platform/testing/dialog_responder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace stockharbour;
using stockharbour::testing::money;

namespace {

// Answers the next modal window (a message box, with OK or else Yes, or
// through `act`) once it is shown, recording its caption and text. Each
// answer owns the responder that waits for its window.
struct ModalAnswer {
    // Window title of the answered modal.
    QString caption;
    // Message text, filled only when the modal is a QMessageBox.
    QString text;
    // Set once the responder has reached the window, so a test can tell that the modal actually
    // appeared.
    bool seen = false;
    // Waits for modal windows and acts on them. It must stay alive until its window shows, which
    // is why each answer owns one.
    platform::testing::DialogResponder dialogs;
};

// Must be called before the click that opens the modal, because the modal's event loop holds that
// click until the window is answered. With `act`, any window is recorded and handed to `act`;
// without it, only a QMessageBox is answered, with OK when the box has one and Yes otherwise.
void answerNextModal(ModalAnswer &answer, std::function<void(QWidget *)> act = {})
{
    auto record = [&answer](QWidget *modal) {
        answer.caption = modal->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            answer.text = box->text();
        answer.seen = true;
    };
    if (act) {
        answer.dialogs.then([record, act](QWidget *modal) {
            record(modal);
            act(modal);
        });
    } else {
        answer.dialogs.then<QMessageBox>([record](QMessageBox *box) {
            record(box);
            box->button(box->button(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::Yes)->click();
        });
    }
}

// Answers the text-input dialog by filling its edtText field and pressing btnOK.
void answerWithText(ModalAnswer &answer, const QString &text)
{
    answerNextModal(answer, [text](QWidget *modal) {
        auto *edit = modal->findChild<QLineEdit *>(QStringLiteral("edtText"));
        edit->setText(text);
        modal->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
}

// A missing widget is recorded as a failure that names it, but nullptr is still returned, so the
// report points at the name before any later use of the pointer fails.
template <typename T> T *child(QWidget *parent, const char *name)
{
    T *widget = parent->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Selecting the current text first makes the typed keys replace it. keyClicks sends real key
// events, so the widget's own parsing and change signals run as they would for a user.
void typeInto(QWidget *widget, const QString &text)
{
    widget->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(widget))
        line->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        spin->selectAll();
    QTest::keyClicks(widget, text);
}

// Uses the date field's own display format, so typed dates are parsed the same way the control
// shows them.
QString dateText(const QDate &date)
{
    return date.toString(DateEdit::displayFormat());
}

// Every test starts from the default content under a US locale, which fixes the decimal point, the
// thousands separator and the month/day/year order that the expected texts rely on.
class Dialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        stockharbour::testing::useUsLocale();
        data.resetToDefault();
        portfolio = data.portfolios.portfolio(0);
    }
    TStockData data;
    TPortfolio *portfolio = nullptr;
};

} // namespace

TEST_F(Dialogs, InputControlsShowTheirFormats)
{
    // Shares show up to four decimals without trailing zeros, so 3.10009 rounds to 3.1001.
    AmountSpinEdit shares;
    struct Case {
        double value;
        const char *text;
    } cases[] = {{100, "100"}, {12.5, "12.5"}, {0.1234, "0.1234"}, {3.10009, "3.1001"}};
    for (const Case &c : cases) {
        shares.setValue(c.value);
        EXPECT_EQ(shares.text(), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(shares.maximum(), 2147483647.0);
    EXPECT_TRUE(shares.alignment() & Qt::AlignRight);
    typeInto(&shares, QStringLiteral("7.25"));
    EXPECT_EQ(shares.value(), 7.25);

    // Prices always show four decimals and a thousands separator, so 1234.5 becomes "1,234.5000".
    TStockPriceEdit price;
    price.setCurrency(money(1234.5));
    EXPECT_EQ(price.text(), "1,234.5000");
    TPriceEdit fee;
    typeInto(&fee, QStringLiteral("9.99"));
    EXPECT_EQ(fee.currency(), money(9.99));
    // With blank-zero on, an empty currency shows no text at all.
    fee.setCurrency(Currency());
    fee.setBlankZero(true);
    EXPECT_EQ(fee.text(), "");

    DateEdit date;
    EXPECT_TRUE(DateEdit::displayFormat().contains("yyyy"));
    // 12:00 is half a day, hence the + 0.5 in the value expected below.
    date.setValue(toDateTime(QDateTime(QDate(2001, 2, 3), QTime(12, 0))));
    EXPECT_EQ(date.text(), "02/03/2001");
    // A date from the model keeps its time while the text stays.
    EXPECT_EQ(date.value(), toDateTime(QDate(2001, 2, 3)) + 0.5);
    typeInto(&date, QStringLiteral("12/31/1999"));
    EXPECT_EQ(date.value(), toDateTime(QDate(1999, 12, 31)));
    // Text that is not a date reads as NaN, while a cleared field reads as 0.
    typeInto(&date, QStringLiteral("13/45/1999"));
    EXPECT_TRUE(std::isnan(date.value()));
    date.clear();
    EXPECT_EQ(date.value(), 0);
}

TEST_F(Dialogs, TextInputNeedsText)
{
    TdlgTextInput dialog(QStringLiteral("Caption"), QStringLiteral("Prompt:"), QStringLiteral("x"));
    EXPECT_EQ(dialog.windowTitle(), "Caption");
    // OK follows the edit: it is enabled with the initial text and disabled once the text is
    // cleared.
    EXPECT_TRUE(dialog.okButton()->isEnabled());
    dialog.edit()->clear();
    EXPECT_FALSE(dialog.okButton()->isEnabled());
}

TEST_F(Dialogs, StockPropertiesNewPositionWithoutDateBecomesBoughtNow)
{
    // Buying 100 at 10 with a fee of 5 takes 1005 from this reserve, leaving the 995 checked at
    // the end.
    portfolio->CashReserve = money(2000);
    int refreshed = 0;
    QStringList checked;
    const TDateTime before = toDateTime(QDateTime::currentDateTime());
    {
        TdlgStockProp dialog(*portfolio, data.groups);
        dialog.setRefresh([&] { ++refreshed; });
        dialog.setSymbolCheck([&](TStockItem &item) {
            checked << item.Symbol;
            item.QuotePrice = money(11);
            return true;
        });
        dialog.show();
        dialog.activateWindow();
        // Leaving a field needs real focus changes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        // Opened without a stock, the dialog adds new positions and keeps Add disabled until a
        // symbol exists.
        EXPECT_EQ(dialog.windowTitle(), "New Stock Item");
        EXPECT_EQ(child<QLineEdit>(&dialog, "edtName")->text(), "New Stock Item");
        EXPECT_FALSE(dialog.addButton()->isEnabled());
        EXPECT_EQ(child<QComboBox>(&dialog, "lstGroup")->currentText(), "General");

        // A short name with no symbol fills the symbol in upper case.
        auto *name = child<QLineEdit>(&dialog, "edtName");
        typeInto(name, QStringLiteral("ibm"));
        // Tab moves real focus away, and the symbol is filled in only when the name field loses
        // focus.
        QTest::keyClick(name, Qt::Key_Tab);
        EXPECT_FALSE(name->hasFocus());
        EXPECT_EQ(child<QLineEdit>(&dialog, "edtSymbol")->text(), "IBM");
        EXPECT_TRUE(dialog.addButton()->isEnabled());

        typeInto(child<QWidget>(&dialog, "edtShares"), QStringLiteral("100"));
        typeInto(child<QWidget>(&dialog, "edtBuyPrice"), QStringLiteral("10"));
        typeInto(child<QWidget>(&dialog, "edtBuyFee"), QStringLiteral("5"));
        // The status follows the typed values: shares plus a buy price make the position count as
        // bought.
        EXPECT_EQ(child<QLabel>(&dialog, "lblStatus")->text(), "Bought");
        // Add runs the symbol check, which here also sets a quote price, then calls the refresh
        // once and starts a fresh position.
        QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
        EXPECT_EQ(checked, QStringList {"IBM"});
        EXPECT_EQ(refreshed, 1);
        // The fields are fresh for the next stock.
        EXPECT_EQ(child<QLineEdit>(&dialog, "edtSymbol")->text(), "");
        EXPECT_EQ(child<QLineEdit>(&dialog, "edtName")->text(), "New Stock Item");
        EXPECT_EQ(child<QLabel>(&dialog, "lblStatus")->text(), "");
        // Two positions while the dialog is open: the added one and the fresh one waiting in the
        // form.
        EXPECT_EQ(portfolio->count(), 2);
        QTest::mouseClick(child<QPushButton>(&dialog, "btnClose"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // Closing drops the unused fresh position and leaves only the added one.
    ASSERT_EQ(portfolio->count(), 1);
    const TStockItem &s = *portfolio->stock(0);
    EXPECT_EQ(s.Symbol, "IBM");
    EXPECT_EQ(s.StockName, "ibm");
    EXPECT_EQ(s.Amount, 100);
    EXPECT_EQ(s.BuyPrice, money(10));
    // No buy date was typed, so the position is stamped with the time it was added, no earlier
    // than `before`.
    EXPECT_GE(s.BuyDate, before);
    EXPECT_EQ(s.Status(), sidBought);
    // Group 0 is the General group that the combo box showed.
    EXPECT_EQ(s.Group, 0);
    EXPECT_EQ(portfolio->CashReserve, money(995));
}

TEST_F(Dialogs, StockPropertiesRefuseBadDatesAndKeepTheDialogOpen)
{
    TStockItem &s = *portfolio->addStock();
    s.Symbol = QStringLiteral("XYZ");
    s.StockName = QStringLiteral("Xyz Corp");
    // Opened on an existing position, the dialog edits it in place.
    TdlgStockProp dialog(*portfolio, s, data.groups);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Stock Properties");
    typeInto(child<QWidget>(&dialog, "edtShares"), QStringLiteral("10"));
    typeInto(child<QWidget>(&dialog, "edtBuyPrice"), QStringLiteral("4"));
    auto *date = child<DateEdit>(&dialog, "edtBuyDate");
    // 1 January 1900 is refused as invalid and tomorrow as lying in the future, each with its own
    // message.
    struct Case {
        QDate date;
        const char *message;
    } cases[] = {{QDate(1900, 1, 1), "Invalid date has been specified. Please correct."},
                 {QDate::currentDate().addDays(1), "You cannot specify dates in the future here."}};
    for (const Case &c : cases) {
        typeInto(date, dateText(c.date));
        ModalAnswer answer;
        answerNextModal(answer);
        QTest::mouseClick(child<QPushButton>(&dialog, "btnOK"), Qt::LeftButton);
        EXPECT_TRUE(answer.seen);
        EXPECT_EQ(answer.caption, "Invalid Date");
        EXPECT_EQ(answer.text, QString::fromLatin1(c.message));
        // A refused date keeps the dialog open and stores nothing, so the shares typed earlier
        // have not reached the position yet.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(s.Amount, 0);
    }
    typeInto(date, dateText(QDate(2020, 5, 4)));
    // The alert text toggles its box, which enables the price field.
    auto *warn = child<QCheckBox>(&dialog, "chkWarnAbove");
    auto *warnPrice = child<QWidget>(&dialog, "edtWarnAbove");
    EXPECT_FALSE(warnPrice->isEnabled());
    warn->click();
    EXPECT_TRUE(warnPrice->isEnabled());
    typeInto(warnPrice, QStringLiteral("6.5"));
    QTest::mouseClick(child<QPushButton>(&dialog, "btnOK"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(s.Amount, 10);
    EXPECT_EQ(s.BuyDate, toDateTime(QDate(2020, 5, 4)));
    // The upper alert is stored because its box was ticked; the untouched lower alert stays an
    // empty currency.
    EXPECT_EQ(s.WarnAbove, money(6.5));
    EXPECT_EQ(s.WarnBelow, Currency());
}

TEST_F(Dialogs, StockGroupsNewRenameDeleteThroughTheButtons)
{
    // General is at row 0 and Tech at row 1. The dialog opens with the group whose ID it was given
    // selected, so Down is off on the last row.
    data.groups.addGroup(QStringLiteral("Tech"));
    TStockItem &s = *portfolio->addStock();
    s.Group = 0;
    TdlgStockGroups dialog(data.groups, data.groups.group(1)->ID);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.list()->currentRow(), 1);
    EXPECT_FALSE(child<QPushButton>(&dialog, "btnDown")->isEnabled());

    ModalAnswer prompt;
    answerNextModal(prompt, [](QWidget *modal) {
        // The proposal is "Group #3"; refuse a duplicate first.
        EXPECT_EQ(modal->findChild<QLineEdit *>(QStringLiteral("edtText"))->text(), "Group #3");
        modal->findChild<QLineEdit *>(QStringLiteral("edtText"))->setText(QStringLiteral("tech"));
        modal->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    // press queues a second answer on the same responder, for the error box the duplicate name
    // brings up. captions and texts record windows in order, so index 1 is that box.
    prompt.dialogs.press(QMessageBox::Ok);
    child<QPushButton>(&dialog, "btnNew")->click();
    EXPECT_EQ(prompt.caption, "Create new stocks group");
    EXPECT_EQ(prompt.dialogs.captions.value(1), "Error!");
    EXPECT_EQ(prompt.dialogs.texts.value(1), "Such group already exists.");
    // The duplicate was refused without adding a group.
    EXPECT_EQ(dialog.list()->count(), 2);

    dialog.list()->setCurrentRow(0);
    ModalAnswer rename;
    answerWithText(rename, QStringLiteral("Core Holdings"));
    child<QPushButton>(&dialog, "btnRename")->click();
    EXPECT_EQ(rename.caption, "Rename group");
    // Moving the renamed group down changes its row but not its ID. The position's group 0
    // therefore shows the new name, and the selection follows the row, so the selected ID is 0.
    child<QPushButton>(&dialog, "btnDown")->click();
    EXPECT_EQ(dialog.list()->item(1)->text(), "Core Holdings");
    child<QPushButton>(&dialog, "btnOK")->click();
    EXPECT_EQ(data.groups.group(1)->Name, "Core Holdings");
    EXPECT_EQ(data.groups.groupName(s.Group), "Core Holdings");
    EXPECT_EQ(dialog.selectedGroupId(), 0);
}

TEST_F(Dialogs, BuyThenSellPartWithFeesAndCashReserve)
{
    // Portfolios are looked up by name after adding one, so the test does not depend on where the
    // new one lands in the list.
    data.addPortfolio(QStringLiteral("Retirement"));
    portfolio = data.portfolios.portfolio(data.portfolios.indexOfName(QStringLiteral("Main Portfolio")));
    TPortfolio *retirement = data.portfolios.portfolio(data.portfolios.indexOfName(QStringLiteral("Retirement")));
    TStockItem &s = *portfolio->addStock();
    s.Symbol = QStringLiteral("ACME");
    s.StockName = QStringLiteral("Acme");
    s.QuotePrice = money(12.5);
    {
        TdlgBuy buy(data.portfolios, s);
        buy.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&buy));
        EXPECT_EQ(buy.windowTitle(), "Buy Stocks");
        // The label quotes the reserve before the buy. The box is left as it opened and the
        // reserve still changes below, so it starts ticked.
        EXPECT_EQ(child<QCheckBox>(&buy, "chkCash")->text(), "&Adjust cash reserve (current value is 0.00)");
        EXPECT_EQ(child<QComboBox>(&buy, "lstPortfolios")->currentText(), "Main Portfolio");
        // The price starts at the current quote, 12.5, before 10 is typed over it.
        EXPECT_EQ(child<TStockPriceEdit>(&buy, "edtPrice")->currency(), money(12.5));
        typeInto(child<QWidget>(&buy, "edtShares"), QStringLiteral("100"));
        typeInto(child<QWidget>(&buy, "edtPrice"), QStringLiteral("10"));
        typeInto(child<QWidget>(&buy, "edtFee"), QStringLiteral("10"));
        // The buy date check refuses 1 January 1900 and tomorrow.
        for (const QDate &bad : {QDate(1900, 1, 1), QDate::currentDate().addDays(1)}) {
            typeInto(child<QWidget>(&buy, "edtDate"), dateText(bad));
            ModalAnswer answer;
            answerNextModal(answer);
            QTest::mouseClick(buy.okButton(), Qt::LeftButton);
            EXPECT_TRUE(answer.seen);
            EXPECT_EQ(answer.caption, "Invalid Date");
            EXPECT_TRUE(buy.isVisible());
            // A refused date puts focus back on the date field.
            EXPECT_EQ(child<QWidget>(&buy, "edtDate"), buy.focusWidget());
        }
        typeInto(child<QWidget>(&buy, "edtDate"), dateText(QDate(2024, 3, 1)));
        QTest::mouseClick(buy.okButton(), Qt::LeftButton);
        EXPECT_EQ(buy.result(), QDialog::Accepted);
    }
    EXPECT_EQ(s.Status(), sidBought);
    EXPECT_EQ(s.BuyDate, toDateTime(QDate(2024, 3, 1)));
    // 0 − 100 × 10 − 10 fee = −1010.
    EXPECT_EQ(portfolio->CashReserve, money(-1010));
    // A dividend set before selling shows how it is split between the lots.
    s.Dividend = money(5);
    {
        TdlgSell sell(data.portfolios, s);
        sell.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sell));
        EXPECT_EQ(sell.windowTitle(), "Sell Stocks");
        EXPECT_EQ(child<AmountSpinEdit>(&sell, "edtShares")->value(), 100);
        // The share count starts at the 100 held and cannot go above it.
        EXPECT_EQ(child<AmountSpinEdit>(&sell, "edtShares")->maximum(), 100);
        typeInto(child<QWidget>(&sell, "edtShares"), QStringLiteral("40"));
        typeInto(child<QWidget>(&sell, "edtPrice"), QStringLiteral("15"));
        typeInto(child<QWidget>(&sell, "edtFee"), QStringLiteral("4"));
        // Choosing another portfolio sends the sold lot there.
        child<QComboBox>(&sell, "lstPortfolios")->setCurrentText(QStringLiteral("Retirement"));
        QTest::mouseClick(sell.okButton(), Qt::LeftButton);
        EXPECT_EQ(sell.result(), QDialog::Accepted);
    }
    // 60 stay bought here, 40 sold went to the other portfolio.
    ASSERT_EQ(portfolio->count(), 1);
    EXPECT_EQ(s.Amount, 60);
    // Fees and dividend split by shares: the 60 of 100 kept take 6 of the 10 fee and 3 of the 5
    // dividend, and the 40 sold carry 4 and 2.
    EXPECT_EQ(s.BuyFees, money(6));
    EXPECT_EQ(s.Dividend, money(3));
    ASSERT_EQ(retirement->count(), 1);
    const TStockItem &sold = *retirement->stock(0);
    EXPECT_EQ(sold.Amount, 40);
    EXPECT_EQ(sold.BuyFees, money(4));
    EXPECT_EQ(sold.Dividend, money(2));
    EXPECT_EQ(sold.SellPrice, money(15));
    EXPECT_EQ(sold.Status(), sidSold);
    // −1010 + 40 × 15 − 4, booked to the portfolio the lot was sold from.
    EXPECT_EQ(portfolio->CashReserve, money(-414));
    EXPECT_EQ(retirement->CashReserve, Currency());
}

TEST_F(Dialogs, AddSharesDividendsAndSplit)
{
    TStockItem &s = *portfolio->addStock();
    s.StockName = QStringLiteral("Acme");
    s.Amount = 100;
    s.BuyPrice = money(10);
    s.BuyDate = 40000;
    {
        TdlgAddShares dialog(s);
        typeInto(child<QWidget>(&dialog, "edtShares"), QStringLiteral("50"));
        // A zero price disables OK.
        typeInto(child<QWidget>(&dialog, "edtPrice"), QStringLiteral("0"));
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        typeInto(child<QWidget>(&dialog, "edtPrice"), QStringLiteral("20"));
        // Unticking the cash box keeps the reserve as it was.
        child<QCheckBox>(&dialog, "chkCash")->setChecked(false);
        dialog.okButton()->click();
    }
    // Average price: (100 × 10 + 50 × 20) / 150 = 13.3333 to four places, which Currency holds as
    // 133333.
    EXPECT_EQ(s.Amount, 150);
    EXPECT_EQ(s.BuyPrice, Currency(133333));
    EXPECT_EQ(portfolio->CashReserve, Currency());
    {
        s.Dividend = money(1.5);
        TdlgDividends dialog(s);
        // OK stays off until something is received. The total shows the earlier 1.5 plus the 2.25
        // typed.
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        typeInto(child<QWidget>(&dialog, "edtReceived"), QStringLiteral("2.25"));
        EXPECT_EQ(child<TPriceEdit>(&dialog, "edtTotal")->currency(), money(3.75));
        dialog.okButton()->click();
    }
    EXPECT_EQ(s.Dividend, money(3.75));
    {
        TdlgSplit dialog(s);
        // OK stays off until a new ratio is entered; a ratio of 2 doubles the shares and halves
        // the price.
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        typeInto(child<QWidget>(&dialog, "edtNew"), QStringLiteral("2"));
        EXPECT_TRUE(dialog.okButton()->isEnabled());
        EXPECT_EQ(child<TLinkLabel>(&dialog, "lnkSplits")->text(), "Splits Calendar");
        dialog.okButton()->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(s.Amount, 300);
    EXPECT_EQ(s.BuyPrice, Currency(66666)); // 13.3333 / 2 = 6.66665, to even
    EXPECT_EQ(s.SplitRatio, 2);
    // No split date was given, so it stays 0.
    EXPECT_EQ(s.SplitDate, 0);
}

TEST_F(Dialogs, CopyMoveChooserAndCashReserve)
{
    data.addPortfolio(QStringLiteral("Zeta"));
    const int own = data.portfolios.indexOfName(QStringLiteral("Main Portfolio"));
    portfolio = data.portfolios.portfolio(own);
    TStockItem &s = *portfolio->addStock();
    s.Symbol = QStringLiteral("Q");
    {
        TdlgCopyMove dialog(data.portfolios, own, TdlgCopyMove::Move);
        EXPECT_EQ(dialog.windowTitle(), "Move stock");
        EXPECT_EQ(child<QLabel>(&dialog, "lblPrompt")->text(), "Select portfolio where you want to move this stock:");
        // OK needs a target other than the source, so it stays off with no selection and with the
        // source row selected.
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        dialog.list()->setCurrentRow(own);
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        dialog.list()->setCurrentRow(1 - own);
        EXPECT_TRUE(dialog.okButton()->isEnabled());
        dialog.okButton()->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        // applyTo carries out the move on the position, taking it out of this portfolio.
        dialog.applyTo(s);
    }
    EXPECT_EQ(portfolio->count(), 0);
    EXPECT_EQ(data.portfolios.portfolio(1 - own)->count(), 1);

    portfolio->CashReserve = money(100);
    TdlgCashReserve cash(*portfolio);
    cash.show();
    // Add applies the amount to the reserve, 100 + 25 = 125, and empties the amount field.
    typeInto(child<QWidget>(&cash, "edtAmount"), QStringLiteral("25"));
    child<QPushButton>(&cash, "btnAdd")->click();
    EXPECT_EQ(child<TPriceEdit>(&cash, "edtCurrent")->currency(), money(125));
    EXPECT_EQ(child<TPriceEdit>(&cash, "edtAmount")->currency(), Currency());
    typeInto(child<QWidget>(&cash, "edtAmount"), QStringLiteral("200"));
    child<QPushButton>(&cash, "btnSubtract")->click();
    typeInto(child<QWidget>(&cash, "edtAmount"), QStringLiteral("7"));
    // Typing the current value directly overrides the result and clears the pending amount, so OK
    // saves the -80 typed.
    typeInto(child<QWidget>(&cash, "edtCurrent"), QStringLiteral("-80"));
    EXPECT_EQ(child<TPriceEdit>(&cash, "edtAmount")->currency(), Currency());
    child<QPushButton>(&cash, "btnOK")->click();
    EXPECT_EQ(portfolio->CashReserve, money(-80));
}

TEST_F(Dialogs, WizardAddsAWatchedStockWhenNoSharesAreGiven)
{
    QStringList checked;
    // Without a stock, the wizard starts at the welcome page for adding a new one.
    TdlgStockWizard wizard(*portfolio, nullptr);
    wizard.setSymbolCheck([&](TStockItem &item) {
        checked << item.Symbol;
        // The symbol check refuses only BAD.
        return item.Symbol != "BAD";
    });
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
    auto *next = child<QPushButton>(&wizard, "btnNext");
    auto *back = child<QPushButton>(&wizard, "btnBack");
    EXPECT_EQ(wizard.currentPage(), TdlgStockWizard::pgWelcome);
    EXPECT_EQ(child<QLabel>(&wizard, "lblCaption")->text(), "Welcome");
    EXPECT_FALSE(back->isEnabled());
    next->click();
    EXPECT_EQ(wizard.currentPage(), TdlgStockWizard::pgSymbol);
    EXPECT_FALSE(next->isEnabled());
    QTest::keyClicks(child<QLineEdit>(&wizard, "edtSymbol"), QStringLiteral("bad"));
    // Typed letters are turned to upper case as they arrive.
    EXPECT_EQ(child<QLineEdit>(&wizard, "edtSymbol")->text(), "BAD");
    next->click();
    EXPECT_EQ(wizard.currentPage(), TdlgStockWizard::pgSymbol); // the check said no
    typeInto(child<QLineEdit>(&wizard, "edtSymbol"), QStringLiteral("MSFT"));
    next->click();
    EXPECT_EQ(checked, (QStringList {"BAD", "MSFT"}));
    EXPECT_EQ(wizard.currentPage(), TdlgStockWizard::pgShares);
    back->click();
    EXPECT_EQ(wizard.currentPage(), TdlgStockWizard::pgSymbol);
    next->click();
    // Zero shares skip the price and date pages, so the stock is added as watched.
    typeInto(child<QWidget>(&wizard, "edtShares"), QStringLiteral("0"));
    next->click();
    EXPECT_EQ(wizard.currentPage(), TdlgStockWizard::pgAdded);
    EXPECT_EQ(child<QLabel>(&wizard, "lblCaption")->text(), "Congratulations!");
    EXPECT_FALSE(back->isEnabled());
    // Once the stock is added, Back and Cancel are off on the final page.
    EXPECT_FALSE(child<QPushButton>(&wizard, "btnCancel")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(&wizard, "btnAddNext")->isVisible());

    // Add Next: another stock, this time bought, without a date.
    child<QPushButton>(&wizard, "btnAddNext")->click();
    EXPECT_EQ(wizard.currentPage(), TdlgStockWizard::pgSymbol);
    QTest::keyClicks(child<QLineEdit>(&wizard, "edtSymbol"), QStringLiteral("IBM"));
    next->click();
    typeInto(child<QWidget>(&wizard, "edtShares"), QStringLiteral("10"));
    next->click();
    // With shares given, the price page follows, and Next waits for a price.
    EXPECT_EQ(wizard.currentPage(), TdlgStockWizard::pgPrice);
    EXPECT_FALSE(next->isEnabled());
    typeInto(child<QWidget>(&wizard, "edtPrice"), QStringLiteral("14.125"));
    next->click();
    EXPECT_EQ(wizard.currentPage(), TdlgStockWizard::pgDate);
    // The date page is the last one, so Next reads Finish.
    EXPECT_EQ(next->text(), "&Finish");
    typeInto(child<QWidget>(&wizard, "edtDate"), dateText(QDate::currentDate().addDays(3)));
    // A future date disables Finish.
    EXPECT_FALSE(next->isEnabled());
    // Leaving the field with a future date says why.
    wizard.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&wizard));
    child<QWidget>(&wizard, "edtDate")->setFocus();
    ModalAnswer future;
    answerNextModal(future);
    // The message appears only when the field is left with Tab while the window is active. The
    // wait gives the modal time to appear and be answered.
    QTest::keyClick(child<QWidget>(&wizard, "edtDate"), Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return future.seen; }, 5000));
    EXPECT_EQ(future.caption, "Invalid Date Specified");
    EXPECT_EQ(future.text, "You cannot specify dates in the future here.");
    // An empty date is accepted, which enables Finish again.
    child<QLineEdit>(&wizard, "edtDate")->clear();
    EXPECT_TRUE(next->isEnabled());
    next->click();
    EXPECT_EQ(wizard.currentPage(), TdlgStockWizard::pgAdded);
    child<QPushButton>(&wizard, "btnDone")->click();
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    // Positions keep the order they were added in: MSFT watched, then IBM bought.
    ASSERT_EQ(portfolio->count(), 2);
    EXPECT_EQ(portfolio->stock(0)->Symbol, "MSFT");
    EXPECT_EQ(portfolio->stock(0)->Status(), sidWatch);
    EXPECT_EQ(portfolio->stock(1)->Symbol, "IBM");
    EXPECT_EQ(portfolio->stock(1)->BuyPrice, money(14.125));
    EXPECT_EQ(portfolio->stock(1)->Status(), sidBought);
}

TEST_F(Dialogs, WizardMarksTheSelectedStockAsSold)
{
    TStockItem &held = *portfolio->addStock();
    held.Symbol = QStringLiteral("ACME");
    held.Amount = 100;
    held.BuyPrice = money(10);
    held.BuyDate = 40000;
    held.BuyFees = money(10);
    held.QuotePrice = money(11);
    portfolio->CashReserve = money(50);
    {
        // Given a held stock, the wizard opens on the action page, and Back is off there.
        TdlgStockWizard wizard(*portfolio, &held);
        wizard.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));
        EXPECT_EQ(wizard.currentPage(), TdlgStockWizard::pgAction);
        EXPECT_FALSE(child<QPushButton>(&wizard, "btnBack")->isEnabled());
        child<QRadioButton>(&wizard, "radSell")->setChecked(true);
        auto *next = child<QPushButton>(&wizard, "btnNext");
        next->click();
        EXPECT_EQ(wizard.currentPage(), TdlgStockWizard::pgSellShares);
        // The sell count starts at all 100 shares held.
        EXPECT_EQ(child<AmountSpinEdit>(&wizard, "edtSellShares")->value(), 100);
        child<QPushButton>(&wizard, "btnBack")->click();
        EXPECT_EQ(wizard.currentPage(), TdlgStockWizard::pgAction);
        next->click();
        typeInto(child<QWidget>(&wizard, "edtSellShares"), QStringLiteral("40"));
        next->click();
        EXPECT_EQ(wizard.currentPage(), TdlgStockWizard::pgSellPrice);
        // The sell price starts at the quote, 11, and the sell date at today.
        EXPECT_EQ(child<TStockPriceEdit>(&wizard, "edtSellPrice")->currency(), money(11));
        next->click();
        EXPECT_EQ(wizard.currentPage(), TdlgStockWizard::pgSellDate);
        EXPECT_EQ(child<DateEdit>(&wizard, "edtSellDate")->value(), today());
        next->click();
        EXPECT_EQ(wizard.currentPage(), TdlgStockWizard::pgSold);
        EXPECT_EQ(child<QLabel>(&wizard, "lblCaption")->text(), "Congratulations");
        child<QPushButton>(&wizard, "btnDone")->click();
    }
    // The 40 sold become a second position. The 60 left keep 6 of the 10 buy fee, and the reserve
    // stays at 50.
    ASSERT_EQ(portfolio->count(), 2);
    EXPECT_EQ(held.Amount, 60);
    EXPECT_EQ(held.BuyFees, money(6));
    const TStockItem &sold = *portfolio->stock(1);
    EXPECT_EQ(sold.Amount, 40);
    EXPECT_EQ(sold.SellPrice, money(11));
    EXPECT_EQ(sold.Status(), sidSold);
    EXPECT_EQ(portfolio->CashReserve, money(50));
}

TEST_F(Dialogs, WizardCancelLeavesNothingBehind)
{
    {
        TdlgStockWizard wizard(*portfolio, nullptr);
        EXPECT_EQ(portfolio->count(), 1); // its own new position while open
        child<QPushButton>(&wizard, "btnCancel")->click();
        EXPECT_EQ(wizard.result(), QDialog::Rejected);
    }
    // Cancel removes the position the wizard created.
    EXPECT_EQ(portfolio->count(), 0);
}

TEST_F(Dialogs, PortfolioPropertiesNameRulesColumnsAndSchedule)
{
    data.addPortfolio(QStringLiteral("Growth"));
    data.addPortfolio(QStringLiteral("Income"));
    {
        // Index -1 opens the dialog for a new portfolio, proposing the number after the three that
        // exist.
        TdlgPortfolioProp dialog(data, -1);
        EXPECT_EQ(dialog.windowTitle(), "New Portfolio");
        EXPECT_EQ(child<QLineEdit>(&dialog, "edtName")->text(), "Portfolio #4");
    }
    const int growth = data.portfolios.indexOfName(QStringLiteral("Growth"));
    TPortfolio *target = data.portfolios.portfolio(growth);
    // Fixed symbol off and every width 0, the never-resized state that the column steps below
    // depend on.
    target->FixedSymbol = false;
    target->setColumns({{cidName, 0}, {cidAmount, 0}});
    TdlgPortfolioProp dialog(data, growth);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Portfolio Properties");
    // GROWTH differs from this portfolio's own name only in case, and is still refused as a
    // duplicate.
    typeInto(child<QLineEdit>(&dialog, "edtName"), QStringLiteral("GROWTH"));
    ModalAnswer answer;
    answerNextModal(answer);
    child<QPushButton>(&dialog, "btnOK")->click();
    EXPECT_EQ(answer.caption, "Duplicate Name");
    EXPECT_EQ(answer.text, "A Portfolio named \"GROWTH\" already exists. Please choose different name.");
    EXPECT_TRUE(dialog.isVisible());

    // Ticking the fixed column brings Symbol to the top from the available list.
    child<QCheckBox>(&dialog, "chkFixedSymbol")->click();
    EXPECT_EQ(dialog.visibleList()->item(0)->text(), "Symbol");
    for (int i = 0; i < dialog.availableList()->count(); ++i)
        EXPECT_NE(dialog.availableList()->item(i)->text(), "Symbol");
    dialog.visibleList()->setCurrentRow(0);
    // The pinned Symbol column can be neither removed nor moved down.
    EXPECT_FALSE(child<QPushButton>(&dialog, "btnToAvailable")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&dialog, "btnDown")->isEnabled());
    // A column added to never-resized columns keeps automatic sizing.
    dialog.availableList()->setCurrentRow(0);
    const QString added = dialog.availableList()->item(0)->text();
    child<QPushButton>(&dialog, "btnToVisible")->click();
    EXPECT_EQ(dialog.visibleList()->item(1)->text(), added);
    // Clicking the Name row shows that column's hint in the status line.
    QTest::mouseClick(dialog.visibleList()->viewport(), Qt::LeftButton, {},
                      dialog.visibleList()->visualItemRect(dialog.visibleList()->item(2)).center());
    EXPECT_EQ(child<QLabel>(&dialog, "lblStatus")->text(), columnHint(cidName));

    // Every 6 hours through the schedule dialog.
    ModalAnswer schedule;
    // Choosing hours disables the minutes and hour-of-day inputs.
    answerNextModal(schedule, [](QWidget *modal) {
        modal->findChild<QRadioButton *>(QStringLiteral("radHours"))->click();
        EXPECT_FALSE(modal->findChild<QSpinBox *>(QStringLiteral("edtMinutes"))->isEnabled());
        EXPECT_FALSE(modal->findChild<QComboBox *>(QStringLiteral("lstHour"))->isEnabled());
        modal->findChild<QSpinBox *>(QStringLiteral("edtHours"))->setValue(6);
        modal->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    child<QPushButton>(&dialog, "btnSchedule")->click();
    EXPECT_EQ(schedule.caption, "Edit Update Schedule");
    EXPECT_EQ(child<QLabel>(&dialog, "lblSchedule")->text(), "Every 6 hours");

    typeInto(child<QLineEdit>(&dialog, "edtName"), QStringLiteral("Aggressive"));
    child<QPushButton>(&dialog, "btnOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(data.portfolios.name(dialog.resultIndex()), "Aggressive");
    // The renamed portfolio is at index 0, ahead of Income and Main Portfolio.
    EXPECT_EQ(dialog.resultIndex(), 0);
    EXPECT_EQ(target->UpdMode, updHours);
    EXPECT_EQ(target->UpdValue, 6);
    // The every-N-hours mode has no fixed hour, which is stored as -1.
    EXPECT_EQ(target->UpdHour, -1);
    EXPECT_TRUE(target->FixedSymbol);
    // Four columns with Symbol first, and the added column at width 0 so it is sized
    // automatically.
    ASSERT_EQ(target->columns().size(), 4u);
    EXPECT_EQ(target->columns()[0].id, cidSymbol);
    EXPECT_EQ(target->columns()[1].width, 0);
}

TEST_F(Dialogs, PortfolioPropertiesGiveAnAddedColumnSixtyPixelsWhenResized)
{
    portfolio->FixedSymbol = false;
    // Non-zero widths mark these columns as resized.
    portfolio->setColumns({{cidName, 150}, {cidAmount, 70}});
    TdlgPortfolioProp dialog(data, 0);
    dialog.visibleList()->setCurrentRow(1);
    dialog.availableList()->setCurrentRow(0);
    const QPoint first = dialog.availableList()->visualItemRect(dialog.availableList()->item(0)).center();
    // A click selects the first available column, and a double click moves it to the visible list.
    QTest::mouseClick(dialog.availableList()->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(dialog.availableList()->viewport(), Qt::LeftButton, {}, first);
    child<QPushButton>(&dialog, "btnOK")->click();
    ASSERT_EQ(portfolio->columns().size(), 3u);
    EXPECT_EQ(portfolio->columns()[0], (PortfolioColumn {cidName, 150}));
    // The added Symbol column gets 60 pixels and sits between the two existing columns.
    EXPECT_EQ(portfolio->columns()[1], (PortfolioColumn {cidSymbol, 60}));
    EXPECT_EQ(portfolio->columns()[2], (PortfolioColumn {cidAmount, 70}));
}

namespace {

class SettingsDialogs : public Dialogs {
protected:
    void SetUp() override
    {
        Dialogs::SetUp();
        ASSERT_TRUE(dir.isValid());
        env.registryRoot = dir.filePath(QStringLiteral("registry"));
        env.programFolder = dir.filePath(QStringLiteral("prog")) + QLatin1Char('/');
        // Settings locations point into the temporary tree, and the program path is set as well.
        env.programPath = env.programFolder + QStringLiteral("stockharbour");
        env.documentsFolder = dir.filePath(QStringLiteral("docs"));
        env.autostartDir = dir.filePath(QStringLiteral("autostart"));
        // Passwords go to a store held only in memory.
        env.secrets = std::make_shared<platform::MemorySecretStore>();
        // The desktop proxy is faked as sysproxy on port 3128, which the system-proxy test expects
        // to be copied.
        env.proxyQuery = [] { return std::optional<SystemProxy>(SystemProxy {"sysproxy", 3128, "", ""}); };
        settings = std::make_unique<TSettingsStore>(env);
        // Loaded once here; tests then change config directly before opening a dialog on it.
        settings->load();
    }
    QTemporaryDir dir;
    SettingsEnvironment env;
    std::unique_ptr<TSettingsStore> settings;
};

} // namespace

TEST_F(SettingsDialogs, CustomProxyWithoutAuthenticateClearsTheCredentials)
{
    settings->config.ProxyMode = proxyCustom;
    settings->config.ProxyAddress = QStringLiteral("old.example");
    settings->config.ProxyUserName = QStringLiteral("joe");
    settings->config.ProxyPassword = QStringLiteral("pw");
    // A custom proxy with stored credentials makes authenticate start ticked.
    TdlgPreferences dialog(*settings, *data.indexes, nullptr, [] { return platform::ScreenSaverState::Unknown; });
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The screen-saver option cannot work when nobody can tell.
    EXPECT_FALSE(child<QCheckBox>(&dialog, "chkDisabledIfSS")->isEnabled());
    auto *authenticate = child<QCheckBox>(&dialog, "chkAuthenticate");
    EXPECT_TRUE(authenticate->isChecked());
    EXPECT_TRUE(child<QLineEdit>(&dialog, "edtUserName")->isEnabled());
    // Unticking authenticate disables the user name, and saving then clears both the user name and
    // the password.
    authenticate->click();
    EXPECT_FALSE(child<QLineEdit>(&dialog, "edtUserName")->isEnabled());
    typeInto(child<QLineEdit>(&dialog, "edtProxyAddress"), QStringLiteral("proxy.example"));
    typeInto(child<QWidget>(&dialog, "edtProxyPort"), QStringLiteral("8080"));
    // Sounds off clears both files.
    child<QCheckBox>(&dialog, "chkAlarmPlaySound")->click();
    EXPECT_EQ(child<QLineEdit>(&dialog, "edtWavBelow")->text(), "");
    EXPECT_FALSE(child<QLineEdit>(&dialog, "edtWavBelow")->isEnabled());
    child<QCheckBox>(&dialog, "chkStartMinimized")->click();
    child<QPushButton>(&dialog, "btnOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const TConfiguration &c = settings->config;
    EXPECT_EQ(c.ProxyMode, proxyCustom);
    EXPECT_EQ(c.ProxyAddress, "proxy.example");
    EXPECT_EQ(c.ProxyPort, 8080);
    EXPECT_EQ(c.ProxyUserName, "");
    EXPECT_EQ(c.ProxyPassword, "");
    EXPECT_FALSE(c.AlarmPlaySound);
    EXPECT_EQ(settings->AlarmWavBelow, "");
    EXPECT_TRUE(c.StartMinimized);
    // Saved: a fresh store reads the same.
    TSettingsStore reread(env);
    reread.load();
    EXPECT_TRUE(reread.config.StartMinimized);
    EXPECT_EQ(reread.config.ProxyAddress, "proxy.example");
}

TEST_F(SettingsDialogs, DirectProxyAndTheQuoteServerField)
{
    settings->config.ProxyMode = proxyCustom;
    settings->config.ProxyAddress = QStringLiteral("old.example");
    settings->config.ProxyPort = 81;
    // Choosing a direct connection clears the address and the no-cache flag on save.
    settings->config.ProxyNoCache = true;
    TdlgPreferences dialog(*settings, *data.indexes, nullptr, [] { return platform::ScreenSaverState::Off; });
    // A known screen-saver state enables the option that depends on it.
    EXPECT_TRUE(child<QCheckBox>(&dialog, "chkDisabledIfSS")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(&dialog, "radSystem")->isEnabled());
    child<QRadioButton>(&dialog, "radDirect")->click();
    EXPECT_FALSE(child<QLineEdit>(&dialog, "edtProxyAddress")->isEnabled());
    // An ftp address is refused with a message and the dialog is not accepted; an http address
    // with host and port passes.
    typeInto(child<QLineEdit>(&dialog, "edtQuoteServer"), QStringLiteral("ftp://nowhere"));
    ModalAnswer refusal;
    answerNextModal(refusal);
    child<QPushButton>(&dialog, "btnOK")->click();
    EXPECT_TRUE(refusal.seen);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    typeInto(child<QLineEdit>(&dialog, "edtQuoteServer"), QStringLiteral("http://127.0.0.1:8123"));
    child<QPushButton>(&dialog, "btnOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings->config.ProxyMode, proxyDirect);
    EXPECT_EQ(settings->config.ProxyAddress, "");
    EXPECT_FALSE(settings->config.ProxyNoCache);
    EXPECT_EQ(dialog.quoteServer(), "http://127.0.0.1:8123");
    // The quote server address is saved under the registry root, where it can be read without the
    // dialog.
    EXPECT_EQ(QuoteServerAddress::load(env.registryRoot), "http://127.0.0.1:8123");
}

TEST_F(SettingsDialogs, TradeSitesDefaultsEditingAndDefaultRow)
{
    // With the list emptied, the dialog offers its seven default sites, and the first row is bold
    // as the default.
    settings->tradeSites.clear();
    settings->config.DefaultTradeSite = -1;
    TdlgTradeSites dialog(*settings);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), "Edit online trading sites list");
    EXPECT_EQ(dialog.grid()->rowCount(), 7);
    EXPECT_TRUE(dialog.grid()->item(0, 0)->font().bold());
    // The name column takes a quarter of the grid's width, within a pixel.
    EXPECT_NEAR(dialog.grid()->columnWidth(0), dialog.grid()->viewport()->width() / 4, 1);
    // Empty the second row's address: it disappears on OK.
    const QString gone = dialog.grid()->item(1, 0)->text();
    const QString third = dialog.grid()->item(2, 0)->text();
    dialog.grid()->item(1, 1)->setText(QString());
    // Making row 2 the default moves the bold to it.
    dialog.grid()->setCurrentCell(2, 0);
    child<QPushButton>(&dialog, "btnDefault")->click();
    EXPECT_TRUE(dialog.grid()->item(2, 0)->font().bold());
    // New appends an editable row and selects it.
    child<QPushButton>(&dialog, "btnNew")->click();
    EXPECT_EQ(dialog.grid()->rowCount(), 8);
    EXPECT_EQ(dialog.grid()->currentRow(), 7);
    dialog.grid()->item(7, 0)->setText(QStringLiteral("Mine"));
    dialog.grid()->item(7, 1)->setText(QStringLiteral("broker.example/login"));
    EXPECT_TRUE(child<QPushButton>(&dialog, "btnVisit")->isEnabled());
    child<QPushButton>(&dialog, "btnOK")->click();
    // Eight rows minus the emptied one leave seven. The default index moves from 2 to 1 because
    // the row above it was removed.
    EXPECT_EQ(settings->tradeSites.size(), 7);
    for (const QString &entry : settings->tradeSites)
        EXPECT_FALSE(entry.startsWith(gone + "\t"));
    // Each site is stored as the name, a tab and the address.
    EXPECT_EQ(settings->tradeSites.last(), "Mine\tbroker.example/login");
    EXPECT_EQ(settings->config.DefaultTradeSite, 1);
    EXPECT_TRUE(settings->tradeSites.at(1).startsWith(third + "\t"));
}

TEST_F(SettingsDialogs, WebLinksMenuOpensPagesThroughTheShell)
{
    // The shell's handler is a script that records what it was asked to open.
    const QString log = dir.filePath(QStringLiteral("opened.txt"));
    const QString script = dir.filePath(QStringLiteral("open.sh"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(log).toUtf8());
    }
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Pages open through the command named in SUITE_OPEN_COMMAND, here the logging script. It is
    // unset at the end so later tests are not affected.
    qputenv("SUITE_OPEN_COMMAND", script.toLocal8Bit());
    WebPages::hosts().news = QStringLiteral("http://news.example");
    settings->tradeSites = {QStringLiteral("A\thttp://a.example"), QStringLiteral("B\tb.example")};
    settings->config.DefaultTradeSite = 1;
    QString symbol = QStringLiteral("BRK.A");
    QWidget window;
    TWebLinksMenu links(
        *settings, [&] { return symbol; }, &window);
    QMenu menu;
    links.attachWebLinksMenu(&menu);
    const auto actions = menu.actions();
    ASSERT_GE(actions.size(), 10);
    EXPECT_EQ(actions[1]->text(), "&News");
    // Links that need a symbol start disabled until a row is selected.
    EXPECT_FALSE(actions[1]->isEnabled());
    links.setRowSelected(true);
    EXPECT_TRUE(actions[1]->isEnabled());
    EXPECT_EQ(actions[7]->text(), "Symbol &Lookup");
    EXPECT_EQ(actions[7]->shortcut(), QKeySequence(Qt::Key_F10));
    // The trade hint uses the default site, B, for its name and description, separated by a bar.
    EXPECT_EQ(links.tradeHint(), "B|Go to login page of B");
    actions[1]->trigger();
    links.trade();
    // Reads the log back as one line per opened page; a missing log gives no lines.
    auto opened = [&] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)
                                           : QStringList();
    };
    // Opening runs the script in another process, so the test waits for both lines.
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened().size() == 2; }, 5000));
    // The symbol appears in lower case with its dot percent-encoded as %2E.
    EXPECT_TRUE(opened().contains("http://news.example/n/b/brk%2Ea.html"));
    EXPECT_TRUE(opened().contains("http://b.example"));
    qunsetenv("SUITE_OPEN_COMMAND");
}

void quotes_test::FakeHost::editStock(TPortfolio &, TStockItem &item)
{
    // Records which symbols were passed for editing.
    edited << item.Symbol;
}

namespace {

// The window's side of a symbol check: the real progress download.
class DownloadingHost : public quotes_test::FakeHost {
public:
    ProgressDownload downloadWithProgress(const QString &url) override
    {
        // Records the URL, then downloads it through the real progress dialog.
        progressUrls << url;
        return TdlgProgress::download(url, {});
    }
};

} // namespace

TEST_F(Dialogs, AddingAStockChecksItsSymbolAgainstTheQuoteServer)
{
    QTemporaryDir dir;
    // A local quote server that serves one fixture row for ABC.
    quotes_test::QuoteServerProcess server(
        {"--fixture",
         quotes_test::writeFixture(dir,
                                   "\"Abc Corp\",\"ABC\",26.6,26.4,\"3/7/2001\",\"4:00pm\",\"26.00 - 27.00\","
                                   "\"20.00 - 40.00\",26.50,1500,26.10,25.90\n")});
    ASSERT_TRUE(server.ok());
    TSettingsStore settings {SettingsEnvironment {}};
    UpdateLog log;
    DownloadingHost host;
    QuoteUpdater updater(data, settings, log, host);
    updater.setServerBase(server.base());
    int refreshed = 0;
    {
        TdlgStockProp dialog(*portfolio, data.groups);
        // Adding the stock runs the updater's symbol check, which downloads through the host.
        dialog.setSymbolCheck([&](TStockItem &item) { return updater.checkSymbol(item); });
        dialog.setRefresh([&] { ++refreshed; });
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        typeInto(child<QLineEdit>(&dialog, "edtSymbol"), QStringLiteral("ABC"));
        QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
        EXPECT_EQ(refreshed, 1);
        QTest::mouseClick(child<QPushButton>(&dialog, "btnClose"), Qt::LeftButton);
    }
    ASSERT_EQ(host.progressUrls.size(), 1);
    // Exactly one request, for the ABC quote file on the local server.
    EXPECT_TRUE(host.progressUrls[0].startsWith(server.base() + "/d/quotes.csv?s=ABC"));
    ASSERT_EQ(portfolio->count(), 1);
    const TStockItem &s = *portfolio->stock(0);
    EXPECT_EQ(s.Symbol, "ABC");
    // Name and price come from the fixture row, and a successful check leaves no update error.
    EXPECT_EQ(s.StockName, "Abc Corp");
    EXPECT_EQ(s.QuotePrice, money(26.5));
    EXPECT_FALSE(s.UpdateError);
}

TEST_F(Dialogs, CalculatorAndLinkLabel)
{
    TfrmCalculator calculator;
    EXPECT_EQ(calculator.windowTitle(), "Stockharbour Calculator");
    // 12.5 × 4 − 8 = 42.
    for (const char *key : {"1", "2", ".", "5", "*", "4", "-", "8", "="})
        calculator.press(QString::fromLatin1(key));
    EXPECT_EQ(calculator.display()->text(), "42");
    calculator.press("/");
    calculator.press("0");
    calculator.press("=");
    // Division by zero shows Error in the display.
    EXPECT_EQ(calculator.display()->text(), "Error");

    // The open command is set to true, which exits at once, so clicking the link opens nothing.
    qputenv("SUITE_OPEN_COMMAND", "true");
    TLinkLabel link(QStringLiteral("Click Here"));
    link.setHref(QStringLiteral("example.com"));
    QSignalSpy opened(&link, &TLinkLabel::opened);
    link.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&link));
    // An unvisited link is blue and underlined. After a click it emits opened once, counts as
    // visited and turns purple.
    EXPECT_EQ(link.currentColor(), QColor(Qt::blue));
    EXPECT_TRUE(link.font().underline());
    QTest::mouseClick(&link, Qt::LeftButton);
    EXPECT_EQ(opened.count(), 1);
    EXPECT_TRUE(link.visited());
    EXPECT_EQ(link.palette().color(QPalette::WindowText), QColor(128, 0, 128));
    qunsetenv("SUITE_OPEN_COMMAND");
}

TEST_F(SettingsDialogs, SystemProxyChoiceReadsTheDesktopProxy)
{
    settings->config.ProxyMode = proxyDirect;
    // Reads the faked desktop proxy, so choosing the system option copies sysproxy:3128 into the
    // configuration.
    settings->refreshSystemProxy();
    TdlgPreferences dialog(*settings, *data.indexes, nullptr, [] { return platform::ScreenSaverState::On; });
    child<QRadioButton>(&dialog, "radSystem")->click();
    child<QPushButton>(&dialog, "btnOK")->click();
    EXPECT_EQ(settings->config.ProxyMode, proxyLikeSystem);
    EXPECT_EQ(settings->config.ProxyAddress, "sysproxy");
    EXPECT_EQ(settings->config.ProxyPort, 3128);
}
