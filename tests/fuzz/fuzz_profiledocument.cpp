// Fuzzes the reader of profile (INI) files, ProfileDocument, on which every
// read and write of the settings rests. The input is the file. Beyond "no
// crash, no hang, no leak" it checks:
//  - the document gives back the file's bytes unchanged;
//  - a key read straight from the bytes (find, as a settings read does) is
//    the document's value of it;
//  - writing every value that was read back under its own section and key,
//    and reading the result again, gives the same values for every name in
//    the file;
//  - a key written anew (into a section of the file, and into a new section)
//    reads back exactly as written, and every other value stays as it was.
// The names tried are the sections and keys found in the input, looked up in
// several spellings, plus names that are not there.
#include "fuzzrequire.h"
#include "platform/codec1254.h"
#include "platform/profiledocument.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace {

struct Names
{
    QStringList sections;
    QStringList keys;
};

// Section names: the text between '[' and ']' of a line; keys: the text
// before the first '=' of a line. Rough on purpose: a name that is not one
// reads as missing on both sides. At most a few of each, so a long input
// stays quick.
Names namesIn(const QByteArray &bytes)
{
    Names names;
    names.sections << QString();  // keys before the first section
    names.keys << QStringLiteral("NoSuchKey");
    for (const QByteArray &raw : bytes.split('\n')) {
        const QString line = Codec1254::toUnicode(raw);
        const qsizetype open = line.indexOf(u'[');
        if (open >= 0 && names.sections.size() < 8) {
            const qsizetype close = line.indexOf(u']', open);
            names.sections << line.mid(open + 1, close < 0 ? -1 : close - open - 1);
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && names.keys.size() < 8)
            names.keys << line.left(eq);
    }
    return names;
}

using Values = QList<std::optional<QString>>;

Values valuesOf(const ProfileDocument &doc, const Names &names)
{
    Values values;
    for (const QString &s : names.sections)
        for (const QString &k : names.keys)
            values << doc.value(s, k);
    return values;
}

// A value for a new key taken from the input, as the writer takes it: one
// line of text that code page 1254 can hold.
QString valueFrom(const QByteArray &bytes)
{
    QString v = Codec1254::toUnicode(bytes.left(64));
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ProfileDocument doc(bytes);
    require(doc.toBytes() == bytes);

    const Names names = namesIn(bytes);
    const Values read = valuesOf(doc, names);
    qsizetype at = 0;
    for (const QString &s : names.sections)
        for (const QString &k : names.keys)
            require(ProfileDocument::find(bytes, s, k) == read[at++]);

    // Write back what was read.
    ProfileDocument rewritten(bytes);
    qsizetype i = 0;
    for (const QString &s : names.sections) {
        for (const QString &k : names.keys) {
            if (const std::optional<QString> &v = read[i++])
                rewritten.setValue(s, k, *v);
        }
    }
    require(valuesOf(ProfileDocument(rewritten.toBytes()), names) == read);

    // A new key, in the file's first section and in a section of its own.
    const QString value = valueFrom(bytes);
    for (const QString &section : {names.sections.value(1, QStringLiteral("Fuzz")), QStringLiteral("FuzzNew")}) {
        ProfileDocument changed(bytes);
        const QString key = QStringLiteral("FuzzKey");
        changed.setValue(section, key, value);
        const ProfileDocument again(changed.toBytes());
        require(again.value(section, key) == value);

        // Every other value stays.
        Values expected = read;
        qsizetype j = 0;
        for (const QString &s : names.sections) {
            for (const QString &k : names.keys) {
                if (ProfileDocument::namesEqual(s, section) && ProfileDocument::namesEqual(k, key))
                    expected[j] = value;
                ++j;
            }
        }
        require(valuesOf(again, names) == expected);
    }
    return 0;
}
