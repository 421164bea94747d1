#include "resources/ProgramResources.h"

#include "toolkit/core/EmbeddedTexts.h"

#include <mutex>
#include <string_view>

extern const std::string_view kUnit4Definition;
extern const std::string_view kDarkStyleSheet;

QString unit4Definition()
{
    return QString::fromUtf8(kUnit4Definition.data(), static_cast<qsizetype>(kUnit4Definition.size()));
}

void registerProgramResources()
{
    static std::once_flag once;
    std::call_once(once, [] { tk::registerEmbeddedText(QStringLiteral("DarkStyle"), kDarkStyleSheet); });
}
