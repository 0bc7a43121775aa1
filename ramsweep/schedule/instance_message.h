#pragma once

#include <QByteArray>

#include <optional>

namespace ramsweep {

// Requests a second start hands to the running copy over the single-instance
// channel: a free job (delay × 65536 + passes, amount in MB, 0 meaning the
// default amount) or showing the main window. The running copy answers with
// the handshake value so the sender knows a real copy took it.
struct InstanceMessage {
    enum Kind { FreeMemory = 1024 + 5, ShowWindow = 1024 + 6 };
    Kind kind = ShowWindow;
    qint32 first = 0;
    qint32 second = 0;

    static InstanceMessage freeMemory(int delaySeconds, int passes, int amountMb);
    static InstanceMessage showWindow();
    int delaySeconds() const { return first / 65536; }
    int passes() const { return first % 65536; }
    int amountMb() const { return second; }

    QByteArray encode() const;
    static std::optional<InstanceMessage> decode(const QByteArray &bytes);

    static constexpr quint32 kHandshake = 0x52535750;
    static QByteArray handshakeAnswer();
};

} // namespace ramsweep
