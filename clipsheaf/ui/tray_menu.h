#pragma once

#include <QMenu>

namespace clipsheaf {

// The tray icon's menu as the program draws it: entries 18 pixels high,
// separators 8, an optional blue bar down its left side, and the selected
// entry drawn standard or as a raised or lowered button.
class TrayMenu : public QMenu {
    Q_OBJECT
public:
    enum Selection { SelectionStandard, SelectionRaised, SelectionLowered };
    static constexpr int kItemHeight = 18;
    static constexpr int kSeparatorHeight = 8;
    static constexpr int kMarginWidth = 18;

    explicit TrayMenu(QWidget *parent = nullptr);
    void setLook(bool marginBar, Selection selection);
    bool hasMarginBar() const { return m_margin; }
    Selection selection() const { return m_selection; }

    // A submenu drawn the same way (without the bar).
    QMenu *addLookSubMenu(const QString &title);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_margin = true;
    Selection m_selection = SelectionStandard;
    class Style;
    Style *m_style;
};

} // namespace clipsheaf
