#include "resources/ProgramResources.h"

#include "toolkit/core/EmbeddedTexts.h"
#include "toolkit/styles/DefaultStyle.h"
#include "toolkit/styles/StyleSheet.h"

#include <mutex>
#include <string_view>

extern const std::string_view kMainWindowDefinition;
extern const std::string_view kDarkStyleSheet;

QString mainWindowDefinition()
{
    return QString::fromUtf8(kMainWindowDefinition.data(), static_cast<qsizetype>(kMainWindowDefinition.size()));
}

void registerProgramResources()
{
    static std::once_flag once;
    std::call_once(once, [] { tk::registerEmbeddedText(QStringLiteral("DarkStyle"), kDarkStyleSheet); });
}

void readProgramStylesAhead()
{
    registerProgramResources();
    tk::StyleSheet::readAhead(QString::fromUtf8(kDarkStyleSheet.data(), static_cast<qsizetype>(kDarkStyleSheet.size())));
    tk::readDefaultStyleAhead();
}
