// The stored form of the start-up password and the checks made against it.
// PBKDF2 at the program's 600 000 rounds takes a noticeable moment, so the
// tables below hash a new password only where the case needs one; known
// values with few rounds stand in for the rest.
#include "settings/passwordhash.h"
#include "settings/passwordverifier.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// PBKDF2-HMAC-SHA256 vectors of RFC 7914, section 11: P "passwd", S "salt",
// c 1 and P "Password", S "NaCl", c 80000 (the first 32 of their 64 bytes).
const char *const Rfc1 = "pbkdf2-sha256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=";
const char *const Rfc80000 = "pbkdf2-sha256$80000$TmFDbA==$TdzY9guYviGDDO5e8icB+WQaRBjQTAQUrv8Ih2s0q1Y=";
// P "Şifre" as UTF-8 (c5 9e 69 66 72 65), S "tuz", c 2; computed with
// Python's hashlib.pbkdf2_hmac.
const char *const TurkishUtf8 = "pbkdf2-sha256$2$dHV6$NYD7+yUdyVi2kBdUzjkNxjx6HUlR0AIAg1jQJcvj2Qs=";

struct KnownRow {
    const char *name;
    const char *stored;
    const char *typed;
    bool matches;
};

TEST(PasswordHashTest, KnownValuesMatchExactlyTheirPassword)
{
    const KnownRow rows[] = {
        {"rfc, right", Rfc1, "passwd", true},
        {"rfc, case differs", Rfc1, "Passwd", false},
        {"rfc, trailing blank", Rfc1, "passwd ", false},
        {"rfc, empty", Rfc1, "", false},
        {"rfc 80000 rounds, right", Rfc80000, "Password", true},
        {"turkish letters as utf-8", TurkishUtf8, "Şifre", true},
        {"turkish letters folded", TurkishUtf8, "Sifre", false},
        {"turkish letters lower case", TurkishUtf8, "şifre", false},
    };
    for (const KnownRow &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PasswordHash::verify(s(row.typed), s(row.stored)), row.matches);
    }
}

TEST(PasswordHashTest, NewHashCarriesSchemeRoundsAndSaltAndChecksTheFifteenCharacterPassword)
{
    const QString password = s("Şifre-İğüöçı123");
    ASSERT_EQ(password.size(), 15);
    const QString stored = PasswordHash::make(password);

    const QStringList fields = stored.split(u'$');
    ASSERT_EQ(fields.size(), 4) << stored.toStdString();
    EXPECT_EQ(fields[0], s("pbkdf2-sha256"));
    EXPECT_EQ(fields[1], s("600000"));
    EXPECT_EQ(QByteArray::fromBase64(fields[2].toLatin1()).size(), 16);
    EXPECT_EQ(QByteArray::fromBase64(fields[3].toLatin1()).size(), 32);
    EXPECT_FALSE(stored.contains(s("Şifre"))) << "the password itself is not in the stored value";
    EXPECT_FALSE(PasswordHash::isOutdated(stored));

    const struct {
        const char *name;
        QString typed;
        bool matches;
    } rows[] = {
        {"right", password, true},
        {"case differs", s("şifre-iğüöçı123"), false},
        {"turkish letters folded to ascii", s("Sifre-Iguoci123"), false},
        {"first fourteen", password.left(14), false},
        {"one more", password + u'4', false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PasswordHash::verify(row.typed, stored), row.matches);
    }

    // A fresh salt each time: the same password never gives the same value.
    EXPECT_NE(PasswordHash::make(password), stored);
}

// Values that carry the scheme mark but are damaged match nothing, not even
// their own text, and are not mistaken for a plain password.
TEST(PasswordHashTest, DamagedValuesAreRefusedWithoutCrashing)
{
    const char *const rows[] = {
        "pbkdf2-sha256$",
        "pbkdf2-sha256$1",
        "pbkdf2-sha256$1$c2FsdA==",
        "pbkdf2-sha256$1$c2FsdA==$",
        // cut off in the middle of the hash
        "pbkdf2-sha256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8IN",
        // padding lost
        "pbkdf2-sha256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw",
        "pbkdf2-sha256$1$c2FsdA$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=",
        // a field too many
        "pbkdf2-sha256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=$",
        // rounds that are no count, or too many to wait for
        "pbkdf2-sha256$0$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=",
        "pbkdf2-sha256$01$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=",
        "pbkdf2-sha256$-1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=",
        "pbkdf2-sha256$ 1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=",
        "pbkdf2-sha256$1e6$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=",
        "pbkdf2-sha256$10000001$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=",
        "pbkdf2-sha256$99999999999999999999$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=",
        // salt empty or not base64
        "pbkdf2-sha256$1$$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=",
        "pbkdf2-sha256$1$c2F*dA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=",
        "pbkdf2-sha256$1$şifre$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrLw=",
        // a hash of 31 bytes
        "pbkdf2-sha256$1$c2FsdA==$VawEblbjCJ/sFpHCJUS2BflBhSFt3gRl5oudV8INrA==",
    };
    for (const char *row : rows) {
        SCOPED_TRACE(row);
        const QString stored = s(row);
        EXPECT_FALSE(PasswordHash::parse(stored).has_value());
        EXPECT_FALSE(PasswordHash::verify(s("passwd"), stored));
        int rehashed = 0;
        const PasswordVerifier verifier(stored, [&](const QString &) { ++rehashed; });
        EXPECT_FALSE(verifier.isEmpty());
        for (const QString &typed : {s("passwd"), stored, QString()})
            EXPECT_FALSE(verifier.matches(typed)) << typed.toStdString();
        EXPECT_EQ(rehashed, 0);
    }
}

struct VerifierRow {
    const char *name;
    const char *stored;
    QStringList typed;            // tried in this order
    QList<bool> matches;
    QStringList rehashedWith;     // what the store was asked to hash, in order
};

// A plain password (an older copy of the program kept it so) is still
// accepted, and the first right entry has it replaced by a hash; so is a hash
// weaker than a new one. A hash as the program writes it stays.
TEST(PasswordVerifierTest, PlainAndWeakValuesAreReplacedOnTheFirstRightEntry)
{
    const VerifierRow rows[] = {
        {"plain", "gizli", {s("Gizli"), s("gizli"), s("gizli")}, {false, true, true}, {s("gizli")}},
        {"plain with turkish letters", "Şifreİ", {s("ŞifreI"), s("Şifreİ")}, {false, true}, {s("Şifreİ")}},
        {"plain looking almost like a hash", "pbkdf2", {s("pbkdf2")}, {true}, {s("pbkdf2")}},
        {"hash with few rounds", Rfc1, {s("passwd"), s("passwd")}, {true, true}, {s("passwd")}},
        {"wrong entries ask nothing", "gizli", {s("gizl"), s("gizli ")}, {false, false}, {}},
        {"nothing stored", "", {s("x"), QString()}, {false, true}, {}},
    };
    for (const VerifierRow &row : rows) {
        SCOPED_TRACE(row.name);
        QStringList rehashed;
        const PasswordVerifier verifier(s(row.stored), [&](const QString &p) { rehashed << p; });
        EXPECT_EQ(verifier.isEmpty(), *row.stored == '\0');
        for (qsizetype i = 0; i < row.typed.size(); ++i)
            EXPECT_EQ(verifier.matches(row.typed[i]), row.matches[i]) << row.typed[i].toStdString();
        EXPECT_EQ(rehashed, row.rehashedWith);
    }
}

} // namespace
