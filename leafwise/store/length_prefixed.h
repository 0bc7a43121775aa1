#pragma once

#include <QString>
#include <QStringView>

namespace leafwise {

// Texts preceded by their length in a fixed number of decimal digits.

// Appends the count and the text; false (and the reason) when the text is
// longer than the digits can count.
bool appendCounted(QString &out, const QString &text, int digits, const char *what, QString *error);
void appendNumber(QString &out, int value, int digits);

class CountedReader {
public:
    explicit CountedReader(QStringView text) : m_text(text) { }

    bool atEnd() const { return m_pos >= m_text.size(); }
    qsizetype position() const { return m_pos; }
    QString error() const { return m_error; }

    // Reads a count of `digits` digits and the text it counts.
    bool read(int digits, const char *what, QString &out);
    // Reads a number of `digits` digits.
    bool number(int digits, const char *what, int &out);
    // Reads `n` characters as they are.
    bool take(qsizetype n, const char *what, QStringView &out);

private:
    bool fail(const QString &why);

    QStringView m_text;
    qsizetype m_pos = 0;
    QString m_error;
};

} // namespace leafwise
