/*
 * Wraps event delivery so that any exception thrown from a handler is caught and shown through
 * ClipMessage::error, and the event is reported as unhandled. errorText builds that message,
 * naming the widget the event was sent to when there is one.
 */
#include "clipsheaf/ui/clip_application.h"

#include "clipsheaf/ui/clip_message.h"

#include <QWidget>

#include <exception>

namespace clipsheaf {

ClipApplication::ClipApplication(int &argc, char **argv) : QApplication(argc, argv) { }

QString ClipApplication::errorText(const QString &source, const QString &error)
{
    // An empty source gives the marker "(not component)"; otherwise the source appears in
    // brackets, e.g. "(TV) " for the category tree.
    const QString from = source.isEmpty() ? QStringLiteral("(not component) ") : QStringLiteral("(%1) ").arg(source);
    return QStringLiteral("The following error has occured: \r\n\r\n") + from + error +
        QStringLiteral("\r\n\r\nIt is most likely not serious, but you may want to shut down Clipsheaf and restart "
                       "it now.  If this error happens often, please report it to support@dunmarrow.example.");
}

bool ClipApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        // The source is the receiver's object name, or its class name when the name is empty;
        // receivers that are not widgets leave it empty.
        const auto *widget = qobject_cast<QWidget *>(receiver);
        QString source;
        if (widget)
            source = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                    : widget->objectName();
        ClipMessage::error(activeWindow(), QStringLiteral("Error"), errorText(source, QString::fromUtf8(e.what())));
    } catch (...) {
        ClipMessage::error(activeWindow(), QStringLiteral("Error"),
                           errorText(QString(), QStringLiteral("unknown error")));
    }
    // Reached only after a caught exception, so the event counts as not handled.
    return false;
}

} // namespace clipsheaf
