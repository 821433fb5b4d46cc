#include "records/ui/errorbox.h"

#include "platform/loderaerror.h"

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<QString, QString>> &clerkWords()
{
    static std::vector<std::pair<QString, QString>> words;
    return words;
}

// Turkish capitals for the two letters whose capital the toolkit gets wrong
// outside a Turkish locale.
QChar capital(QChar c)
{
    if (c == QLatin1Char('i'))
        return QChar(0x0130);
    if (c == QChar(0x0131))
        return QLatin1Char('I');
    return c.toUpper();
}

} // namespace

void ErrorBox::nameForClerk(const QString &internalName, const QString &words)
{
    for (auto &entry : clerkWords())
        if (entry.first == internalName) {
            entry.second = words;
            return;
        }
    clerkWords().emplace_back(internalName, words);
}

QString ErrorBox::clerkText(const QString &text)
{
    // The statement that failed is for whoever reads the log.
    QStringList lines = text.split(QLatin1Char('\n'));
    lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("Sorgu: ")); });
    QString out = lines.join(QLatin1Char('\n'));
    for (const auto &[name, words] : clerkWords()) {
        if (!out.contains(name))
            continue;
        const QString n = QRegularExpression::escape(name);
        out.replace(QRegularExpression(QStringLiteral("'%1\\.").arg(n)), QStringLiteral("'"));
        out.replace(QRegularExpression(QStringLiteral("'%1'").arg(n)), words);
        out.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(n)), words);
    }
    if (out != text && !out.isEmpty() && out.front().isLower() && !text.front().isLower())
        out.front() = capital(out.front());
    return out;
}

void ErrorBox::show(const std::exception &error)
{
    const auto *own = dynamic_cast<const LoderaError *>(&error);
    const QString text = own ? own->message() : QString::fromUtf8(error.what());
    qWarning("Hata: %s", qUtf8Printable(text));
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), clerkText(text));
}

bool ErrorBox::guard(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const std::exception &e) {
        show(e);
        return false;
    }
}
