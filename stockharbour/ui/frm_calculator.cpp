/*
 * Runs a four-function calculator that works strictly left to right without precedence: each
 * operator key applies the previously pending operator to the accumulator and the number on
 * display. press() is the single entry for both the on-screen buttons and the keyboard, and
 * m_fresh marks that the next digit starts a new number instead of extending the shown one.
 */
#include "stockharbour/ui/frm_calculator.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace stockharbour {

TfrmCalculator::TfrmCalculator(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCalculator"));
    setWindowTitle(QStringLiteral("Stockharbour Calculator"));
    auto *grid = new QGridLayout(this);
    m_display = new QLineEdit(QStringLiteral("0"), this);
    m_display->setObjectName(QStringLiteral("edtDisplay"));
    m_display->setReadOnly(true);
    m_display->setAlignment(Qt::AlignRight);
    grid->addWidget(m_display, 0, 0, 1, 4);
    const char *keys[5][4] = {
        {"7", "8", "9", "/"}, {"4", "5", "6", "*"}, {"1", "2", "3", "-"}, {"0", ".", "=", "+"}, {"C", "", "", ""}};
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 4; ++column) {
            const QString key = QString::fromLatin1(keys[row][column]);
            if (key.isEmpty())
                continue;
            auto *button = new QPushButton(key, this);
            // Buttons take no focus and are never default, so Enter reaches keyPressEvent as "="
            // instead of clicking a button.
            button->setAutoDefault(false);
            button->setFocusPolicy(Qt::NoFocus);
            connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
            grid->addWidget(button, row + 1, column);
        }
}

void TfrmCalculator::applyPending()
{
    // "Error" on the display reads as 0 here, so calculation goes on from zero after a division by
    // zero.
    const double shown = m_display->text().toDouble();
    if (m_pending == QLatin1String("+"))
        m_accumulator += shown;
    else if (m_pending == QLatin1String("-"))
        m_accumulator -= shown;
    else if (m_pending == QLatin1String("*"))
        m_accumulator *= shown;
    else if (m_pending == QLatin1String("/"))
        m_accumulator = shown != 0 ? m_accumulator / shown : std::nan("");
    else
        m_accumulator = shown;
    // Results show up to 15 significant digits; a division by zero yields NaN and shows Error.
    m_display->setText(std::isfinite(m_accumulator) ? QString::number(m_accumulator, 'g', 15)
                                                    : QStringLiteral("Error"));
}

void TfrmCalculator::press(const QString &key)
{
    if (key == QLatin1String("C")) {
        m_accumulator = 0;
        m_pending.clear();
        m_display->setText(QStringLiteral("0"));
        m_fresh = true;
    } else if (key.size() == 1 && (key.at(0).isDigit() || key == QLatin1String("."))) {
        QString text = m_fresh ? QString() : m_display->text();
        // A second point in the same number is ignored.
        if (key == QLatin1String(".") && text.contains(QLatin1Char('.')))
            return;
        text += key;
        if (text.startsWith(QLatin1Char('.')))
            text.prepend(QLatin1Char('0'));
        // Strips a lone leading zero, e.g. 0 followed by 7 becomes 7, while 0. followed by 5 stays
        // 0.5.
        if (text.size() > 1 && text.startsWith(QLatin1Char('0')) && text.at(1) != QLatin1Char('.'))
            text.remove(0, 1);
        m_display->setText(text);
        m_fresh = false;
    } else {
        // Operators pressed in a row only swap the pending one, e.g. 5 + * 2 = gives 10; "="
        // always applies, so a repeated "=" just keeps the shown value.
        if (!m_fresh || key == QLatin1String("="))
            applyPending();
        m_pending = key == QLatin1String("=") ? QString() : key;
        m_fresh = true;
    }
}

void TfrmCalculator::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        press(QStringLiteral("="));
    else if (event->key() == Qt::Key_Escape)
        QDialog::keyPressEvent(event);
    else if (!text.isEmpty() && QStringLiteral("0123456789.+-*/=Cc").contains(text))
        press(text.toUpper());
    else
        QDialog::keyPressEvent(event);
}

} // namespace stockharbour
