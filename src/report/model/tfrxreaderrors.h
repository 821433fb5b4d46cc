#pragma once
// The error lines of reading report texts: sorted, each line once, so that a
// text read twice, or a thousand objects with the same bad attribute, leave
// the list as one reading would. A line about an object starts with the
// object's name (its class name when it has none).
#include <QStringList>

class QObject;

class TfrxReadErrors
{
public:
    const QStringList &Lines() const { return m_lines; }
    // "<name>: <message>", or the message alone without an object.
    void Add(const QObject *context, const QString &message);
    void AddLine(const QString &line);

private:
    QStringList m_lines;
};
