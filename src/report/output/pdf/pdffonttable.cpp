#include "report/output/pdf/pdffonttable.h"

#include "report/output/canvas/measuredfont.h"
#include "report/output/pdf/pdffontsubset.h"
#include "report/output/pdf/pdfobjectwriter.h"
#include "report/output/pdf/pdfsyntax.h"

#include <QCryptographicHash>
#include <QFont>

#include <cmath>

namespace {

// Reads a big-endian 16-bit field, giving 0 past the end, so a missing table reads as zeros;
// signed values are two's complement, e.g. 0xFF38 gives -200.
int bigEndian16(const QByteArray &table, int offset, bool isSigned)
{
    if (offset + 2 > table.size())
        return 0;
    const int v = (static_cast<unsigned char>(table[offset]) << 8) | static_cast<unsigned char>(table[offset + 1]);
    return isSigned && v >= 0x8000 ? v - 0x10000 : v;
}

// The six capital letters that mark a subset's name, made from the glyphs it
// holds, so that two different subsets of one face get different names.
QByteArray subsetTag(const std::vector<quint32> &glyphs, int index)
{
    // The font's index is hashed with the glyph list's bytes, so two fonts with equal glyph lists
    // still get different tags.
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(QByteArrayView(reinterpret_cast<const char *>(glyphs.data()), qsizetype(glyphs.size() * sizeof(quint32))));
    hash.addData(QByteArray::number(index));
    const QByteArray digest = hash.result();
    QByteArray tag;
    // Each of the first six digest bytes picks a letter modulo 26: a byte of 65 gives 65 % 26 =
    // 13, so 'N'.
    for (int i = 0; i < 6; ++i)
        tag.append(char('A' + static_cast<unsigned char>(digest[i]) % 26));
    return tag;
}

void appendUnicodeHex(QByteArray &out, char32_t c)
{
    // Above 0xFFFF the character goes as a UTF-16 surrogate pair: U+1F600 becomes 0xF600, high
    // D800 + 0x3D = D83D, low DC00 + 0x200 = DE00.
    if (c > 0xFFFF) {
        c -= 0x10000;
        pdf::appendHex4(out, 0xD800 + (c >> 10));
        pdf::appendHex4(out, 0xDC00 + (c & 0x3FF));
    } else {
        pdf::appendHex4(out, c);
    }
}

QByteArray toUnicodeMap(const std::vector<std::pair<quint32, char32_t>> &pairs)
{
    QByteArray map = "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
                     "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
    // bfchar blocks of at most 100 entries each, the limit of a CMap block: 250 pairs give blocks
    // of 100, 100 and 50.
    for (size_t start = 0; start < pairs.size(); start += 100) {
        const size_t end = qMin(pairs.size(), start + 100);
        pdf::appendInt(map, qint64(end - start));
        map.append(" beginbfchar\n");
        for (size_t i = start; i < end; ++i) {
            map.append('<');
            pdf::appendHex4(map, pairs[i].first);
            map.append("><");
            appendUnicodeHex(map, pairs[i].second);
            map.append(">\n");
        }
        map.append("endbfchar\n");
    }
    map.append("endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n");
    return map;
}

} // namespace

PdfFont::PdfFont(const QRawFont &measured, int index, int objectId, const QRawFont &shown)
    : m_design(shown.isValid() ? shown : measured)
    , m_measured(measured)
    , m_index(index)
    , m_objectId(objectId)
    , m_substitute(shown.isValid())
{
    // The pixel size is set to the units per em, so advances come out in font units; qMax guards
    // against a face that reports 0.
    m_unitsPerEm = qMax(1, int(measured.unitsPerEm()));
    m_measured.setPixelSize(m_unitsPerEm);
    m_design.setPixelSize(qMax(1, int(m_design.unitsPerEm())));
}

int PdfFont::useFirst(quint32 glyph, char32_t unicode, quint32 measuredGlyph)
{
    // Glyphs past 0xFFFF cannot be written as two-byte codes, so they are counted as glyph 0.
    if (glyph > 0xFFFF)
        glyph = 0;
    if (glyph >= m_chars.size()) {
        // Both vectors are indexed by glyph and grow to the highest glyph used; new slots start
        // Unused.
        m_chars.resize(glyph + 1, Unused);
        m_widths.resize(glyph + 1, 0);
    }
    if (m_chars[glyph] == Unused) {
        const QList<QPointF> adv =
            m_measured.advancesForGlyphIndexes(QList<quint32>{measuredGlyph}, QRawFont::UseDesignMetrics);
        // Thousandths of the em from the measured glyph's advance: 1229 units in a 2048 em gives
        // 1229 * 1000 / 2048 = 600.1, rounded to 600; negative advances become 0.
        m_widths[glyph] = adv.isEmpty() ? 0 : qMax(0, int(std::lround(adv.first().x() * 1000.0 / m_unitsPerEm)));
        // Only the first character a glyph is used for is kept, so a glyph shared by two
        // characters copies as the first.
        m_chars[glyph] = unicode;
    }
    return m_widths[glyph];
}

quint32 PdfFont::substituteGlyph(char32_t unicode)
{
    auto it = m_substituteGlyphs.constFind(unicode);
    if (it != m_substituteGlyphs.constEnd())
        return *it;
    const QString text = QString::fromUcs4(&unicode, 1);
    const QList<quint32> glyphs = m_design.glyphIndexesForString(text);
    const quint32 glyph = glyphs.isEmpty() || glyphs.first() > 0xFFFF ? 0 : glyphs.first();
    m_substituteGlyphs.insert(unicode, glyph);
    return glyph;
}

void PdfFont::write(PdfObjectWriter &writer) const
{
    std::vector<quint32> glyphs;
    std::vector<std::pair<quint32, char32_t>> chars;
    // Walks glyphs in ascending order, so glyphs comes out sorted, which the runs of the widths
    // array below rely on.
    for (quint32 g = 0; g < m_chars.size(); ++g) {
        if (m_chars[g] == Unused)
            continue;
        glyphs.push_back(g);
        // Glyph 0 and glyphs standing for character 0 get no ToUnicode entry but are still kept in
        // the subset.
        if (m_chars[g] != 0 && g != 0)
            chars.emplace_back(g, m_chars[g]);
    }
    const FontProgram program = subsetFontProgram(m_design, glyphs);
    // Set only once the subset exists, so a CFF font whose subsetting failed does not raise the
    // file's version.
    m_openType = !program.trueType && !program.data.isEmpty();
    const QByteArray baseName = subsetTag(glyphs, m_index) + '+' + program.postscriptName;

    const int cidFont = writer.reserve(), descriptor = writer.reserve(), file = writer.reserve(),
              toUnicode = writer.reserve();
    QByteArray type0 = "<</Type/Font/Subtype/Type0/BaseFont";
    pdf::appendName(type0, baseName);
    type0.append("/Encoding/Identity-H/DescendantFonts[" + pdf::ref(cidFont) + "]/ToUnicode " + pdf::ref(toUnicode) + ">>");
    writer.writeObject(m_objectId, type0);

    // Widths of the used glyphs, consecutive indexes in one array.
    QByteArray cid = program.trueType ? "<</Type/Font/Subtype/CIDFontType2/BaseFont" : "<</Type/Font/Subtype/CIDFontType0/BaseFont";
    pdf::appendName(cid, baseName);
    cid.append("/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>/FontDescriptor " + pdf::ref(descriptor)
               + "/DW 1000/W[");
    // Each run of consecutive glyphs becomes "first[w1 w2 ...]": glyphs 3, 4, 5 and 9 give 3[w3 w4
    // w5]9[w9].
    for (size_t i = 0; i < glyphs.size();) {
        size_t j = i;
        pdf::appendInt(cid, glyphs[i]);
        cid.append('[');
        while (j < glyphs.size() && glyphs[j] == glyphs[i] + (j - i)) {
            if (j > i)
                cid.append(' ');
            pdf::appendInt(cid, m_widths[glyphs[j]]);
            ++j;
        }
        cid.append(']');
        i = j;
    }
    cid.append(']');
    // CIDs are used as glyph indexes directly, which the kept glyph ids make valid in the subset.
    if (program.trueType)
        cid.append("/CIDToGIDMap/Identity");
    cid.append(">>");
    writer.writeObject(cidFont, cid);

    // The box and the angle of the outlines written; ascent and descent of
    // the typeface measured, where the layout put the lines.
    const double outlinesToThousandths = 1000.0 / qMax(1.0, m_design.unitsPerEm());
    const double toThousandths = 1000.0 / m_unitsPerEm;
    const QByteArray head = m_design.fontTable("head");
    const QByteArray post = m_design.fontTable("post");
    const QByteArray os2 = m_design.fontTable("OS/2");
    const double ascent = m_measured.ascent() * toThousandths;
    const double descent = -m_measured.descent() * toThousandths;
    const int capHeight = !m_substitute && bigEndian16(os2, 0, false) >= 2 ? bigEndian16(os2, 88, true) : 0;
    // italicAngle is a 16.16 fixed number, its signed integer part at 4 and its fraction at 6: -12
    // and 0x8000 give -11.5.
    const double italicAngle = post.size() >= 8 ? bigEndian16(post, 4, true) + bigEndian16(post, 6, false) / 65536.0 : 0;
    // isFixedPitch is the 32-bit field at offset 12; any non-zero byte in it means fixed pitch.
    const bool fixedPitch = post.size() >= 16 && (post[12] | post[13] | post[14] | post[15]) != 0;
    // Symbolic: the font holds characters outside the standard Latin set.
    int flags = 4;
    // Descriptor flag bits: 1 is fixed pitch and 64 is italic, the latter set by the angle or by a
    // slanted style.
    if (fixedPitch)
        flags |= 1;
    if (italicAngle != 0 || m_design.style() != QFont::StyleNormal)
        flags |= 64;
    QByteArray fd = "<</Type/FontDescriptor/FontName";
    pdf::appendName(fd, baseName);
    fd.append("/Flags ");
    pdf::appendInt(fd, flags);
    fd.append("/FontBBox[");
    // The head table's xMin, yMin, xMax and yMax, in the written outlines' units, scaled to
    // thousandths.
    for (int offset : {36, 38, 40, 42}) {
        pdf::appendReal(fd, bigEndian16(head, offset, true) * outlinesToThousandths);
        fd.append(offset == 42 ? "]" : " ");
    }
    const std::pair<const char *, double> metrics[] = {{"/ItalicAngle ", italicAngle},
                                                       {"/Ascent ", ascent},
                                                       {"/Descent ", descent},
                                                       {"/CapHeight ", capHeight > 0 ? capHeight * toThousandths : ascent}};
    for (const auto &[key, value] : metrics) {
        fd.append(key);
        pdf::appendReal(fd, value);
    }
    fd.append("/StemV 80");
    if (!program.data.isEmpty()) {
        fd.append((program.trueType ? "/FontFile2 " : "/FontFile3 ") + pdf::ref(file));
    }
    fd.append(">>");
    writer.writeObject(descriptor, fd);

    if (!program.data.isEmpty()) {
        QByteArray dict;
        if (program.trueType) {
            // A TrueType font file carries its length before compression as Length1.
            dict = "/Length1 ";
            pdf::appendInt(dict, program.data.size());
        } else {
            // CFF outlines go as a whole OpenType file, a FontFile3 with the OpenType subtype.
            dict = "/Subtype/OpenType";
        }
        writer.writeStream(file, dict, program.data);
    } else {
        // Nothing to embed: the number reserved for it still needs an object.
        writer.writeObject(file, "null");
    }
    writer.writeStream(toUnicode, QByteArray(), toUnicodeMap(chars));
}

PdfFontTable::PdfFontTable(PdfObjectWriter &writer)
    : m_writer(writer)
{
}

PdfFontTable::~PdfFontTable() = default;

PdfFont &PdfFontTable::fontFor(const MeasuredFont &font)
{
    // Repeated lookups of the same measured font skip both hashes.
    if (m_last && font.serial() == m_lastSerial)
        return *m_last;
    PdfFont *pdfFont = m_byMeasured.value(font.serial());
    if (!pdfFont) {
        const QRawFont &raw = font.rawFont();
        const QString face = typefaceKey(raw);
        // Measured fonts of one typeface at different sizes share one PdfFont.
        pdfFont = m_byFace.value(face);
        if (!pdfFont) {
            // A typeface whose outlines cannot be had (a Type 1 font) is
            // shown in Liberation of its weight and slant: the characters
            // stay where the layout put them and can be read and copied.
            QRawFont shown;
            // canEmbed builds and caches the whole face, which the subsetting at the end then
            // finds ready.
            if (!canEmbed(raw)) {
                QFont stand(QStringLiteral("Liberation Sans"));
                // The size does not matter, since PdfFont resets it to the units per em.
                stand.setPixelSize(100);
                stand.setWeight(QFont::Weight(raw.weight()));
                stand.setItalic(raw.style() != QFont::StyleNormal);
                const QRawFont other = QRawFont::fromFont(stand);
                if (other.isValid() && canEmbed(other))
                    shown = other;
            }
            // Indexes start at 1, giving resource names /F1, /F2 and so on; the Type0 object's
            // number is reserved now, though it is written only at the end.
            m_fonts.push_back(std::make_unique<PdfFont>(raw, int(m_fonts.size()) + 1, m_writer.reserve(), shown));
            pdfFont = m_fonts.back().get();
            m_byFace.insert(face, pdfFont);
        }
        // Later lookups of this serial go straight to the font, skipping the typeface key.
        m_byMeasured.insert(font.serial(), pdfFont);
    }
    m_lastSerial = font.serial();
    m_last = pdfFont;
    return *pdfFont;
}

QByteArray PdfFontTable::resourceEntries() const
{
    QByteArray entries;
    for (const auto &font : m_fonts) {
        entries.append("/F");
        pdf::appendInt(entries, font->index());
        entries.append(' ' + pdf::ref(font->objectId()));
    }
    return entries;
}

bool PdfFontTable::writeAll()
{
    bool openType = false;
    for (const auto &font : m_fonts) {
        font->write(m_writer);
        // Every font is written whatever the others gave; writesOpenType is read after write has
        // set it.
        openType = openType || font->writesOpenType();
    }
    return openType;
}
