#include "platform/profilefile.h"

#include "platform/codec1254.h"
#include "platform/loderaerror.h"
#include "platform/profiledocument.h"
#include "platform/profilefaults.h"
#include "platform/programplaces.h"
#include "platform/writefailure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a settings file gave.
struct FileBytes
{
    enum class State {
        Missing,     // not there: the first start
        Read,        // `bytes` holds the file
        Unreadable,  // there, but not readable: `reason` says why
        Damaged,     // read, but not a settings file: `reason` says why
    };
    State state = State::Missing;
    QByteArray bytes;
    QString reason;
};

QString readReason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("okuma izni yok");
    case EISDIR:
        return QStringLiteral("bu adda bir klasör var");
    case ENOTDIR:
        return QStringLiteral("yolundaki bir klasörün yerinde bir dosya var");
    case EIO:
        return QStringLiteral("disk okuma hatası");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

class Descriptor
{
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Reads a settings file as bytes, never blocking and never reading more than
// a settings file can hold. Opening without blocking keeps a named pipe in
// the file's place from stopping the program; what is opened is then checked
// to be a plain file.
FileBytes readFile(const QString &file)
{
    using State = FileBytes::State;
    const Descriptor in(::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (in.fd() < 0) {
        if (errno == ENOENT)
            return {};
        return {State::Unreadable, {}, readReason(errno)};
    }
    struct stat st {};
    if (::fstat(in.fd(), &st) != 0)
        return {State::Unreadable, {}, readReason(errno)};
    if (S_ISDIR(st.st_mode))
        return {State::Unreadable, {}, readReason(EISDIR)};
    if (!S_ISREG(st.st_mode))
        return {State::Unreadable, {}, QStringLiteral("bu bir dosya değil, bir aygıt ya da kanal")};

    QByteArray bytes;
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(in.fd(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {State::Unreadable, {}, readReason(errno)};
        if (n == 0)
            break;
        bytes.append(chunk, n);
        if (bytes.size() > ProfileFile::MaxFileSize)
            return {State::Damaged, {}, QStringLiteral("dosya bir ayar dosyası için fazla büyük")};
    }
    // Code page 1254 text has no zero bytes; a file with them is binary (or
    // a file the disk lost, filled with zeros after a power cut).
    if (bytes.contains('\0'))
        return {State::Damaged, {}, QStringLiteral("dosya metin değil")};
    return {State::Read, bytes, {}};
}

// Reads a file for a key, noting what made it unusable.
FileBytes readNoting(const QString &file)
{
    FileBytes in = readFile(file);
    if (in.state == FileBytes::State::Unreadable)
        ProfileFaults::note({ProfileFault::Kind::Unreadable, file, in.reason});
    else if (in.state == FileBytes::State::Damaged)
        ProfileFaults::note({ProfileFault::Kind::Damaged, file, in.reason});
    return in;
}

[[noreturn]] void failWrite(const QString &file, const QString &reason, const QString &detail = QString())
{
    const ProfileFault fault{ProfileFault::Kind::Unwritable, file, reason};
    ProfileFaults::note(fault);
    throw ProfileWriteError(fault, detail);
}

// The reason of a failed step of the replacement: errno names the usual
// causes in the clerk's words; the toolkit's text stands for the rest.
QString stepReason(int error, const QFileDevice &device)
{
    return error != 0 ? writeFailureReason(error, device.errorString()) : device.errorString();
}

std::optional<QString> readValue(const QString &file, const QString &section, const QString &key)
{
    const FileBytes in = readNoting(file);
    if (in.state != FileBytes::State::Read)
        return std::nullopt;
    return ProfileDocument::find(in.bytes, section, key);
}

void checkEncodable(const QString &file, const QString &what)
{
    // Not a fault of the file: the text cannot be written into any settings
    // file, and the clerk can change it.
    const qsizetype bad = Codec1254::firstUnencodable(what);
    if (bad >= 0) {
        const QString letter = what.mid(bad, what[bad].isHighSurrogate() ? 2 : 1);
        throw LoderaError(QStringLiteral("Ayarlar \"%1\" dosyasına yazılamadı: \"%2\" içindeki \"%3\" karakteri "
                                         "Türkçe kod sayfasında (1254) yok.")
                              .arg(QDir::toNativeSeparators(file), what, letter));
    }
}

// A free name beside `file` for keeping a damaged file: "<file>.bozuk", or
// "<file>.bozuk-2" and on when that is taken.
QString keptName(const QString &file)
{
    const QString base = file + QStringLiteral(".bozuk");
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

// Keeps the damaged file's bytes under a name of their own before the new
// file takes its place: a hard link costs no room on the disk; a file
// system without links gets a copy.
bool keepDamaged(const QString &file, const QString &kept, int *error)
{
    if (::link(QFile::encodeName(file).constData(), QFile::encodeName(kept).constData()) == 0)
        return true;
    errno = 0;
    if (QFile::copy(file, kept))
        return true;
    *error = errno;
    return false;
}

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace

QString ProfileFile::readString(const QString &file, const QString &section, const QString &key,
                                const QString &def)
{
    return readValue(file, section, key).value_or(def).left(MaxValueLength);
}

bool ProfileFile::parseInteger(QStringView text, qint64 *value)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        base = 16;
        text = text.sliced(2);
    }
    // 32-bit values as the settings were written; hexadecimal up to FFFFFFFF.
    const qint64 limit = base == 16 ? 0xFFFFFFFFLL : 0x7FFFFFFFLL + (negative ? 1 : 0);
    if (text.isEmpty())
        return false;
    qint64 n = 0;
    for (QChar c : text) {
        const int d = hexDigit(c);
        if (d < 0 || d >= base)
            return false;
        n = n * base + d;
        if (n > limit)
            return false;
    }
    *value = negative ? -n : n;
    return true;
}

bool ProfileFile::readBool(const QString &file, const QString &section, const QString &key, bool def)
{
    const auto text = readValue(file, section, key);
    qint64 n = 0;
    if (!text || !parseInteger(QStringView(*text).left(MaxValueLength), &n))
        return def;
    return n != 0;
}

void ProfileFile::writeString(const QString &file, const QString &section, const QString &key,
                              const QString &value)
{
    QString line = value;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    checkEncodable(file, section);
    checkEncodable(file, key);
    checkEncodable(file, line);

    const FileBytes old = readFile(file);
    using State = FileBytes::State;
    // A file we cannot read must not be replaced by one holding a single key.
    if (old.state == State::Unreadable)
        failWrite(file, old.reason);
    const bool created = old.state == State::Missing;
    if (created && !QDir().mkpath(QFileInfo(file).absolutePath()))
        failWrite(file, QStringLiteral("klasör oluşturulamadı"));
    // A damaged file is not built on: the new file starts empty, and the old
    // one is kept beside it.
    const bool damaged = old.state == State::Damaged;

    ProfileDocument doc(damaged ? QByteArray() : old.bytes);
    doc.setValue(section, key, line);

    // The new file is written under a temporary name and takes the old one's
    // place only when it is whole: a failed write (a full disk, a folder that
    // refuses new files) leaves the old file as it was and nothing beside it.
    // There is no direct write into the file as a fallback, as that could
    // leave half a file.
    QSaveFile out(file);
    out.setDirectWriteFallback(false);
    errno = 0;
    if (!out.open(QIODevice::WriteOnly)) {
        const int error = errno;
        failWrite(file, stepReason(error, out), out.errorString());
    }
    // The settings name the institution and, in win.ini, hold the password's
    // hash: a new file is for its owner only. An existing file keeps the mode
    // it has (the replacement takes it over). A file system without modes (a
    // copy of the program on a FAT stick) may refuse; the settings are
    // written all the same, as they always were there.
    if (created)
        out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = doc.toBytes();
    // The bytes are flushed and synced here, and each step checked: commit()
    // would rename the temporary file over the old one even when flushing its
    // last bytes failed (a full disk), leaving an empty file in its place.
    errno = 0;
    if (out.write(bytes) != bytes.size() || !out.flush() || ::fsync(out.handle()) != 0) {
        const int error = errno;
        failWrite(file, stepReason(error, out), out.errorString());
    }
    QString kept;
    if (damaged) {
        kept = keptName(file);
        int error = 0;
        if (!keepDamaged(file, kept, &error)) {
            const QString why = writeFailureReason(error, QStringLiteral("kopyalanamadı"));
            failWrite(file, QStringLiteral("bozuk dosya '%1' adıyla saklanamadı: %2")
                                .arg(QDir::toNativeSeparators(kept), why));
        }
    }
    errno = 0;
    if (!out.commit()) {
        const int error = errno;
        // The damaged file is still in its place: its copy goes.
        if (!kept.isEmpty())
            QFile::remove(kept);
        failWrite(file, stepReason(error, out), out.errorString());
    }
}

void ProfileFile::writeBool(const QString &file, const QString &section, const QString &key, bool value)
{
    writeString(file, section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString ProfileFile::winIniPath()
{
    return QDir::cleanPath(platform::configHome() + QStringLiteral("/win.ini"));
}

QString ProfileFile::programIniPath()
{
    return platform::programPlaces().settingsFile;
}
