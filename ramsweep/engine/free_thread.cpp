/*
 * Runs runFreeJob on its own QThread and turns each report into a FreeProgressEvent posted to the
 * report window. The job's stop flag points at the thread's own atomic, so requestStop() reaches
 * the job.
 */
#include "ramsweep/engine/free_thread.h"

#include <QCoreApplication>

namespace ramsweep {

QEvent::Type FreeProgressEvent::eventType()
{
    // The static is set once, so every event and every handler see the same registered type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

TFreeThread::TFreeThread(const FreeJobParams &params, FreeJobEnvironment env, QObject *reportWindow) :
    m_params(params), m_env(std::move(env)), m_reportWindow(reportWindow)
{
    // Any stop pointer in the passed environment is replaced by this thread's flag.
    m_env.stopRequested = &m_stop;
    // The thread object deletes itself in its owner's thread once run() returns.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void TFreeThread::run()
{
    QObject *target = m_reportWindow;
    runFreeJob(m_params, m_env, [target](int message, int param) {
        if (target)
            QCoreApplication::postEvent(target, new FreeProgressEvent(message, param));
    });
}

} // namespace ramsweep
