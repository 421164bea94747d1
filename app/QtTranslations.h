#pragma once

#include <QLibraryInfo>
#include <QString>

class QCoreApplication;

// Puts Qt's own texts (the file dialog's "Abrir", "Cancelar", "Buscar en:", the message boxes'
// buttons) into Spanish, as the rest of the window, whatever the user's language: from Qt's
// translations in `folder` (on Debian, package qt6-translations-l10n). Without them Qt's texts
// stay in English and this returns false. The translator lives as long as `app`.
bool installSpanishQtTexts(QCoreApplication& app,
                           const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
