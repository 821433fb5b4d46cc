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
    PdfFont(const QRawFont &raw, int index, int objectId);

    int index() const { return m_index; }
    int objectId() const { return m_objectId; }

    // The glyph's advance in thousandths of the em, as the font's widths
    // array says it; the glyph is marked used, standing for `unicode` (the
    // first character it was used for).
    int use(quint32 glyph, char32_t unicode)
    {
        if (glyph < m_chars.size() && m_chars[glyph] != Unused)
            return m_widths[glyph];
        return useFirst(glyph, unicode);
    }

    void write(PdfObjectWriter &writer) const;

private:
    static constexpr char32_t Unused = 0xFFFFFFFF;
    int useFirst(quint32 glyph, char32_t unicode);

    QRawFont m_design; // at the size of its units per em
    int m_unitsPerEm;
    int m_index;
    int m_objectId;
    std::vector<int> m_widths;      // by glyph, of the used ones
    std::vector<char32_t> m_chars;  // by glyph; Unused, or the character it stands for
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
    void writeAll();

private:
    PdfObjectWriter &m_writer;
    std::vector<std::unique_ptr<PdfFont>> m_fonts;
    QHash<QString, PdfFont *> m_byFace;
    QHash<quint64, PdfFont *> m_byMeasured;
    quint64 m_lastSerial = 0;
    PdfFont *m_last = nullptr;
};
