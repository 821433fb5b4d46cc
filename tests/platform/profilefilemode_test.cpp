// Who may read the settings files: win.ini holds the password's hash and
// Lodera.ini the institution's data, so a file the program creates is for its
// owner only, whatever the process's umask would give. A file that exists
// keeps the mode it has.
#include "platform/profilefile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

int modeOf(const QString &file)
{
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

class Umask
{
public:
    explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
    ~Umask() { ::umask(m_old); }

private:
    mode_t m_old;
};

class EnvVar
{
public:
    EnvVar(const char *name, const QByteArray &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvVar()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// The settings file next to the executable is the test program's own; it is
// put back as it was.
class KeptFile
{
public:
    explicit KeptFile(const QString &path) : m_path(path)
    {
        QFile f(path);
        m_existed = f.open(QIODevice::ReadOnly);
        if (m_existed)
            m_bytes = f.readAll();
        QFile::remove(path);
    }
    ~KeptFile()
    {
        QFile::remove(m_path);
        if (m_existed) {
            QFile f(m_path);
            if (f.open(QIODevice::WriteOnly))
                f.write(m_bytes);
        }
    }

private:
    QString m_path;
    bool m_existed = false;
    QByteArray m_bytes;
};

TEST(ProfileFileModeTest, NewSettingsFilesAreForTheirOwnerOnly)
{
    const mode_t masks[] = {022, 0, 077, 027};
    for (mode_t mask : masks) {
        SCOPED_TRACE(testing::Message() << "umask 0" << std::oct << mask);
        QTemporaryDir dir;
        // win.ini in a configuration folder that does not exist yet.
        const EnvVar config("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        const KeptFile programIni(ProfileFile::programIniPath());
        const Umask umask(mask);

        ProfileFile::writeString(ProfileFile::winIniPath(), QStringLiteral("Lodera"), QStringLiteral("Active"),
                                 QStringLiteral("1"));
        ProfileFile::writeString(ProfileFile::programIniPath(), QStringLiteral("Bilgiler"),
                                 QStringLiteral("Kurum Adı"), QStringLiteral("Valilik"));
        EXPECT_EQ(modeOf(ProfileFile::winIniPath()), 0600);
        EXPECT_EQ(modeOf(ProfileFile::programIniPath()), 0600);

        // A second key replaces the file: still the owner's only.
        ProfileFile::writeString(ProfileFile::winIniPath(), QStringLiteral("Lodera"), QStringLiteral("SSifre"),
                                 QStringLiteral("x"));
        EXPECT_EQ(modeOf(ProfileFile::winIniPath()), 0600);
    }
}

TEST(ProfileFileModeTest, AnExistingFileKeepsItsMode)
{
    const struct {
        const char *name;
        QFileDevice::Permissions permissions;
        int mode;
    } rows[] = {
        {"readable by all", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                | QFileDevice::ReadOther,
         0644},
        {"shared with the group", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                      | QFileDevice::WriteGroup,
         0660},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Lodera.ini"));
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[Bilgiler]\r\n");
        }
        ASSERT_TRUE(QFile::setPermissions(file, row.permissions));
        ProfileFile::writeString(file, QStringLiteral("Bilgiler"), QStringLiteral("Kurum Adresi"),
                                 QStringLiteral("Ankara"));
        EXPECT_EQ(modeOf(file), row.mode);
    }
}

} // namespace
