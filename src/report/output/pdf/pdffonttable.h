#pragma once
// The fonts of a PDF document: one PDF font per typeface (family and style),
// shared by every size the pages use it at.
//
// Every font is a composite font with the identity encoding: a two-byte code
// in a text string is the glyph index itself, so a page's text is written
// while the page is drawn and nothing has to be renumbered later. The font
// remembers which glyphs the pages used and which character each stands for;
// at the end of the document writeAll() embeds each font as a subset of those
// glyphs (HarfBuzz's subsetter, glyph indexes kept, hinting dropped - viewers
// and printers draw the outlines unhinted anyway), the widths of the used
// glyphs, and a ToUnicode map from glyph to character, so that the text of
// the file can be searched and copied with its Turkish letters.
#include <QByteArray>
#include <QHash>
#include <QRawFont>
#include <QString>

#include <memory>
#include <vector>

class MeasuredFont;
class PdfObjectWriter;

class PdfFont
{
public:
    // `measured` is the typeface the pages were measured with. `shown`, when
    // given, is the one whose outlines stand in for it because its own cannot
    // be embedded: its glyphs are then found by character, and the widths
    // the file gives them are the measured typeface's, so that a reader sees
    // every character as wide as the layout made it.
    PdfFont(const QRawFont &measured, int index, int objectId, const QRawFont &shown = QRawFont());

    int index() const { return m_index; }
    int objectId() const { return m_objectId; }

    // The glyph the file shows for the measured font's `glyph`, which stands
    // for `unicode`.
    quint32 glyphFor(quint32 glyph, char32_t unicode)
    {
        if (glyph > 0xFFFF)
            return 0;
        return m_substitute ? substituteGlyph(unicode) : glyph;
    }

    // Whether the font's outlines are CFF (an OpenType font file in the PDF).
    bool writesOpenType() const { return m_openType; }

    // The advance of the file's `glyph` in thousandths of the em, as the
    // font's widths array says it: that of the measured typeface's
    // `measuredGlyph`. The glyph is marked used, standing for `unicode` (the
    // first character it was used for).
    int use(quint32 glyph, char32_t unicode, quint32 measuredGlyph)
    {
        if (glyph < m_chars.size() && m_chars[glyph] != Unused)
            return m_widths[glyph];
        return useFirst(glyph, unicode, measuredGlyph);
    }

    void write(PdfObjectWriter &writer) const;

private:
    static constexpr char32_t Unused = 0xFFFFFFFF;
    int useFirst(quint32 glyph, char32_t unicode, quint32 measuredGlyph);
    quint32 substituteGlyph(char32_t unicode);

    QRawFont m_design;   // the outlines written, at the size of its units per em
    QRawFont m_measured; // the typeface measured, likewise
    int m_unitsPerEm;    // of the measured typeface
    int m_index;
    int m_objectId;
    std::vector<int> m_widths;      // by glyph, of the used ones
    std::vector<char32_t> m_chars;  // by glyph; Unused, or the character it stands for
    bool m_substitute;
    mutable bool m_openType = false;
    QHash<char32_t, quint32> m_substituteGlyphs;
};

class PdfFontTable
{
public:
    explicit PdfFontTable(PdfObjectWriter &writer);
    ~PdfFontTable();

    // The PDF font of the measured font's typeface, made on first use.
    PdfFont &fontFor(const MeasuredFont &font);

    // "/F1 5 0 R/F2 9 0 R..." for a resource dictionary.
    QByteArray resourceEntries() const;
    // Writes every font; true when one of them is an OpenType font file,
    // which PDF knows from version 1.6 on.
    bool writeAll();

private:
    PdfObjectWriter &m_writer;
    std::vector<std::unique_ptr<PdfFont>> m_fonts;
    QHash<QString, PdfFont *> m_byFace;
    QHash<quint64, PdfFont *> m_byMeasured;
    quint64 m_lastSerial = 0;
    PdfFont *m_last = nullptr;
};
