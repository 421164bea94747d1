/*
 * Loads and installs qtbase_es; if either step fails, the translator is deleted at once instead of
 * staying with app.
 */
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QTranslator>

bool installSpanishQtTexts(QCoreApplication& app, const QString& folder)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_es"), folder) || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}
