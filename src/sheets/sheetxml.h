#pragma once
// QXmlStreamReader over a part of an .xlsx or .ods file, with the program's
// refusals: a document type declaration (the home of entity bombs and of
// references to outside files; no spreadsheet part has one) and any
// well-formedness error end the reading with a LoderaError naming the file
// and the part.
#include <QString>
#include <QXmlStreamReader>

namespace sheets {

class SheetXml
{
public:
    SheetXml(const QByteArray &bytes, const QString &fileName, const QString &part);

    // The next start or end element (text too when `withText`); false at
    // the end of the document. Throws on a refused or broken document.
    bool next(bool withText = false);

    bool isStart() const { return m_xml.isStartElement(); }
    bool isEnd() const { return m_xml.isEndElement(); }
    bool isText() const { return m_xml.isCharacters(); }
    QStringView name() const { return m_xml.name(); }
    QStringView text() const { return m_xml.text(); }
    // An attribute by its local name, whatever its prefix.
    QString attribute(QStringView localName) const;
    // Skips to the end of the current start element.
    void skip();
    // Depth of the current element (1 for the root).
    int depth() const { return m_depth; }

    [[noreturn]] void fail(const QString &reason) const;

private:
    QXmlStreamReader m_xml;
    QString m_fileName;
    QString m_part;
    int m_depth = 0;
};

} // namespace sheets
