/*
 * Stands in for the main window behind the UpdateHost interface. Each call the updater makes is
 * counted or appended to a public field. A test sets the readiness flags, the scripted message
 * answers and the progress download result before the run. showMessage takes answers from the
 * front of the queue in order, and once the queue is empty it answers Ok for an Ok-only box and
 * Cancel otherwise.
 */
#pragma once

#include "stockharbour/quotes/update_host.h"

#include <QStringList>

#include <deque>

namespace quotes_test {

// Records what the updater asks of the main window and answers questions
// from a script.
class FakeHost : public stockharbour::UpdateHost {
public:
    bool ready = true;
    bool active = true;
    bool readOnly = false;
    int changeWatches = 0;
    QList<stockharbour::DownloadStatus> statuses;
    QStringList messages; // "caption|text"
    // One answer is consumed per showMessage call, oldest first.
    std::deque<stockharbour::MessageAnswer> answers;
    QStringList edited; // symbols
    int applied = 0;
    int modified = 0;
    QStringList sounds;
    int flashes = 0;
    int alertWindows = 0;
    // Returned unchanged by every downloadWithProgress call; the requested URLs are collected in
    // progressUrls.
    stockharbour::ProgressDownload progressResult;
    QStringList progressUrls;

    bool isReady() const override { return ready; }
    bool isAppWindowActive() const override { return active; }
    bool isReadOnly() const override { return readOnly; }
    void runChangeWatch() override { ++changeWatches; }
    void setDownloadStatus(stockharbour::DownloadStatus status) override { statuses << status; }
    stockharbour::MessageAnswer showMessage(const QString &caption, const QString &text,
                                            stockharbour::MessageButtons buttons, stockharbour::MessageIcon) override
    {
        messages << caption + u'|' + text;
        if (!answers.empty()) {
            const auto a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == stockharbour::MessageButtons::Ok ? stockharbour::MessageAnswer::Ok
                                                           : stockharbour::MessageAnswer::Cancel;
    }
    void editStock(stockharbour::TPortfolio &, stockharbour::TStockItem &item) override;
    void quotesApplied(stockharbour::TPortfolio &) override { ++applied; }
    void setModified() override { ++modified; }
    void playSound(const QString &file) override { sounds << file; }
    void flashTray() override { ++flashes; }
    void showAlertWindow() override { ++alertWindows; }
    stockharbour::ProgressDownload downloadWithProgress(const QString &url) override
    {
        progressUrls << url;
        return progressResult;
    }
};

} // namespace quotes_test
