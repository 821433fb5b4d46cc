/*
 * Polls every 5 ms for visible QInputDialog windows, records each one once, then fills and accepts
 * or rejects it.
 */
#include "inputanswer.h"

#include <QApplication>

InputAnswer::InputAnswer(std::optional<QString> text) : m_text(std::move(text))
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    m_timer.start(5);
}

void InputAnswer::poll()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QInputDialog *>(w);
        // The "answered" mark keeps a dialog still visible on a later tick from being recorded or
        // answered twice.
        if (!dialog || !dialog->isVisible() || dialog->property("answered").toBool())
            continue;
        dialog->setProperty("answered", true);
        m_seen.push_back({dialog->objectName(), dialog->windowTitle(), dialog->labelText(), dialog->textEchoMode()});
        if (m_text) {
            dialog->setTextValue(*m_text);
            dialog->accept();
        } else {
            dialog->reject();
        }
    }
}
