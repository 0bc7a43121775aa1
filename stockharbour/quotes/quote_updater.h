#pragma once

#include "stockharbour/quotes/alert_list.h"
#include "stockharbour/quotes/http_client.h"
#include "stockharbour/quotes/schedule_queue.h"
#include "stockharbour/quotes/update_host.h"

// The answer type only: the query itself is given by the program.
#include "platform/x11/screen_saver.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <functional>

namespace stockharbour {

class TSettingsStore;
class TStockData;
class UpdateLog;
struct TConfiguration;

// The proxy a client uses for the settings record: none for a direct
// connection or an empty host.
HttpProxyOptions proxyOptionsFrom(const TConfiguration &config);

// Drives the quote downloads: the schedule check on the one-second timer,
// the queue, manual update, chaining on idle, off-line mode, applying the
// answers, the failed-symbol question, the alert list and its effects, and
// the single-symbol check. The main window owns it, calls tick() every
// second and onIdle() when the application is idle, and implements
// UpdateHost. Before it deletes a position or a portfolio it calls
// forgetPosition() / forgetList().
class QuoteUpdater : public QObject {
    Q_OBJECT

public:
    QuoteUpdater(TStockData &data, const TSettingsStore &settings, UpdateLog &log, UpdateHost &host,
                 QObject *parent = nullptr);

    // Days since 30 December 1899 now; tests fix it.
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }
    // Whether a screen saver shows. The program gives the desktop's answer
    // (platform::screenSaverState); until then, and in tests that do not
    // set it, the answer is Unknown.
    void setScreenSaverQuery(std::function<platform::ScreenSaverState()> query) { m_screenSaver = std::move(query); }
    void setServerBase(const QString &base) { m_base = base; }
    QString serverBase() const { return m_base; }

    HttpClient &client() { return m_client; }
    TScheduleQueue &queue() { return m_queue; }
    TAlertList &alerts() { return m_alerts; }
    // The alert list without entries for deleted positions.
    const TAlertList &currentAlerts()
    {
        pruneDeleted();
        return m_alerts;
    }
    const TAlertList &alerts() const { return m_alerts; }

    // The one-second timer.
    void tick();
    int countdown() const { return m_countdown; }
    // The check after a model refresh follows within two ticks.
    void setCountdown(int value) { m_countdown = value; }
    // Idle processing: starts the next queued list after a successful one.
    void onIdle();
    // Fills the queue with every due list and starts the next download.
    void scheduledCheck(bool manual);
    // The manual-update action for the current portfolio.
    void manualUpdate(TPortfolio *current);
    void fillQueue();
    bool isDue(const TPortfolio &list) const;

    bool isOffline() const { return m_offline; }
    // Leaving off-line mode brings the next check within two ticks.
    void setOffline(bool on);

    bool isBusy() const { return m_client.isBusy(); }
    bool lastRequestSucceeded() const { return m_lastSucceeded; }
    TPortfolio *currentDownload() const { return m_current; }

    // Before a reload: ends the running request and empties the queue.
    void abortAndClear();
    void forgetPosition(const TStockItem *item);
    void forgetList(const TPortfolio *list);
    // Drops queue and alert entries whose list or position is no longer in
    // the model (a safety net behind the two calls above).
    void pruneDeleted();
    bool isLiveList(const TPortfolio *list) const;

    // Copies the proxy fields of the settings into the client and logs them.
    void applyProxySettings();
    HttpProxyOptions proxyOptions() const { return m_client.proxy(); }

    // Checks one position's symbol through the progress dialog; true means
    // the caller goes on.
    bool checkSymbol(TStockItem &item);

    // The list's name as the log and the alert window show it.
    QString listName(const TPortfolio *list) const;

signals:
    void downloadStarted(TPortfolio *list, bool manual);
    void downloadFinished(TPortfolio *list, bool succeeded);

private:
    void startDownload(TPortfolio *list, bool manual);
    void onDocumentComplete();
    void onRequestDone(int code, const QString &reason);
    void raiseAlertEffects(const AlertOutcome &outcome);
    double now() const { return m_clock(); }

    TStockData &m_data;
    const TSettingsStore &m_settings;
    UpdateLog &m_log;
    UpdateHost &m_host;
    HttpClient m_client;
    TScheduleQueue m_queue;
    TAlertList m_alerts;
    QByteArray m_buffer;
    TPortfolio *m_current = nullptr;
    bool m_manual = false;
    bool m_offline = false;
    bool m_lastSucceeded = false;
    bool m_aborting = false;
    int m_countdown = 0;
    QString m_base;
    std::function<double()> m_clock;
    std::function<platform::ScreenSaverState()> m_screenSaver;
};

} // namespace stockharbour
