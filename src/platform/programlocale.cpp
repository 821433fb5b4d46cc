#include "platform/programlocale.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

namespace platform {

namespace {

void installQtTurkishTexts()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // Marked on the application, so that the start-up and the application
    // object's own loading of the texts install one copy between them.
    static const char *const Installed = "loderaQtTurkishTexts";
    if (app->property(Installed).toBool())
        return;
    auto *translator = new QTranslator(app);
    if (translator->load(QStringLiteral("qtbase_tr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        app->setProperty(Installed, true);
    } else {
        delete translator;  // no translations installed: Qt's English texts stay
    }
}

} // namespace

void useProgramLocale()
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    std::setlocale(LC_NUMERIC, "C");
    installQtTurkishTexts();
}

} // namespace platform
