#pragma once
// Writes an object's stored members as the attributes of its element.
//
// The members are walked in their stored order (TfrxPropertyMap) and each
// becomes ` Name="value"`. Ordinals at the class's declared default are left
// out (unless every member is asked for, or the member has no default);
// empty texts are left out too, except where the default is not empty, since
// leaving the member out would bring that default back on reading. Value
// objects add their members with the member name as prefix ("Frame.Typ"),
// against the prototype's value object for their defaults; their extra data
// follows as "<prefix>PropData" in hexadecimal. References are written by
// name (TfrxReferenceNames).
//
// A component carries its writing flag (IsWriting) while its members are
// read for the text, and gets its own flag back afterwards.
#include <QString>

class QObject;
class TfrxComponent;

// Whether members at their declared default are written too.
enum class TfrxWriteDefaults : bool { No, Yes };

class TfrxPropertyWriter
{
public:
    // `context` names the references (see TfrxReferenceNames); may be null.
    TfrxPropertyWriter(const TfrxComponent *context, TfrxWriteDefaults defaults);

    // The attributes, each with a blank in front; "" for none.
    QString Write(QObject *obj, const QString &prefix = {}) const;

private:
    void writeObject(QObject *obj, const QString &prefix, QObject *prototype, QString &out) const;

    const TfrxComponent *m_context;
    TfrxWriteDefaults m_defaults;
};
