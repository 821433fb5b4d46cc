#pragma once
// One attribute of an object text and where it lands.
//
// An attribute name is a member of the object ("Left"), a member of one of
// its value objects ("Frame.Typ", "Font.Style"), a list's text ("Memo.Text"
// on a list member), a value object's extra data ("Frame.PropData") or one of
// the short names the dialect writes for the most common members: "l", "t",
// "w" and "h" for Left, Top, Width and Height, and "x" for a memo's text.
// Locating walks the dotted path through the value objects the object holds
// now; a name that leads nowhere, or to a member that cannot be set from a
// text, sets nothing (kind None) and is passed over without an error.
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QVarLengthArray>

class QObject;
struct TfrxPropInfo;

// One attribute as reading applies it: the name lower-cased, the value as
// written (still escaped).
struct TfrxPropertyPair
{
    QString lowerName, value;
};
using TfrxPropertyPairs = QList<TfrxPropertyPair>;

// Where one attribute of an object lands: the object that holds the member
// (the object itself, or a value object reached through `path`) and how the
// value is set there. Kind None: the attribute sets nothing on that class.
enum class TfrxPairKind { None, Member, ListText, MemoText, PropData };
struct TfrxPairTarget
{
    TfrxPairKind kind = TfrxPairKind::None;
    QObject *holder = nullptr;
    const TfrxPropInfo *info = nullptr; // Member and ListText
    // Value-object members walked from the object to the holder, and the
    // class each of them had where the target was worked out.
    QVarLengthArray<const TfrxPropInfo *, 2> path;
    QVarLengthArray<const QMetaObject *, 2> classes;

    // Where the attribute of that (lower-case) name lands on `obj`.
    static TfrxPairTarget Locate(QObject *obj, const QString &lowerName);
};
