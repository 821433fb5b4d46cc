// Where the register lives, as Lodera.ini's [Veritabanı] section says it.
// The files are written here as bytes in code page 1254, as a text editor on
// the office's machines saves them ("Veritaban\xFD", "T\xFCr").
#include "platform/loderaerror.h"
#include "settings/databasesettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// One [Veritabanı] row: the raw file bytes (null for no file), the expected server flag and
// address fields, and for refused rows the quoted key the error message must contain.
struct SectionCase {
    const char *name;
    const char *content; // null: no file at all
    bool server;
    const char *host;
    int port;
    const char *database;
    const char *user;
    const char *refusedKey; // the key the error names; null when it is read
};

// "[Veritabanı]" and its keys in code page 1254.
#define SECTION "[Veritaban\xFD]\r\n"
#define KIND "T\xFCr="
#define DATABASE "Veritaban\xFD="
// The literal is split after "\xFD" because a hex escape takes every following hex digit. "c" is
// one, so a single literal would swallow it into the escape.
#define USER "Kullan\xFD" "c\xFD="

// The kind is compared without regard to case ("dosya", "SUNUCU"). A missing file, a missing
// section or an empty kind all mean the file, and then server keys go unchecked even when Port is
// not a number. In server mode a missing port reads as 5432. A missing database, an unknown kind,
// a non-numeric port and 65536 are refused.
const SectionCase Cases[] = {
    {"no settings file", nullptr, false, "", 5432, "", "", nullptr},
    {"no section", "[Se\xE7im]\r\nArama=1\r\n", false, "", 5432, "", "", nullptr},
    {"the file", SECTION KIND "Dosya\r\n", false, "", 5432, "", "", nullptr},
    {"the file, whatever the server keys say", SECTION KIND "dosya\r\nPort=yok\r\n", false, "", 5432, "", "",
     nullptr},
    {"an empty kind is the file", SECTION KIND "\r\nSunucu=db.kurum\r\n", false, "", 5432, "", "", nullptr},
    {"a server, every key", SECTION KIND "Sunucu\r\nSunucu=db.kurum\r\nPort=6543\r\n" DATABASE "lodera\r\n" USER "katip\r\n", true,
     "db.kurum", 6543, "lodera", "katip", nullptr},
    {"a server in capitals, port and user left out", SECTION KIND "SUNUCU\r\n" DATABASE "personel\r\n", true, "",
     5432, "personel", "", nullptr},
    {"a server without a database", SECTION KIND "Sunucu\r\nSunucu=db.kurum\r\n", true, "", 5432, "", "",
     "\"Veritaban\xC4\xB1\""},
    {"an unknown kind", SECTION KIND "Sunucuu\r\n" DATABASE "lodera\r\n", false, "", 5432, "", "",
     "\"T\xC3\xBCr\""},
    {"a port that is not a number", SECTION KIND "Sunucu\r\nPort=54a\r\n" DATABASE "lodera\r\n", true, "", 5432,
     "", "", "\"Port\""},
    {"a port out of range", SECTION KIND "Sunucu\r\nPort=65536\r\n" DATABASE "lodera\r\n", true, "", 5432, "", "",
     "\"Port\""},
};

class DatabaseSettingsTest : public ::testing::TestWithParam<SectionCase>
{
protected:
    QString ini() const { return dir.filePath(QStringLiteral("Lodera.ini")); }
    QTemporaryDir dir;
};

TEST_P(DatabaseSettingsTest, ReadsTheSection)
{
    const SectionCase &c = GetParam();
    if (c.content) {
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The bytes go to disk unchanged, so the code page 1254 letters reach load as the office's
        // editor would leave them.
        f.write(c.content);
    }
    // Refused rows must throw LoderaError with a message naming both the key and the settings file
    // path.
    if (c.refusedKey) {
        try {
            DatabaseSettings::load(ini());
            FAIL() << "read without an error";
        } catch (const LoderaError &e) {
            // refusedKey holds UTF-8 bytes. The other expected strings are ASCII and are read as
            // Latin-1.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.refusedKey))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(ini())) << "names the file: " << e.message().toStdString();
        }
        return;
    }
    const DatabaseSettings s = DatabaseSettings::load(ini());
    EXPECT_EQ(s.server, c.server);
    const db::ServerAddress a = s.address();
    EXPECT_EQ(a.host, QString::fromLatin1(c.host));
    EXPECT_EQ(a.port, c.port);
    EXPECT_EQ(a.database, QString::fromLatin1(c.database));
    EXPECT_EQ(a.user, QString::fromLatin1(c.user));
    // load never fills in a password, whatever the file holds.
    EXPECT_TRUE(a.password.isEmpty());
    // For the row without a file, loading must not create one.
    EXPECT_EQ(QFile::exists(ini()), c.content != nullptr) << "reading writes nothing";
}

// gtest accepts only letters, digits and underscores in parameter names, so every other character
// becomes '_'. The cast to unsigned char keeps isalnum defined for bytes above 127. Row names must
// stay distinct after this mapping.
INSTANTIATE_TEST_SUITE_P(Sections, DatabaseSettingsTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<SectionCase> &info) {
                             std::string name;
                             for (const char *p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// What the companion tool writes for a clerk is what the program reads back,
// Turkish letters included, and switching back to the file leaves no server.
TEST(DatabaseSettingsSave, WhatIsWrittenReadsBackAndTheFileComesBack)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Lodera.ini"));
    DatabaseSettings written;
    written.server = true;
    written.host = QStringLiteral("sunucu.kurum.gov.tr");
    written.port = 6543;
    written.database = QStringLiteral("kayıt");
    written.user = QStringLiteral("çağrı");
    written.save(ini);
    const DatabaseSettings read = DatabaseSettings::load(ini);
    EXPECT_TRUE(read.server);
    EXPECT_EQ(read.host, written.host);
    EXPECT_EQ(read.port, 6543);
    EXPECT_EQ(read.database, QStringLiteral("kayıt"));
    EXPECT_EQ(read.user, QStringLiteral("çağrı"));

    DatabaseSettings file;
    // A default-constructed DatabaseSettings saved over the server settings reads back as the
    // file.
    file.save(ini);
    EXPECT_FALSE(DatabaseSettings::load(ini).server);
}

} // namespace
