/*
 * Evaluates the script's operators on QVariant values. binary dispatches by operator to equals and
 * compare, inSet, logical, integerOp or arithmetic, and unary handles not and negation. A null
 * operand makes arithmetic, logical and integer operators yield null, while compare orders null
 * before every other value. Integers are qint64: when +, - or * overflows, the result is
 * recomputed as a double, and an infinite or NaN double raises an error. Strings are read as
 * numbers where a number is needed, and texts are ordered by a Turkish collator.
 */
#include "report/engine/tfsoperators.h"

#include "report/engine/tfserror.h"
#include "report/engine/tfshostobject.h"
#include "report/engine/tfsvalue.h"

#include <QCollator>
#include <QLocale>
#include <QMetaObject>
#include <QObject>

#include <cmath>
#include <limits>

namespace {

// Gives the operator's spelling for error messages; any operator not listed prints "?".
const char *opText(TfsOp op)
{
    switch (op) {
    case TfsOp::Add: return "+";
    case TfsOp::Sub: return "-";
    case TfsOp::Mul: return "*";
    case TfsOp::Divide: return "/";
    case TfsOp::IntDiv: return "div";
    case TfsOp::Mod: return "mod";
    case TfsOp::And: return "and";
    case TfsOp::Or: return "or";
    case TfsOp::Xor: return "xor";
    case TfsOp::Shl: return "shl";
    case TfsOp::Shr: return "shr";
    case TfsOp::Neg: return "-";
    case TfsOp::Not: return "not";
    default: return "?";
    }
}

TfsError incompatible(TfsOp op, const QVariant &a, const QVariant &b)
{
    return TfsError(QStringLiteral("Uyumsuz türler: %1 %2 %3")
                        .arg(tfs::typeName(a), QString::fromLatin1(opText(op)), tfs::typeName(b)));
}

TfsError divisionByZero() { return TfsError(QStringLiteral("Sıfıra bölme")); }

// A number for arithmetic: Integer stays Integer, everything else convertible
// becomes Float. Strings are read as numbers.
QVariant numberOf(const QVariant &v, TfsOp op, const QVariant &a, const QVariant &b)
{
    switch (tfs::typeOf(v)) {
    case TfsType::Integer:
        return QVariant(tfs::toInteger(v));
    case TfsType::Float:
        return QVariant(v.toDouble());
    case TfsType::DateTime:
        return QVariant(tfs::dateTimeToSerial(v));
    case TfsType::String: {
        QVariant n;
        if (!tfs::parseNumber(v.toString(), &n))
            throw TfsError(QStringLiteral("'%1' geçerli bir sayı değil").arg(v.toString().left(80)));
        return n;
    }
    default:
        throw incompatible(op, a, b);
    }
}

// Applied to numberOf's result: only a qint64 takes the integer paths.
bool isInt(const QVariant &v) { return v.metaType().id() == QMetaType::LongLong; }

const QCollator &collator()
{
    // Texts compare in the Turkish alphabet (C before Ç, I before İ), as the
    // database orders them, whatever locale is the default.
    thread_local const QCollator c(QLocale(QLocale::Turkish, QLocale::Turkey));
    return c;
}

} // namespace

QVariant TfsOperators::unary(TfsOp op, const QVariant &a)
{
    const TfsType t = tfs::typeOf(a);
    if (t == TfsType::Null)
        return QVariant();
    if (op == TfsOp::Not) {
        if (t == TfsType::Boolean)
            return !a.toBool();
        // On an integer, not is the bitwise complement, so not 0 is -1.
        if (t == TfsType::Integer)
            return ~tfs::toInteger(a);
        throw TfsError(QStringLiteral("Uyumsuz tür: not %1").arg(tfs::typeName(a)));
    }
    // Negation also takes date-times and strings that read as numbers, and its result is a plain
    // number, never a date-time.
    const QVariant n = numberOf(a, op, a, a);
    if (isInt(n)) {
        const qint64 i = n.toLongLong();
        // Negating the smallest qint64 would overflow, so that one case returns a double.
        if (i == std::numeric_limits<qint64>::min())
            return -double(i);
        return -i;
    }
    return -n.toDouble();
}

QVariant TfsOperators::binary(TfsOp op, const QVariant &a, const QVariant &b)
{
    switch (op) {
    case TfsOp::Eq: return equals(a, b);
    case TfsOp::NotEq: return !equals(a, b);
    case TfsOp::Less: return compare(a, b) < 0;
    case TfsOp::Greater: return compare(a, b) > 0;
    case TfsOp::LessEq: return compare(a, b) <= 0;
    case TfsOp::GreaterEq: return compare(a, b) >= 0;
    case TfsOp::In: return inSet(a, b);
    // Both operands arrive already evaluated, so and, or and xor do not short-circuit here.
    case TfsOp::And: case TfsOp::Or: case TfsOp::Xor:
        return logical(op, a, b);
    case TfsOp::IntDiv: case TfsOp::Mod: case TfsOp::Shl: case TfsOp::Shr:
        return integerOp(op, a, b);
    default:
        // This branch covers +, -, * and /. Any other operator that reaches arithmetic raises the
        // type error.
        return arithmetic(op, a, b);
    }
}

QVariant TfsOperators::arithmetic(TfsOp op, const QVariant &a, const QVariant &b)
{
    const TfsType ta = tfs::typeOf(a), tb = tfs::typeOf(b);
    if (ta == TfsType::Null || tb == TfsType::Null)
        return QVariant();
    // Only two strings concatenate. A string and a number go through numberOf, so "2" + 3 is a
    // number, or an error when the string does not read as one.
    if (op == TfsOp::Add && ta == TfsType::String && tb == TfsType::String)
        return a.toString() + b.toString();
    // Date-ness is recorded before numberOf turns date-times into serial numbers.
    const bool dateA = ta == TfsType::DateTime, dateB = tb == TfsType::DateTime;
    const QVariant x = numberOf(a, op, a, b), y = numberOf(b, op, a, b);

    // / never takes the integer path, so 7 / 2 gives 3.5.
    if (isInt(x) && isInt(y) && op != TfsOp::Divide) {
        const qint64 i = x.toLongLong(), j = y.toLongLong();
        qint64 r = 0;
        bool overflow = false;
        switch (op) {
        case TfsOp::Add: overflow = __builtin_add_overflow(i, j, &r); break;
        case TfsOp::Sub: overflow = __builtin_sub_overflow(i, j, &r); break;
        case TfsOp::Mul: overflow = __builtin_mul_overflow(i, j, &r); break;
        default: throw incompatible(op, a, b);
        }
        // On overflow the code falls through to the double computation, so the largest qint64 plus
        // 1 comes back as a double.
        if (!overflow)
            return r;
    }
    const double p = x.toDouble(), q = y.toDouble();
    double r = 0;
    switch (op) {
    case TfsOp::Add: r = p + q; break;
    case TfsOp::Sub: r = p - q; break;
    case TfsOp::Mul: r = p * q; break;
    case TfsOp::Divide:
        // The zero test also catches -0.0.
        if (q == 0)
            throw divisionByZero();
        r = p / q;
        break;
    default:
        throw incompatible(op, a, b);
    }
    // For example, 1e308 * 10 is infinite and raises the overflow error.
    if (!std::isfinite(r))
        throw TfsError(QStringLiteral("Sayısal taşma"));
    // One date-time moved by a number of days stays a date-time.
    if ((op == TfsOp::Add && dateA != dateB) || (op == TfsOp::Sub && dateA && !dateB))
        return tfs::serialToDateTime(r);
    // Two date-times subtracted or added give a plain number.
    return r;
}

QVariant TfsOperators::logical(TfsOp op, const QVariant &a, const QVariant &b)
{
    const TfsType ta = tfs::typeOf(a), tb = tfs::typeOf(b);
    if (ta == TfsType::Null || tb == TfsType::Null)
        return QVariant();
    if (ta == TfsType::Boolean && tb == TfsType::Boolean) {
        const bool p = a.toBool(), q = b.toBool();
        // On booleans, xor is p != q.
        return op == TfsOp::And ? (p && q) : op == TfsOp::Or ? (p || q) : (p != q);
    }
    if (ta == TfsType::Integer && tb == TfsType::Integer) {
        const qint64 p = tfs::toInteger(a), q = tfs::toInteger(b);
        // On integers the three operators are bitwise. A boolean mixed with an integer raises the
        // type error.
        return op == TfsOp::And ? (p & q) : op == TfsOp::Or ? (p | q) : (p ^ q);
    }
    throw incompatible(op, a, b);
}

QVariant TfsOperators::integerOp(TfsOp op, const QVariant &a, const QVariant &b)
{
    const TfsType ta = tfs::typeOf(a), tb = tfs::typeOf(b);
    if (ta == TfsType::Null || tb == TfsType::Null)
        return QVariant();
    // Accepts integers and strings that parse to an integer. A float, or a string that parses to
    // one, raises, so 7.5 div 2 is an error.
    const auto integer = [&](const QVariant &v) {
        const TfsType t = tfs::typeOf(v);
        if (t == TfsType::Integer)
            return tfs::toInteger(v);
        if (t == TfsType::String) {
            QVariant n;
            if (tfs::parseNumber(v.toString(), &n) && isInt(n))
                return n.toLongLong();
        }
        throw incompatible(op, a, b);
    };
    const qint64 i = integer(a), j = integer(b);
    switch (op) {
    case TfsOp::IntDiv:
        if (j == 0)
            throw divisionByZero();
        // Dividing the smallest qint64 by -1 would overflow in C++, so -1 is answered without
        // dividing: that value stays itself and every other i is negated. For the same reason, mod
        // by -1 is 0.
        if (j == -1)
            return i == std::numeric_limits<qint64>::min() ? i : -i;
        // C++ division truncates toward zero, so -7 div 2 is -3 and -7 mod 2 is -1.
        return i / j;
    case TfsOp::Mod:
        if (j == 0)
            throw divisionByZero();
        if (j == -1)
            return qint64(0);
        return i % j;
    case TfsOp::Shl:
        // Only the low six bits of the count are used, so 1 shl 64 is 1. The shift is unsigned, so
        // shr fills with zeros: -1 shr 60 is 15.
        return qint64(quint64(i) << (quint64(j) & 63));
    case TfsOp::Shr:
        return qint64(quint64(i) >> (quint64(j) & 63));
    default:
        throw incompatible(op, a, b);
    }
}

bool TfsOperators::equals(const QVariant &a, const QVariant &b)
{
    const TfsType ta = tfs::typeOf(a), tb = tfs::typeOf(b);
    if (ta == TfsType::Null || tb == TfsType::Null)
        return ta == tb;
    if (ta == TfsType::String && tb == TfsType::String)
        return a.toString() == b.toString();
    // When either side wraps a QObject, identity of the QObject decides; otherwise identity of the
    // host object decides. An object against a non-object is simply unequal.
    if (ta == TfsType::Object || tb == TfsType::Object) {
        if (ta != tb)
            return false;
        if (tfs::qobjectOf(a) || tfs::qobjectOf(b))
            return tfs::qobjectOf(a) == tfs::qobjectOf(b);
        return tfs::hostObjectOf(a) == tfs::hostObjectOf(b);
    }
    if (ta == TfsType::Boolean || tb == TfsType::Boolean) {
        // A boolean against any other type is unequal rather than an error. The remaining pairs go
        // to compare, which raises for pairs it cannot order.
        if (ta != tb)
            return false;
        return a.toBool() == b.toBool();
    }
    return compare(a, b) == 0;
}

int TfsOperators::compare(const QVariant &a, const QVariant &b)
{
    const TfsType ta = tfs::typeOf(a), tb = tfs::typeOf(b);
    if (ta == TfsType::Null || tb == TfsType::Null)
        return ta == tb ? 0 : ta == TfsType::Null ? -1 : 1;
    if (ta == TfsType::String && tb == TfsType::String) {
        const QString x = a.toString(), y = b.toString();
        if (x == y)
            return 0;
        // The collator decides first. Code-unit order breaks its ties, so different strings never
        // compare equal.
        const int c = collator().compare(x, y);
        if (c != 0)
            return c < 0 ? -1 : 1;
        return x < y ? -1 : 1;
    }
    if (ta == TfsType::Boolean && tb == TfsType::Boolean)
        return int(a.toBool()) - int(b.toBool());
    const auto numeric = [](TfsType t) { return t == TfsType::Integer || t == TfsType::Float || t == TfsType::DateTime; };
    if (numeric(ta) && numeric(tb)) {
        if (ta == TfsType::Integer && tb == TfsType::Integer) {
            const qint64 x = tfs::toInteger(a), y = tfs::toInteger(b);
            return x < y ? -1 : x > y ? 1 : 0;
        }
        // Mixed numeric types, and date-times, are compared as floats.
        const double x = tfs::toFloat(a), y = tfs::toFloat(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    // A string against a number: as numbers when the string reads as one.
    if ((ta == TfsType::String && numeric(tb)) || (numeric(ta) && tb == TfsType::String)) {
        QVariant n;
        const QVariant &s = ta == TfsType::String ? a : b;
        if (tfs::parseNumber(s.toString(), &n))
            return ta == TfsType::String ? compare(n, b) : compare(a, n);
        return compare(QVariant(tfs::toText(a)), QVariant(tfs::toText(b)));
    }
    // Any other pair raises, for example a boolean against a number, or an object against
    // anything.
    throw TfsError(QStringLiteral("Karşılaştırılamayan türler: %1 ve %2").arg(tfs::typeName(a), tfs::typeName(b)));
}

bool TfsOperators::inSet(const QVariant &value, const QVariant &set)
{
    // The check comes before the null test, so a right side that is not a set raises even when the
    // left side is null.
    if (tfs::typeOf(set) != TfsType::Set)
        throw TfsError(QStringLiteral("'in' işlecinin sağında küme bekleniyordu"));
    if (tfs::typeOf(value) == TfsType::Null)
        return false;
    const TfsSet s = set.value<TfsSet>();
    for (const TfsSet::Item &item : s.items) {
        // An item whose bounds are equal is tested by equality. Any other item is an inclusive
        // range, so 5 in [1..10] and 10 in [1..10] are both true.
        if (equals(item.low, item.high)) {
            if (equals(value, item.low))
                return true;
        } else if (compare(item.low, value) <= 0 && compare(value, item.high) <= 0) {
            return true;
        }
    }
    return false;
}

bool TfsOperators::isInstanceOf(const QVariant &value, const QString &className)
{
    // Every object is a TObject, as in Pascal.
    if (tfs::isObject(value) && className.compare(QLatin1String("TObject"), Qt::CaseInsensitive) == 0)
        return true;
    if (QObject *o = tfs::qobjectOf(value)) {
        // Walks the meta-object chain from the object's own class up to its bases, comparing class
        // names case-insensitively.
        for (const QMetaObject *m = o->metaObject(); m; m = m->superClass()) {
            if (className.compare(QLatin1String(m->className()), Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }
    if (TfsHostObject *h = tfs::hostObjectOf(value))
        return h->inherits(className);
    return false;
}
