#pragma once
// A typeface's font program cut down to the glyphs a document uses, through
// HarfBuzz's subsetter. The face is rebuilt from the tables the font engine
// hands out (QRawFont does not say which file it came from), subset with its
// glyph indexes kept - the pages were written with them - and without
// hinting instructions.
#include <QByteArray>
#include <QRawFont>

#include <vector>

struct FontProgram
{
    QByteArray data;           // an OpenType file; empty when subsetting failed
    QByteArray postscriptName; // from the font's name table, else made from the family
    bool trueType = true;      // glyf outlines; false: CFF outlines
};

FontProgram subsetFontProgram(const QRawFont &font, const std::vector<quint32> &glyphs);
