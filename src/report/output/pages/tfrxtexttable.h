#pragma once
// TfrxTextTable: the texts that recur among a store's recorded objects, each
// kept once.
//
// A long list repeats the same few texts on every row: its column labels, a
// relation ("Kendisi", "Eşi"), a date shared by many rows. A text field of a
// record (see tfrxrecordfields.h) holds either the text itself or the number
// of a text in this table. A text earns its place by recurring: the table
// counts the texts it is offered in a small filter of hashes (a fixed 64 KiB,
// a slot per hash, so a text met once costs nothing lasting) and takes a text
// in at its fourth sighting; from then on every record of it costs a number.
// Texts shorter than three characters are never taken: they cost no more
// inline.
//
// Taken texts stay until Clear: records refer to them by number, wherever
// the records have gone since (cut, pasted, truncated), and the table does not
// know which still do. A store clears it with everything else.
#include <QList>
#include <QString>

#include <vector>

class TfrxTextTable
{
public:
    static constexpr int TakenAt = 4;
    static constexpr int MinLength = 3;

    // The text's number when it is in the table (or comes in now), else -1.
    int Share(const QString &text);
    // The text of a number; an empty text for a number the table never gave.
    QString Text(quint64 id) const { return id < quint64(m_texts.size()) ? m_texts[qsizetype(id)] : QString(); }
    int Count() const { return int(m_texts.size()); }
    void Clear();

private:
    // One hash per text offered serves both the filter and the lookup of the
    // texts taken, an open table of their numbers.
    static quint32 hashOf(const QString &text);
    int find(const QString &text, quint32 hash) const;
    void insert(int id);

    QList<QString> m_texts;
    std::vector<quint32> m_hashes; // of m_texts
    std::vector<qint32> m_table;   // numbers of taken texts, -1 for a free slot
    std::vector<quint32> m_seen;   // high 24 bits: hash; low 8: sightings
};
