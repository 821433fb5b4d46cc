#pragma once
// An object text compiled once, for texts that are read again and again (the
// template text of a prepared page's objects): its class, and each attribute
// resolved to the member it sets with its value already parsed. Reading an
// object from it sets the same members to the same values in the same order
// as reading the text would; an attribute whose value does not parse, or an
// object whose value objects turn out to be of other classes, goes through
// the text's own reading, so its error line is the same too.
#include "report/model/tfrxpairtarget.h"

#include <QList>
#include <QString>
#include <QVariant>

class TfrxCompiledObjectText
{
public:
    // Empty for an empty text.
    const QString &ClassName() const { return m_className; }
    // None for a class outside the registry.
    const QMetaObject *Class() const { return m_class; }

private:
    friend class TfrxPropertyReader;
    struct Pair
    {
        TfrxPropertyPair raw;
        bool compiled = false;
        TfrxPairTarget target; // its holder is left unset
        QVariant value;
    };
    QString m_className;
    const QMetaObject *m_class = nullptr;
    QList<Pair> m_pairs;
};
