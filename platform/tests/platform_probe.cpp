// Usage:
//   platform_probe reg-write ROOT KEY NAME dword|string|binary VALUE(binary as hex)
//   platform_probe reg-read  ROOT KEY NAME       prints "type:value"
//   platform_probe reg-write-many ROOT KEY PREFIX COUNT
//                                    writes dwords PREFIX0..PREFIX(COUNT-1) = i
//   platform_probe hold ID           takes the single-instance guard, prints
//                                    "held" and answers messages until killed
//   platform_probe send ID MESSAGE               prints the primary's answer
#include "platform/core/registry_store.h"
#include "platform/core/single_instance.h"

#include <QCoreApplication>
#include <QTextStream>

// A command is chosen by its first word together with an exact argument count; anything else ends
// in the usage error with exit code 64, the usual code for a bad command line.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream out(stdout);
    // Arguments are the store root folder, the key path, the value name, the type word and the
    // value.
    if (args.size() == 6 && args[0] == "reg-write") {
        platform::RegistryStore store(args[1]);
        platform::RegistryKey key = store.createKey(args[2]);
        bool ok = false;
        // An unknown type word leaves ok false, so the program exits with 1; binary values arrive
        // as hex text.
        if (args[4] == "dword")
            ok = key.writeInt(args[3], args[5].toInt());
        else if (args[4] == "string")
            ok = key.writeString(args[3], args[5]);
        else if (args[4] == "binary")
            ok = key.writeBinary(args[3], QByteArray::fromHex(args[5].toLatin1()));
        return ok ? 0 : 1;
    }
    if (args.size() == 5 && args[0] == "reg-write-many") {
        platform::RegistryStore store(args[1]);
        platform::RegistryKey key = store.createKey(args[2]);
        // toInt gives 0 for text that is not a number, so a bad count writes nothing and exits 0.
        const int count = args[4].toInt();
        for (int i = 0; i < count; ++i) {
            // Values are named prefix plus index and hold their index, for example first0 = 0 up
            // to first149 = 149 for a count of 150; the first failed write exits with 1.
            if (!key.writeInt(args[3] + QString::number(i), i))
                return 1;
        }
        return 0;
    }
    if (args.size() == 2 && args[0] == "hold") {
        platform::SingleInstance instance(args[1]);
        // Exit code 2 means another process already holds the guard.
        if (!instance.tryAcquire())
            return 2;
        // Every message is answered with itself behind "held:", so a sender can tell the answer
        // came from this holder.
        instance.setHandler([](const QByteArray &message) { return "held:" + message; });
        // "held" is printed only after the handler is set, and endl flushes it, so a test that
        // waits for it can send at once.
        out << "held" << Qt::endl;
        return app.exec();
    }
    if (args.size() == 4 && args[0] == "reg-read") {
        platform::RegistryStore store(args[1]);
        const platform::RegistryKey key = store.openKey(args[2]);
        switch (key.valueType(args[3])) {
        case platform::RegistryValueType::Int32:
            // Each read is dereferenced only in the branch for its own type, which valueType has
            // just reported.
            out << "dword:" << *key.readInt(args[3]);
            break;
        case platform::RegistryValueType::String:
            out << "string:" << *key.readString(args[3]);
            break;
        case platform::RegistryValueType::Binary:
            out << "binary:" << QString::fromLatin1(key.readBinary(args[3])->toHex());
            break;
        case platform::RegistryValueType::None:
            out << "none";
            break;
        }
        return 0;
    }
    if (args.size() == 3 && args[0] == "send") {
        platform::SingleInstance instance(args[1]);
        // Getting the guard here means no primary was running, so the program prints "primary" and
        // exits 2; a send not answered within 5 s exits 3.
        if (instance.tryAcquire()) {
            out << "primary";
            return 2;
        }
        bool ok = false;
        const QByteArray answer = instance.send(args[2].toUtf8(), 5000, &ok);
        if (!ok)
            return 3;
        out << QString::fromUtf8(answer);
        return 0;
    }
    QTextStream(stderr) << "platform_probe: bad command line\n";
    return 64;
}
