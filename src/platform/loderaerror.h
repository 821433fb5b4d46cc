#pragma once
// The one exception type of the program. The database layer and the settings
// files throw it with a Turkish text for the clerk; the event loop shows that
// text in an error box and the program goes on.
//
// What only helps whoever mends a fault (the statement that failed, the
// program's internal name of the list it came from) travels beside the text
// as its detail: it goes to the log, never into the box.
#include <QString>
#include <stdexcept>

class LoderaError : public std::runtime_error
{
public:
    explicit LoderaError(const QString &message, const QString &detail = QString())
        : std::runtime_error(message.toStdString()), m_message(message), m_detail(detail) {}

    // The Turkish text as the user sees it.
    const QString &message() const noexcept { return m_message; }
    // Technical detail for the log; may be empty.
    const QString &detail() const noexcept { return m_detail; }

private:
    QString m_message;
    QString m_detail;
};
