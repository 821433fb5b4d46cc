/*
 * Wraps a QXmlStreamReader with a depth counter and turns refused or broken XML into a read
 * failure naming the file and the part. Readers walk elements with next() and leave a subtree with
 * skip(); both rely on the depth that next() keeps.
 */
#include "sheets/sheetxml.h"

#include "sheets/sheetreader.h"

namespace sheets {

SheetXml::SheetXml(const QByteArray &bytes, const QString &fileName, const QString &part)
    : m_xml(bytes), m_fileName(fileName), m_part(part)
{
    // With namespace processing on, name() is the local name, so "x:row" and "row" compare the
    // same.
    m_xml.setNamespaceProcessing(true);
}

void SheetXml::fail(const QString &reason) const
{
    failReading(m_fileName, QStringLiteral("'%1' bölümü %2").arg(m_part, reason));
}

bool SheetXml::next(bool withText)
{
    while (!m_xml.atEnd()) {
        switch (m_xml.readNext()) {
        // Both kinds reach fail(), which never returns, so nothing falls through into the
        // StartElement case.
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            fail(QStringLiteral("belge türü bildirimi (DTD) içeriyor; güvenlik için okunmadı"));
        case QXmlStreamReader::StartElement:
            ++m_depth;
            return true;
        case QXmlStreamReader::EndElement:
            --m_depth;
            return true;
        case QXmlStreamReader::Characters:
            // Text is passed over unless asked for, so callers walking elements see only starts
            // and ends.
            if (withText)
                return true;
            break;
        case QXmlStreamReader::Invalid:
            fail(QStringLiteral("bozuk (XML hatası, %1. satır: %2)")
                     .arg(m_xml.lineNumber())
                     .arg(m_xml.errorString()));
        default:
            break;
        }
    }
    // An error the reader still holds after the loop is reported the same way, so a false return
    // means a well-formed end.
    if (m_xml.hasError())
        fail(QStringLiteral("bozuk (XML hatası, %1. satır: %2)").arg(m_xml.lineNumber()).arg(m_xml.errorString()));
    return false;
}

QString SheetXml::attribute(QStringView localName) const
{
    for (const QXmlStreamAttribute &a : m_xml.attributes())
        if (a.name() == localName)
            return a.value().toString();
    return QString();
}

void SheetXml::skip()
{
    // Called on a start element, where next() has already raised the depth. At depth 3, `until` is
    // 2, and the matching end element drops the depth to 2, which stops the loop.
    const int until = m_depth - 1;
    while (m_depth > until && next())
        ;
}

} // namespace sheets
