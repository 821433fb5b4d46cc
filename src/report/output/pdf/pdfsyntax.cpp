#include "report/output/pdf/pdfsyntax.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pdf {

void appendInt(QByteArray &out, long long value)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr - buf);
}

void appendReal(QByteArray &out, double value)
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
        out.append('-');
    const long long a = thousandths < 0 ? -thousandths : thousandths;
    appendInt(out, a / 1000);
    int frac = int(a % 1000);
    char digits[4] = {char('.'), char('0' + frac / 100), char('0' + frac / 10 % 10), char('0' + frac % 10)};
    int n = 4;
    while (digits[n - 1] == '0')
        --n;
    out.append(digits, n);
}

void appendName(QByteArray &out, const QByteArray &name)
{
    static const char hex[] = "0123456789ABCDEF";
    out.append('/');
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        const bool regular = c > 0x20 && c < 0x7F && !QByteArrayView("()<>[]{}/%#").contains(ch);
        if (regular) {
            out.append(ch);
        } else {
            out.append('#');
            out.append(hex[c >> 4]);
            out.append(hex[c & 15]);
        }
    }
}

void appendHex4(QByteArray &out, unsigned code)
{
    static const char hex[] = "0123456789ABCDEF";
    const char digits[4] = {hex[(code >> 12) & 15], hex[(code >> 8) & 15], hex[(code >> 4) & 15], hex[code & 15]};
    out.append(digits, 4);
}

void appendTextString(QByteArray &out, const QString &text)
{
    out.append("<FEFF");
    for (QChar c : text)
        appendHex4(out, c.unicode());
    out.append('>');
}

struct Deflater::State
{
    z_stream stream{};
    bool ready = false;
};

Deflater::Deflater(int level)
    : d(new State)
{
    d->ready = deflateInit(&d->stream, level) == Z_OK;
}

Deflater::~Deflater()
{
    if (d->ready)
        deflateEnd(&d->stream);
    delete d;
}

QByteArray Deflater::compress(const char *data, qsizetype size)
{
    if (!d->ready || deflateReset(&d->stream) != Z_OK)
        return {};
    QByteArray out(qsizetype(deflateBound(&d->stream, uLong(size))), Qt::Uninitialized);
    d->stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    d->stream.avail_in = uInt(size);
    d->stream.next_out = reinterpret_cast<Bytef *>(out.data());
    d->stream.avail_out = uInt(out.size());
    if (::deflate(&d->stream, Z_FINISH) != Z_STREAM_END)
        return {};
    out.resize(qsizetype(d->stream.total_out));
    return out;
}

} // namespace pdf
