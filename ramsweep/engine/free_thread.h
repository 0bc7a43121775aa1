#pragma once

#include "ramsweep/engine/free_job.h"

#include <QEvent>
#include <QThread>

#include <atomic>

namespace ramsweep {

// One progress message of a free job, posted to the report window.
class FreeProgressEvent : public QEvent {
public:
    FreeProgressEvent(int message, int param) : QEvent(eventType()), m_message(message), m_param(param) { }
    static QEvent::Type eventType();

    int message() const { return m_message; }
    int param() const { return m_param; }

private:
    int m_message;
    int m_param;
};

// The worker thread of one free job. It shares only its parameters with the
// GUI thread and reports by posting FreeProgressEvents to the report window,
// which handles them in the order posted. Deletes itself when done.
class TFreeThread : public QThread {
    Q_OBJECT
public:
    TFreeThread(const FreeJobParams &params, FreeJobEnvironment env, QObject *reportWindow);

    // Asks a running job to end as soon as it can (the end message still comes).
    void requestStop() { m_stop.store(true); }

protected:
    void run() override;

private:
    FreeJobParams m_params;
    FreeJobEnvironment m_env;
    QObject *m_reportWindow; // outlives the thread: its owner waits for the job
    std::atomic<bool> m_stop {false};
};

} // namespace ramsweep
