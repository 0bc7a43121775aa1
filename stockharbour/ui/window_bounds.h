#pragma once

#include "stockharbour/storage/settings_record.h"

#include <QObject>
#include <QRect>

class QWidget;

namespace stockharbour {

// False when a stored rectangle must not be used (a side of 9 pixels or
// less, or larger than the desktop); otherwise moves it into the desktop,
// keeping its size, and returns true.
bool checkWindowBounds(StoredRect &rect, const QRect &desktop);

// Keeps a window's bounds and maximized state in the settings record: they
// are applied at the window's first activation (when the stored rectangle
// passes the bounds check) and stored whenever it is moved or resized after
// that.
class WindowBoundsKeeper : public QObject {
    Q_OBJECT

public:
    WindowBoundsKeeper(QWidget *window, StoredRect &rect, bool &maximized);

    bool restored() const { return m_activated; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restore();
    void store();

    QWidget *m_window;
    StoredRect &m_rect;
    bool &m_maximized;
    bool m_activated = false;
};

} // namespace stockharbour
