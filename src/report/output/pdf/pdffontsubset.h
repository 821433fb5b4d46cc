#pragma once
// A typeface's font program cut down to the glyphs a document uses, through
// HarfBuzz's subsetter. The face is rebuilt from the tables the font engine
// hands out (QRawFont does not say which file it came from), subset with its
// glyph indexes kept - the pages were written with them - and without
// hinting instructions. The rebuilt face of each typeface is kept for the
// life of the process.
#include <QByteArray>
#include <QRawFont>
#include <QString>

#include <vector>

struct FontProgram
{
    QByteArray data;           // an OpenType file; empty when subsetting failed
    QByteArray postscriptName; // from the font's name table, else made from the family
    bool trueType = true;      // glyf outlines; false: CFF outlines
};

// What tells typefaces apart: family, style name, weight and slant.
QString typefaceKey(const QRawFont &font);

FontProgram subsetFontProgram(const QRawFont &font, const std::vector<quint32> &glyphs);

// Whether the font engine hands out the typeface's outlines as OpenType
// tables (TrueType or CFF outlines); a Type 1 or bitmap font it does not.
bool canEmbed(const QRawFont &font);
