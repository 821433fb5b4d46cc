#pragma once
// The few pieces of PDF syntax the writer produces, appended to a byte
// buffer: integers, reals with at most three decimals, names, strings as
// UTF-16 hex, and Flate compression. They are the hot path of a page (every
// coordinate of every run and line passes through them), so numbers are
// formatted by hand into the buffer, never through a stream or a locale:
// "0.12" stays "0.12" under a Turkish locale that writes "0,12". The numbers
// go into either buffer the writer uses: a page's content (std::string, whose
// appends are inlined) or an object's dictionary (QByteArray).
#include <QByteArray>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace pdf {

template <typename Buffer> void appendInt(Buffer &out, long long value)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr - buf);
}

// Rounded to three decimals, trailing zeros dropped ("12.5", "-0.333", "7").
template <typename Buffer> void appendReal(Buffer &out, double value)
{
    // Beyond what a page needs the value is cut, so that the thousandths
    // below stay an integer.
    if (!std::isfinite(value))
        value = 0;
    value = std::clamp(value, -1e12, 1e12);
    const long long thousandths = std::llround(value * 1000.0);
    if (thousandths % 1000 == 0) {
        appendInt(out, thousandths / 1000);
        return;
    }
    if (thousandths < 0)
        out.push_back('-');
    const long long a = thousandths < 0 ? -thousandths : thousandths;
    appendInt(out, a / 1000);
    const int frac = int(a % 1000);
    const char digits[4] = {'.', char('0' + frac / 100), char('0' + frac / 10 % 10), char('0' + frac % 10)};
    int n = 4;
    while (digits[n - 1] == '0')
        --n;
    out.append(digits, n);
}
// Numbers each followed by a space, as an operator's operands: "12 8 67 19 ".
template <typename Buffer> void appendOperands(Buffer &out, std::initializer_list<double> values)
{
    for (double v : values) {
        appendReal(out, v);
        out.push_back(' ');
    }
}

// "12 0 R", a reference to object 12.
inline QByteArray ref(int id)
{
    QByteArray out;
    appendInt(out, id);
    out.append(" 0 R");
    return out;
}

// A name object with its slash; characters outside the regular set are
// written as #xx.
void appendName(QByteArray &out, const QByteArray &name);
// A text string as UTF-16BE with its byte-order mark, in hex: <FEFF...>.
void appendTextString(QByteArray &out, const QString &text);
// Four hex digits of a 16-bit code, as in glyph strings and CMaps.
template <typename Buffer> void appendHex4(Buffer &out, unsigned code)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const char digits[4] = {hex[(code >> 12) & 15], hex[(code >> 8) & 15], hex[(code >> 4) & 15], hex[code & 15]};
    out.append(digits, 4);
}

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
