/*
 * Supplies the embedded UTF-8 texts: the window definition as a string, the dark style sheet by
 * name and as a job to read ahead.
 */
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
    // Repeated or concurrent calls register the text once; the others wait for that to finish.
    static std::once_flag once;
    std::call_once(once, [] { tk::registerEmbeddedText(QStringLiteral("DarkStyle"), kDarkStyleSheet); });
}

std::function<void()> readProgramStylesAhead()
{
    registerProgramResources();
    // The window's own sheet first: the window's definition names it before it needs the
    // built-in look.
    return [own = tk::StyleSheet::readAhead(QString::fromUtf8(kDarkStyleSheet.data(), static_cast<qsizetype>(kDarkStyleSheet.size()))),
            builtIn = tk::readDefaultStyleAhead()] {
        // Both readers were already created on the calling thread; only these calls run where the
        // returned function is invoked.
        own();
        builtIn();
    };
}
