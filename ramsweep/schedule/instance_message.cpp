/*
 * Packs single-instance requests into short text messages made of three decimal integers separated
 * by spaces, and parses them back.
 */
#include "ramsweep/schedule/instance_message.h"

#include <QList>

namespace ramsweep {

InstanceMessage InstanceMessage::freeMemory(int delaySeconds, int passes, int amountMb)
{
    // Example: delay 5 with 3 passes gives 5 × 65536 + 3 = 327683, which delaySeconds and passes
    // split back into 5 and 3.
    return {FreeMemory, qint32(delaySeconds * 65536 + passes), qint32(amountMb)};
}

InstanceMessage InstanceMessage::showWindow()
{
    return {ShowWindow, 0, 0};
}

QByteArray InstanceMessage::encode() const
{
    return QByteArray::number(int(kind)) + ' ' + QByteArray::number(first) + ' ' + QByteArray::number(second);
}

std::optional<InstanceMessage> InstanceMessage::decode(const QByteArray &bytes)
{
    const QList<QByteArray> parts = bytes.split(' ');
    if (parts.size() != 3)
        return std::nullopt;
    bool ok[3] = {false, false, false};
    const int kind = parts[0].toInt(&ok[0]);
    const int first = parts[1].toInt(&ok[1]);
    const int second = parts[2].toInt(&ok[2]);
    // Anything but exactly three integer fields with a known kind is refused, and a free request
    // may not carry negative figures.
    if (!ok[0] || !ok[1] || !ok[2] || (kind != FreeMemory && kind != ShowWindow))
        return std::nullopt;
    if (kind == FreeMemory && (first < 0 || second < 0))
        return std::nullopt;
    return InstanceMessage {Kind(kind), first, second};
}

QByteArray InstanceMessage::handshakeAnswer()
{
    return QByteArray::number(kHandshake);
}

} // namespace ramsweep
