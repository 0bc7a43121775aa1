/*
 * Drives quote downloads for the portfolios and the market-index list. Periodic ticks and manual
 * requests fill a queue of due lists, and one list at a time is downloaded through m_client. Its
 * body chunks collect in m_buffer and are applied on document-complete, and request-done sets the
 * status and the log. After a success, onIdle starts the next queued list; after a failure the
 * queue waits for the next check. Lists are tracked by pointer, and pruneDeleted runs before the
 * queue or the current list is used.
 */
#include "stockharbour/quotes/quote_updater.h"

#include "stockharbour/model/date_time.h"
#include "stockharbour/model/stock_data.h"
#include "stockharbour/quotes/quote_applier.h"
#include "stockharbour/quotes/quote_request.h"
#include "stockharbour/quotes/update_log.h"
#include "stockharbour/quotes/update_schedule.h"
#include "stockharbour/storage/settings_store.h"

#include <QDateTime>

namespace stockharbour {

HttpProxyOptions proxyOptionsFrom(const TConfiguration &config)
{
    HttpProxyOptions options;
    // A direct connection uses no proxy, whatever host an earlier choice left.
    if (config.ProxyMode == proxyDirect || config.ProxyAddress.isEmpty())
        return options;
    options.host = config.ProxyAddress;
    options.port = config.ProxyPort;
    options.userName = config.ProxyUserName;
    options.password = config.ProxyPassword;
    options.noCache = config.ProxyNoCache;
    return options;
}

QuoteUpdater::QuoteUpdater(TStockData &data, const TSettingsStore &settings, UpdateLog &log, UpdateHost &host,
                           QObject *parent) :
    QObject(parent),
    m_data(data), m_settings(settings), m_log(log), m_host(host),
    m_base(QuoteServerAddress::load(settings.environment().registryRoot)),
    m_clock([] { return toDateTime(QDateTime::currentDateTime()); }),
    m_screenSaver([] { return platform::ScreenSaverState::Unknown; })
{
    // Chunks arrive before document-complete, so m_buffer holds the whole body when
    // onDocumentComplete reads it; startDownload empties it for each request.
    connect(&m_client, &HttpClient::dataReceived, this, [this](const QByteArray &chunk) { m_buffer += chunk; });
    connect(&m_client, &HttpClient::documentComplete, this, &QuoteUpdater::onDocumentComplete);
    connect(&m_client, &HttpClient::requestDone, this, &QuoteUpdater::onRequestDone);
}

QString QuoteUpdater::listName(const TPortfolio *list) const
{
    if (list && list == m_data.indexes.get())
        return QStringLiteral("Market Indexes");
    // A list that is neither the index list nor a portfolio gets an empty name.
    const int index = m_data.portfolios.indexOf(list);
    return index >= 0 ? m_data.portfolios.name(index) : QString();
}

bool QuoteUpdater::isDue(const TPortfolio &list) const
{
    return isScheduleDue(scheduleOf(list), now(), m_settings.config.StartUpdate);
}

bool QuoteUpdater::isLiveList(const TPortfolio *list) const
{
    if (!list)
        return false;
    if (list == m_data.indexes.get())
        return true;
    return m_data.portfolios.indexOf(list) >= 0;
}

void QuoteUpdater::pruneDeleted()
{
    // Compared by address only: a list or position deleted without being
    // forgotten is never followed.
    for (int i = m_queue.count() - 1; i >= 0; --i) {
        if (!isLiveList(m_queue.at(i)))
            m_queue.remove(m_queue.at(i));
    }
    m_alerts.prune(m_data);
    // A current list that is gone is forgotten, which also aborts its download.
    if (m_current && !isLiveList(m_current))
        forgetList(m_current);
}

void QuoteUpdater::fillQueue()
{
    pruneDeleted();
    for (int i = 0; i < m_data.portfolios.count(); ++i) {
        TPortfolio *list = m_data.portfolios.portfolio(i);
        if (isDue(*list))
            m_queue.enqueue(list);
    }
    if (m_settings.config.DisplayIndexes && m_data.indexes && isDue(*m_data.indexes))
        m_queue.enqueue(m_data.indexes.get());
}

void QuoteUpdater::tick()
{
    if (!m_host.isReady())
        return;
    // A read-only session downloads nothing and runs the change watch instead.
    if (m_host.isReadOnly()) {
        m_host.runChangeWatch();
        return;
    }
    // The countdown drops on every tick, even while checks are held back, so a blocked check runs
    // as soon as the window is active again. Otherwise a check sets it to 60, and the next check
    // comes 60 ticks later.
    if (m_host.isAppWindowActive() &&
        !(m_settings.config.DisabledIfSS && m_screenSaver() == platform::ScreenSaverState::On) && m_countdown < 1) {
        scheduledCheck(false);
        m_countdown = 60;
    }
    --m_countdown;
}

void QuoteUpdater::scheduledCheck(bool manual)
{
    if (!m_host.isAppWindowActive())
        return;
    fillQueue();
    if (m_queue.isEmpty() || m_client.isBusy() || m_offline)
        return;
    TPortfolio *list = m_queue.takeHead();
    // An empty list is taken off the queue without a download, and nothing else starts until the
    // next check or idle call.
    if (list->count() == 0)
        return;
    startDownload(list, manual);
}

void QuoteUpdater::onIdle()
{
    if (!m_queue.isEmpty())
        pruneDeleted();
    // The queue only continues after a successful download, so after an error the remaining lists
    // wait for the next scheduled or manual check.
    if (m_queue.isEmpty() || m_client.isBusy() || !m_lastSucceeded || m_offline || m_host.isReadOnly())
        return;
    TPortfolio *list = m_queue.takeHead();
    if (list->count() == 0)
        return;
    startDownload(list, false);
}

void QuoteUpdater::manualUpdate(TPortfolio *current)
{
    if (m_host.isReadOnly())
        return;
    // Moving the index list to the head after the current list puts the indexes first and the
    // current list second.
    m_queue.moveToHead(current);
    if (m_settings.config.DisplayIndexes && m_data.indexes)
        m_queue.moveToHead(m_data.indexes.get());
    scheduledCheck(true);
}

void QuoteUpdater::setOffline(bool on)
{
    // Going back online sets the countdown to 1, so the second tick afterwards runs a check.
    if (m_offline && !on)
        m_countdown = 1;
    m_offline = on;
}

void QuoteUpdater::startDownload(TPortfolio *list, bool manual)
{
    m_log.write((manual ? QStringLiteral("Starting manual update of \"") : QStringLiteral("Starting update of \"")) +
                listName(list) + QStringLiteral("\"."));
    m_manual = manual;
    m_current = list;
    m_buffer.clear();
    m_host.setDownloadStatus(DownloadStatus::Busy);
    // Stays false until request-done reports success, which holds onIdle back meanwhile.
    m_lastSucceeded = false;
    emit downloadStarted(list, manual);
    m_client.get(quoteRequestUrl(m_base, requestSymbols(*list)));
}

void QuoteUpdater::onDocumentComplete()
{
    // Pruning first turns a deleted current list into nullptr, so a deleted list is not written
    // to.
    pruneDeleted();
    TPortfolio *list = m_current;
    if (!list)
        return;
    applyQuoteResponse(m_buffer, *list);
    list->LastUpdate = now();
    list->UpdatedSinceStart = true;

    AlertOutcome outcome;
    for (int i = 0; i < list->count(); ++i) {
        TStockItem *item = list->stock(i);
        // A No answer marks the error as reported, so the position is not asked about again;
        // Cancel leaves it to be asked after the next update.
        if (item->UpdateError && !item->ErrorReported && m_host.isAppWindowActive()) {
            const QString text = QStringLiteral("Cannot retrieve quote data for ") + item->Symbol +
                QStringLiteral(".\nThis is most likely because of a misspelled stock symbol.\n"
                               "Do you want to edit this stock?");
            const MessageAnswer answer =
                m_host.showMessage(QStringLiteral("Error!"), text, MessageButtons::YesNoCancel, MessageIcon::Error);
            // The question runs a nested event loop: the list or the
            // position may be gone when it returns.
            if (m_current != list)
                return;
            // A position removed or moved during the question is skipped. Together with the loop's
            // ++i, --i re-examines index i, which now holds the next position; if the list shrank
            // to i or below, the loop ends.
            if (i >= list->count() || list->stock(i) != item) {
                --i;
                continue;
            }
            if (answer == MessageAnswer::Yes) {
                m_host.editStock(*list, *item);
                // Editing can also run an event loop, so the same checks follow it.
                if (m_current != list)
                    return;
                if (i >= list->count() || list->stock(i) != item) {
                    --i;
                    continue;
                }
            } else if (answer == MessageAnswer::No) {
                item->ErrorReported = true;
            }
        }
        // Every remaining position is evaluated, including those asked about, and the outcome
        // collects their alerts for a single effect after the loop.
        m_alerts.evaluate(*item, outcome);
    }
    m_host.quotesApplied(*list);
    raiseAlertEffects(outcome);
    m_host.setModified();
}

void QuoteUpdater::raiseAlertEffects(const AlertOutcome &outcome)
{
    // Sound, tray flash and alert window are raised once per update, and only when new alerts
    // came; the outcome's kind picks the sound.
    if (outcome.newAlerts == 0)
        return;
    const TConfiguration &config = m_settings.config;
    if (config.AlarmPlaySound)
        m_host.playSound(outcome.kind == AlertKind::Below ? m_settings.AlarmWavBelow : m_settings.AlarmWavAbove);
    if (config.AlarmFlashTray)
        m_host.flashTray();
    if (config.AlarmShowStocks)
        m_host.showAlertWindow();
}

void QuoteUpdater::onRequestDone(int code, const QString &reason)
{
    TPortfolio *list = m_current;
    m_current = nullptr;
    // m_aborting is only true inside the abort() calls of abortAndClear and forgetList, so a
    // request-done raised there shows no message, even for a manual update.
    const bool manual = m_manual && !m_aborting;
    if (code != 0) {
        m_log.write(QStringLiteral("Data retrieval error: ") + reason + QStringLiteral("."));
        m_log.writeEmpty();
        m_host.setDownloadStatus(DownloadStatus::Error);
        // m_lastSucceeded stays false on this path, which keeps onIdle from starting the next
        // list.
        emit downloadFinished(list, false);
        if (manual) {
            m_host.showMessage(QStringLiteral("Data Retrieval Error"),
                               QStringLiteral("Cannot update stock quotes for this portfolio (") + reason +
                                   QStringLiteral(").\n\nThis is most likely because you do not have active "
                                                  "Internet connection."),
                               MessageButtons::Ok, MessageIcon::Warning);
        }
        return;
    }
    m_log.write(QStringLiteral("Data retrieved successfully."));
    m_log.writeEmpty();
    m_host.setDownloadStatus(DownloadStatus::Done);
    m_lastSucceeded = true;
    emit downloadFinished(list, true);
}

void QuoteUpdater::abortAndClear()
{
    m_queue.clear();
    m_aborting = true;
    m_client.abort();
    m_aborting = false;
    m_current = nullptr;
}

void QuoteUpdater::forgetPosition(const TStockItem *item)
{
    m_alerts.remove(item);
}

void QuoteUpdater::forgetList(const TPortfolio *list)
{
    m_queue.remove(list);
    m_alerts.removeList(list);
    if (m_current == list) {
        m_aborting = true;
        m_client.abort();
        m_aborting = false;
        m_current = nullptr;
    }
}

void QuoteUpdater::applyProxySettings()
{
    const HttpProxyOptions options = proxyOptionsFrom(m_settings.config);
    m_log.write(QStringLiteral("*** Proxy server settings update ***"));
    if (!options.host.isEmpty()) {
        // The log records only whether a user name is set, never the password.
        m_log.write(QStringLiteral("Proxy server:  ") + options.host + u':' + QString::number(options.port));
        m_log.write(QStringLiteral("Proxy options:  Authenticated=") +
                    (options.userName.isEmpty() ? QStringLiteral("No") : QStringLiteral("Yes")) +
                    QStringLiteral(", NoCache=") + (options.noCache ? QStringLiteral("Yes") : QStringLiteral("No")));
    } else {
        m_log.write(QStringLiteral("Proxy server is not used"));
    }
    m_log.writeEmpty();
    m_client.setProxy(options);
}

bool QuoteUpdater::checkSymbol(TStockItem &item)
{
    // Offline, the symbol is accepted without a check.
    if (m_offline)
        return true;
    // ErrorReported is set so a later scheduled update does not ask about this position again.
    item.UpdateError = false;
    item.ErrorReported = true;
    const ProgressDownload result = m_host.downloadWithProgress(quoteRequestUrl(m_base, {item.Symbol}));
    if (result.succeeded) {
        const bool matched = applySingleQuote(result.body, item);
        if (matched && !item.UpdateError)
            return true;
        item.UpdateError = true;
        const MessageAnswer again =
            m_host.showMessage(QStringLiteral("Error!"),
                               QStringLiteral("No stock quotes are available for ") + item.Symbol +
                                   QStringLiteral(". This is most likely because of misspelled stock symbol.\n\n"
                                                  "Do you want to edit it again?"),
                               MessageButtons::YesNo, MessageIcon::Warning);
        // False when the user chose to edit the symbol again.
        return again != MessageAnswer::Yes;
    }
    item.UpdateError = true;
    const MessageAnswer goOn = m_host.showMessage(
        QStringLiteral("Warning!"),
        QStringLiteral("Cannot retrieve stock quotes for ") + item.Symbol +
            QStringLiteral(". This is most likely because you do not have active Internet connection. "
                           "Do you still want to continue (you will be able to update the quotes later)?"),
        MessageButtons::YesNo, MessageIcon::Warning);
    // True only when the user chose to go on without quotes.
    return goOn == MessageAnswer::Yes;
}

} // namespace stockharbour
