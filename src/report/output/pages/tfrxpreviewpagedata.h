#pragma once
// TfrxPreviewPageData: the objects of one output page, as packed records.
//
// What a record holds. An output page of a long list holds a few hundred
// objects and a report may have thousands of pages, so the store keeps no
// object and no XML element per recorded object, but one record in a byte
// array per page, in document order (each object before its children):
//
//     depth   varint   0 for an object placed on the page, +1 per level below
//     head    varint   name id * 2 + form
//     length  varint   byte length of the body
//     body             Fields form: the object's difference fields, typed
//                      Text form: its attribute text, UTF-8
//
// The name id is an index into the store's name table (TfrxSourcePages): the
// alias of the object's source object, or a class name. Nearly every record is
// of the Fields form: an object recorded against its source object keeps the
// members in which it differs from that source as values (a float as a float,
// a text unescaped, or the number of a text that recurs in the store's
// TfrxTextTable; see tfrxrecordfields.h for the body and tfrxdifferencerecord.h
// for which members). The Text form is for what has no such values: objects
// without a source object (their class name and all their attributes), objects
// of a class always stored in full, and attribute text read from a file or the
// file cache that the fields cannot stand for byte for byte (TfrxRecordText).
//
// How an object is rebuilt. A Fields record's object starts as its source
// object's template (the source's class and stored members, compiled once per
// source object), and then gets the record's fields through the members'
// setters, in the record's order (TfrxRecordApplier): the same members set to
// the same values, in the same order, as reading the template text followed by
// the record's attribute text would. (The fields come once the template's
// object is complete, its references resolved; no field is a reference, and
// no setter of a field's member depends on the object being read.) A Text
// record is read from its text: the template's members, then the text's
// attributes; without a source, the class and the attributes alone. Either
// way the object then gets its source object's name.
//
// When XML is made. Never while a run records or a page is rebuilt. A page's
// records become element children (TfrxRecordText writes the fields as
// attributes) only where a document is wanted: writing a prepared report,
// PageElement, and unloading a page into the file cache; element children
// become records again when a prepared report or an unloaded page is read.
//
// The positions of the depth-0 records are kept, so that counting, cutting
// and truncating the page's objects is direct. A record costs its body plus
// three or four bytes, with no allocation of its own.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

class TfrxTextTable;

enum class TfrxRecordForm : quint8 { Fields, Text };

// One record, its body still in the page's bytes.
struct TfrxPageRecord
{
    int Depth = 0;
    int NameId = 0;
    TfrxRecordForm Form = TfrxRecordForm::Fields;
    QByteArrayView Body;

    // The record's attributes as a prepared report holds them.
    QString AttrText(const TfrxTextTable *texts) const;
};

class TfrxPreviewPageData
{
public:
    // Objects placed directly on the page.
    int Count() const { return int(m_top.size()); }
    bool IsEmpty() const { return m_data.isEmpty(); }
    qsizetype ByteSize() const { return m_data.size(); }
    const QByteArray &Bytes() const { return m_data; }

    void Append(int depth, int nameId, TfrxRecordForm form, QByteArrayView body);
    void AppendText(int depth, int nameId, const QString &attrs);
    // Appends packed records (as TakeTail returns them); depths stay as they are.
    void AppendPacked(const QByteArray &records);
    // Removes the objects from position `from` on, with their children, and
    // returns their records.
    QByteArray TakeTail(int from);
    void Truncate(int count) { TakeTail(count); }
    void Clear();
    // Gives back growth slack once the page is complete.
    void Squeeze();

    // Walks records in order. The records point into the walked bytes.
    class Cursor
    {
    public:
        explicit Cursor(QByteArrayView data) : m_data(data) {}
        bool Next(TfrxPageRecord &record);
        qsizetype Position() const { return m_pos; }

    private:
        QByteArrayView m_data;
        qsizetype m_pos = 0;
    };
    Cursor Records() const { return Cursor(m_data); }

    static void EncodeRecord(QByteArray &out, int depth, int nameId, TfrxRecordForm form, QByteArrayView body);

private:
    QByteArray m_data;
    QList<quint32> m_top;
};
