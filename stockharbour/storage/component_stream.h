#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace stockharbour {

// The typed-value encoding of the data file. Every value starts with a tag.
enum ValueTag : quint8 {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaLString = 12,
    vaCollection = 14,
};

// Raised by the reader for anything the format does not allow.
class EStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// 80-bit extended float bytes (little-endian) and back, exact.
void encodeExtended(long double value, unsigned char out[10]);
long double decodeExtended(const unsigned char in[10]);

// Text in the stored 8-bit code page.
QByteArray encodeText(const QString &text);
QString decodeText(const char *data, qsizetype size);

class StreamWriter {
public:
    explicit StreamWriter(QByteArray &out) : m_out(out) { }

    void tag(ValueTag t) { m_out.append(static_cast<char>(t)); }
    // Smallest of vaInt8, vaInt16, vaInt32.
    void integer(qint32 value);
    void extended(long double value);
    // vaString up to 255 bytes, vaLString beyond.
    void string(const QString &value);
    void ident(const QString &name);
    void boolean(bool value) { tag(value ? vaTrue : vaFalse); }
    // A property name: length byte and characters, no tag.
    void propertyName(const char *name);
    void signature() { m_out.append("TPF0", 4); }
    void raw(const char *data, qsizetype size) { m_out.append(data, size); }

private:
    QByteArray &m_out;
};

class StreamReader {
public:
    StreamReader(const char *data, qsizetype size) : m_data(data), m_size(size) { }
    explicit StreamReader(const QByteArray &bytes) : StreamReader(bytes.constData(), bytes.size()) { }

    qsizetype position() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_size; }

    ValueTag peekTag() const;
    ValueTag readTag();
    void expectTag(ValueTag t);
    bool isIntegerTag(ValueTag t) const { return t == vaInt8 || t == vaInt16 || t == vaInt32; }
    bool isStringTag(ValueTag t) const { return t == vaString || t == vaLString; }
    // Reading the next value as the named kind; throws on any other tag.
    qint32 readInteger();
    // Extended, or an integer value.
    long double readNumber();
    QString readString();
    QString readIdent();
    bool readBoolean();
    // A property name (no tag) as raw bytes.
    QByteArray readPropertyName();
    // The same without copying: valid as long as the reader's data.
    QByteArrayView readPropertyNameView();
    void expectSignature();
    // Skips one value of any kind, lists and collections included.
    void skipValue(int depth = 0);

private:
    void need(qsizetype bytes) const;
    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

} // namespace stockharbour
