// Any bytes must load into a document and its plain text without a crash
// or hang; what the writer makes of the document must load to the same text.
#include "leafwise/store/rtf_document.h"
#include "leafwise/store/rtf_plain_text.h"

#include "platform/core/text_codec.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "leafwise_rtf_fuzz";
    static char *argv[] = {name, nullptr};
    // Made once and never destroyed: tearing it down during exit crashes.
    static QGuiApplication *app = nullptr;
    if (!app) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = new QGuiApplication(argc, argv);
    }
    QString rtf = platform::Cp1252::toUnicode(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!leafwise::looksLikeRtf(rtf))
        rtf.prepend(QStringLiteral("{\\rtf1 "));
    (void)leafwise::rtfToPlainText(rtf);
    QTextDocument doc;
    leafwise::readRtf(rtf, doc);
    const QString written = leafwise::writeRtf(doc);
    QTextDocument again;
    leafwise::readRtf(written, again);
    if (again.toPlainText() != doc.toPlainText())
        std::abort();
    return 0;
}
