#pragma once
// The few pieces of PDF syntax the writer produces, appended to a byte
// buffer: integers, reals with at most three decimals, names, strings as
// UTF-16 hex, and Flate compression. They are the hot path of a page (every
// coordinate of every run and line passes through them), so numbers are
// formatted by hand into the buffer, never through a stream or a locale:
// "0.12" stays "0.12" under a Turkish locale that writes "0,12".
#include <QByteArray>
#include <QString>

#include <cstdint>

namespace pdf {

void appendInt(QByteArray &out, long long value);
// Rounded to three decimals, trailing zeros dropped ("12.5", "-0.333", "7").
void appendReal(QByteArray &out, double value);
// A name object with its slash; characters outside the regular set are
// written as #xx.
void appendName(QByteArray &out, const QByteArray &name);
// A text string as UTF-16BE with its byte-order mark, in hex: <FEFF...>.
void appendTextString(QByteArray &out, const QString &text);
// Four hex digits of a 16-bit code, as in glyph strings and CMaps.
void appendHex4(QByteArray &out, unsigned code);

// Flate (zlib) compression at one level (1 fastest .. 9 smallest). One
// compressor serves every stream of a document: setting zlib up for each
// page's stream costs as much as compressing a small page.
class Deflater
{
public:
    explicit Deflater(int level);
    ~Deflater();
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    // The compressed bytes, or an empty array when zlib failed.
    QByteArray compress(const char *data, qsizetype size);

private:
    struct State;
    State *d;
};

} // namespace pdf
