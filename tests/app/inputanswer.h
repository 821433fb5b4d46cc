#pragma once
// Answers the one-line questions (QInputDialog) that come up while the object
// lives, as BoxAnswer answers message boxes: each is read (title, label, echo
// mode) and then given `text` and accepted, or given up when no text is set.
#include <QInputDialog>
#include <QLineEdit>
#include <QString>
#include <QTimer>
#include <optional>
#include <vector>

class InputAnswer
{
public:
    struct Seen {
        QString objectName;
        QString title;
        QString label;
        QLineEdit::EchoMode echo;
    };

    // No text: every question is cancelled.
    explicit InputAnswer(std::optional<QString> text);

    const std::vector<Seen> &seen() const { return m_seen; }

private:
    void poll();

    std::optional<QString> m_text;
    QTimer m_timer;
    std::vector<Seen> m_seen;
};
