/*
 * Builds embeddable font programs with HarfBuzz. A whole face is assembled once per typeface from
 * the font engine's tables and cached under typefaceKey behind a mutex. canEmbed checks that face
 * for a head table and glyf or CFF outlines. subsetFontProgram cuts the same face down to the
 * glyphs asked for, plus glyph 0.
 */
#include "report/output/pdf/pdffontsubset.h"

#include <QHash>
#include <QMutex>

#include <hb-subset.h>
#include <hb.h>

namespace {

// The tables a PDF viewer or printer may read from an embedded font.
constexpr const char *kTables[] = {"head", "hhea", "hmtx", "maxp", "loca", "glyf", "cvt ", "fpgm", "prep",
                                   "name", "OS/2", "post", "cmap", "CFF ", "vhea", "vmtx"};

// Keeps only bytes a PDF name can hold: spaces, control and non-ASCII bytes and PDF delimiters are
// dropped. It falls back to family-style when the name table has none, and to "Font" when nothing
// is left.
QByteArray postscriptName(hb_face_t *face, const QRawFont &font)
{
    char buf[128];
    // size is in and out: the buffer's capacity on entry, the length written on return.
    unsigned size = sizeof buf;
    QByteArray name;
    if (hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, buf) > 0)
        name = QByteArray(buf, int(size));
    if (name.isEmpty())
        name = (font.familyName() + QLatin1Char('-') + font.styleName()).toLatin1();
    QByteArray clean;
    for (char c : name)
        if (c > 0x20 && c < 0x7F && !QByteArrayView("()<>[]{}/%#").contains(c))
            clean.append(c);
    return clean.isEmpty() ? QByteArray("Font") : clean;
}

// A face rebuilt from the font engine's tables: copying the tables of a
// typeface costs more than subsetting it, and the program prints the same two
// or three typefaces all day, so each is rebuilt once per process.
hb_face_t *wholeFace(const QRawFont &font)
{
    hb_face_t *builder = hb_face_builder_create();
    for (const char *tag : kTables) {
        const QByteArray table = font.fontTable(tag);
        if (table.isEmpty())
            continue;
        // Duplicate mode copies the bytes, since table is destroyed at the end of each pass of the
        // loop.
        hb_blob_t *blob = hb_blob_create(table.constData(), unsigned(table.size()), HB_MEMORY_MODE_DUPLICATE,
                                         nullptr, nullptr);
        hb_face_builder_add_table(builder, hb_tag_from_string(tag, 4), blob);
        hb_blob_destroy(blob);
    }
    // Serialises the builder's tables into one font file, from which an ordinary face is made; the
    // builder is then no longer needed.
    hb_blob_t *whole = hb_face_reference_blob(builder);
    hb_face_destroy(builder);
    hb_face_t *face = hb_face_create(whole, 0);
    hb_blob_destroy(whole);
    // Made immutable before it goes into the cache that every caller shares.
    hb_face_make_immutable(face);
    return face;
}

struct FaceCache
{
    QMutex mutex;
    QHash<QString, hb_face_t *> faces; // kept for the life of the process

    ~FaceCache()
    {
        for (hb_face_t *face : std::as_const(faces))
            hb_face_destroy(face);
    }
};

FaceCache &faceCache()
{
    static FaceCache cache;
    return cache;
}

} // namespace

QString typefaceKey(const QRawFont &font)
{
    // Fields are separated by newlines, so that two different combinations cannot run together
    // into the same key.
    return font.familyName() + QLatin1Char('\n') + font.styleName() + QLatin1Char('\n')
        + QString::number(font.weight()) + QLatin1Char('\n') + QString::number(int(font.style()));
}

namespace {

hb_face_t *cachedFace(const QRawFont &font)
{
    const QString key = typefaceKey(font);
    FaceCache &cache = faceCache();
    // The lock is held while a face is built, so two threads asking for the same new typeface
    // build it only once.
    QMutexLocker lock(&cache.mutex);
    hb_face_t *face = cache.faces.value(key);
    // Tables the engine lacks are simply skipped, so a face is cached even for a typeface that
    // cannot be embedded; canEmbed then finds it without outlines.
    if (!face) {
        face = wholeFace(font);
        cache.faces.insert(key, face);
    }
    return face;
}

bool hasTable(hb_face_t *face, hb_tag_t tag)
{
    hb_blob_t *blob = hb_face_reference_table(face, tag);
    const bool has = hb_blob_get_length(blob) > 0;
    hb_blob_destroy(blob);
    return has;
}

} // namespace

bool canEmbed(const QRawFont &font)
{
    hb_face_t *face = cachedFace(font);
    return hasTable(face, HB_TAG('h', 'e', 'a', 'd'))
        && (hasTable(face, HB_TAG('g', 'l', 'y', 'f')) || hasTable(face, HB_TAG('C', 'F', 'F', ' ')));
}

FontProgram subsetFontProgram(const QRawFont &font, const std::vector<quint32> &glyphs)
{
    FontProgram program;
    hb_face_t *face = cachedFace(font);
    program.postscriptName = postscriptName(face, font);
    program.trueType = hasTable(face, HB_TAG('g', 'l', 'y', 'f'));

    if (hb_subset_input_t *input = hb_subset_input_create_or_fail()) {
        hb_set_t *set = hb_subset_input_glyph_set(input);
        // Glyph 0, the .notdef glyph, is kept in every subset.
        hb_set_add(set, 0);
        for (quint32 g : glyphs)
            hb_set_add(set, g);
        // Keeping glyph ids makes the subset's indexes match the two-byte codes the pages were
        // already written with.
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
        // On failure program.data stays empty, while the name and the outline kind are still
        // filled in.
        if (hb_face_t *subset = hb_subset_or_fail(face, input)) {
            hb_blob_t *blob = hb_face_reference_blob(subset);
            unsigned length = 0;
            const char *data = hb_blob_get_data(blob, &length);
            program.data = QByteArray(data, int(length));
            hb_blob_destroy(blob);
            hb_face_destroy(subset);
        }
        hb_subset_input_destroy(input);
    }
    return program;
}
