/*
 * A tray menu with a fixed item height and two looks set through setLook. The first is a blue
 * gradient bar down the left margin, painted after the normal menu. The second is a raised or
 * lowered panel on the selected item instead of the style's highlight. One proxy style serves both
 * this menu and each submenu made with addLookSubMenu, so they share the selection look.
 */
#include "clipsheaf/ui/tray_menu.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <qdrawutil.h>

namespace clipsheaf {

class TrayMenu::Style : public QProxyStyle {
public:
    Selection selection = SelectionStandard;

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_MenuItem) {
            const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
            // Every item gets kItemHeight and every separator gets kSeparatorHeight, whatever the
            // base style asks for.
            s.setHeight(item && item->menuItemType == QStyleOptionMenuItem::Separator ? kSeparatorHeight : kItemHeight);
        }
        return s;
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element == CE_MenuItem && item && selection != SelectionStandard && (item->state & State_Selected) &&
            item->menuItemType != QStyleOptionMenuItem::Separator) {
            // The item is first drawn without its selected state, so no highlight appears. A
            // one-pixel shaded panel then goes over it, sunken for SelectionLowered and raised
            // otherwise.
            QStyleOptionMenuItem plain(*item);
            plain.state &= ~State_Selected;
            QProxyStyle::drawControl(element, &plain, painter, widget);
            qDrawShadePanel(painter, item->rect.adjusted(1, 0, -1, 0), item->palette, selection == SelectionLowered, 1);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

TrayMenu::TrayMenu(QWidget *parent) : QMenu(parent), m_style(new Style)
{
    setObjectName(QStringLiteral("mnuTray"));
    // Parenting the style to the menu makes the menu delete it, since setStyle does not take
    // ownership.
    m_style->setParent(this);
    setStyle(m_style);
    setLook(true, SelectionStandard);
}

void TrayMenu::setLook(bool marginBar, Selection selection)
{
    m_margin = marginBar;
    m_selection = selection;
    m_style->selection = selection;
    // A left margin of kMarginWidth leaves room for the bar that paintEvent draws.
    setContentsMargins(marginBar ? kMarginWidth : 0, 0, 0, 0);
    update();
}

QMenu *TrayMenu::addLookSubMenu(const QString &title)
{
    QMenu *menu = addMenu(title);
    menu->setStyle(m_style);
    return menu;
}

void TrayMenu::paintEvent(QPaintEvent *event)
{
    QMenu::paintEvent(event);
    if (!m_margin)
        return;
    QPainter p(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, QColor(0, 0, 160));
    fill.setColorAt(1, QColor(40, 90, 230));
    p.fillRect(QRect(1, 1, kMarginWidth - 1, height() - 2), fill);
}

} // namespace clipsheaf
