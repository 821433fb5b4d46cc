#include "toolcommand.h"

#include "platform/programlocale.h"
#include "report/run/tfrxheadlessreportrun.h"

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>

namespace tool {
namespace {

struct Entry {
    QString usage;
    CommandFn fn;
};

std::map<QString, Entry> &commands()
{
    static std::map<QString, Entry> table;
    return table;
}

std::map<QString, CommandFn> &benches()
{
    static std::map<QString, CommandFn> table;
    return table;
}

QStringList usageLines()
{
    QStringList lines{QStringLiteral("kullanım: lodera-tool KOMUT [SEÇENEKLER]")};
    for (const auto &[name, entry] : commands())
        lines << QStringLiteral("  %1 %2").arg(name, entry.usage);
    QStringList names;
    for (const auto &[name, fn] : benches())
        names << name;
    lines << QStringLiteral("  bench [%1]").arg(names.join(QLatin1Char('|')));
    lines << QStringLiteral("  help   bu kullanım bilgisi");
    lines << QStringLiteral("Çıkış durumu: 0 başarılı, 1 başarısız, 2 hatalı kullanım.");
    return lines;
}

// Asked for (`--help`, `help`): the usage on standard output, success.
int help()
{
    for (const QString &line : usageLines())
        out(line);
    return 0;
}

// Bad usage: the usage on standard error, exit code 2.
int usage()
{
    for (const QString &line : usageLines())
        err(line);
    return 2;
}

bool isHelp(const QString &arg)
{
    return arg == QLatin1String("--help") || arg == QLatin1String("-h") || arg == QLatin1String("help");
}

int runBench(const QStringList &args)
{
    if (!args.isEmpty() && isHelp(args.first())) {
        out(QStringLiteral("kullanım: lodera-tool bench [ÖLÇÜM]"));
        out(QStringLiteral("Ölçüm verilmezse hepsi sırayla çalışır. Ölçümler:"));
        for (const auto &[name, fn] : benches())
            out(QStringLiteral("  ") + name);
        return 0;
    }
    if (args.isEmpty()) {
        for (const auto &[name, fn] : benches())
            if (int rc = fn({}); rc != 0)
                return rc;
        return 0;
    }
    auto it = benches().find(args.first());
    if (it == benches().end()) {
        err(QStringLiteral("bilinmeyen ölçüm: %1").arg(args.first()));
        return usage();
    }
    return it->second(args.mid(1));
}

// Two of Qt's warnings say nothing to the tool's user and would make a clean
// run look like a failed one: the runtime folder that Qt falls back to when
// the session has none (the tool keeps nothing there), and the offscreen
// platform's note that it does not size windows to their hints. Every other
// message goes on as before.
QtMessageHandler previousHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg
        && (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))
            || message.startsWith(QLatin1String("This plugin does not support propagateSizeHints()"))))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

void quietQtNotes()
{
    previousHandler = qInstallMessageHandler(quietHandler);
}

Registrar::Registrar(const char *name, const char *usageText, CommandFn fn)
{
    commands()[QString::fromUtf8(name)] = Entry{QString::fromUtf8(usageText), std::move(fn)};
}

BenchRegistrar::BenchRegistrar(const char *name, CommandFn fn)
{
    benches()[QString::fromUtf8(name)] = std::move(fn);
}

void out(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void err(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stderr);
    std::fputc('\n', stderr);
}

void figure(const QString &name, double value)
{
    out(QStringLiteral("%1: %2").arg(name).arg(value, 0, 'f', 3));
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace tool

int main(int argc, char **argv)
{
    // Fonts, images and offscreen widgets need an application object; the tool
    // never opens a window of its own.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tool::quietQtNotes();
    QApplication app(argc, argv);
    // Turkish dates and numbers in what the tool writes and reads, as in the
    // program, whatever the shell's LANG says.
    platform::useProgramLocale();
    QApplication::setApplicationName(QStringLiteral("Lodera"));
    // Reports run without windows: errors go to the error list, no progress.
    frxInstallHeadlessReportRun();

    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return tool::usage();
    const QString name = args.takeFirst();
    try {
        if (tool::isHelp(name))
            return tool::help();
        if (name == QLatin1String("bench"))
            return tool::runBench(args);
        auto it = tool::commands().find(name);
        if (it == tool::commands().end()) {
            tool::err(QStringLiteral("bilinmeyen komut: %1").arg(name));
            return tool::usage();
        }
        // `lodera-tool KOMUT --help`: that command's line of the usage.
        if (args.contains(QLatin1String("--help"))) {
            tool::out(QStringLiteral("kullanım: lodera-tool %1 %2").arg(name, it->second.usage));
            return 0;
        }
        return it->second.fn(args);
    } catch (const std::exception &e) {
        tool::err(QString::fromUtf8(e.what()));
        return 1;
    }
}
