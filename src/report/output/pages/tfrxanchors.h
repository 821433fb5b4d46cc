#pragma once
// TfrxAnchors: the anchors of a prepared report.
//
// An anchor is a text a run marks at a place on an output page, so that a
// script can ask on which page the text came (AnchorPageOf). Anchors live in
// the store's document as "item" elements under the root's "anchors", each
// with its text, 0-based page and top in whole pixels, in the order they were
// stored; a lookup finds the last one of a text, ignoring case. Anchors are
// kept when the first pass of a double-pass run is discarded: the second pass
// may look them up before it reaches them again.
#include <QString>

class TfrxXMLDocument;
class TfrxXMLItem;

class TfrxAnchors
{
public:
    explicit TfrxAnchors(TfrxXMLDocument &document) : m_document(document) {}

    void Store(const QString &text, int page, double top);
    // The anchor element of that text (the last one stored), or none.
    TfrxXMLItem *Find(const QString &text) const;
    // The anchor's 1-based page, or 1 when there is none.
    int PageOf(const QString &text) const;

    static bool IsAnchorsItem(const TfrxXMLItem *item);

private:
    TfrxXMLDocument &m_document;
};
