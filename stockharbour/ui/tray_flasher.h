#pragma once

#include <QIcon>
#include <QObject>
#include <QPointer>

class QSystemTrayIcon;
class QTimer;

namespace stockharbour {

// Makes a tray icon flash: it alternates between its own icon and the flash
// icon every 500 ms until stop(), which the main window calls when the
// application or the alert window is activated (stopOnActivation() does
// the former by itself).
class TrayFlasher : public QObject {
    Q_OBJECT

public:
    explicit TrayFlasher(QSystemTrayIcon *tray, QObject *parent = nullptr);

    void setFlashIcon(const QIcon &icon) { m_flashIcon = icon; }
    // Stops when the application becomes active.
    void stopOnActivation();

    void start();
    void stop();
    bool isFlashing() const;

signals:
    void started();

private:
    void toggle();

    QPointer<QSystemTrayIcon> m_tray;
    QTimer *m_timer;
    QIcon m_normalIcon;
    QIcon m_flashIcon;
    bool m_showingFlash = false;
};

} // namespace stockharbour
