#pragma once
// How a member that refers to another component names it in a text, and how
// such a name is found again.
//
// Components of a report, those that sit beside the report on its window (the
// datasets a form puts next to its report) and those of the component being
// written or of an unnamed owner are named by their plain name. Any other
// component is named by its owner's name and its own ("Form2.frxDBDataset1"). A name is looked up in the report first (or in the
// owner component where there is no report), then, for a plain name, among the
// components on the report's window and the datasets that belong to no
// window; a dotted name only among the datasets whose owner carries the name
// in front of theirs.
#include <QString>

class TfrxComponent;

class TfrxReferenceNames
{
public:
    TfrxReferenceNames() = delete;

    // `context`: the component whose text is written or read (its report
    // decides the plain names); may be null.
    static QString NameOf(const TfrxComponent *ref, const TfrxComponent *context);
    // None when nothing of that name is found.
    static TfrxComponent *Find(const QString &name, const TfrxComponent *context);
};
