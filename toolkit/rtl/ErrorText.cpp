/*
 * Turns a caught exception into display text and, by its type alone, tells whether it is the
 * silent kind.
 */
#include "toolkit/rtl/ErrorText.h"

#include "toolkit/rtl/Exception.h"

namespace tk {

namespace {

constexpr char16_t kFullStop = u'.';

} // namespace

QString withFullStop(QStringView message)
{
    QString text = message.toString();
    // back() must not be called on an empty string, so the emptiness test comes first.
    if (!text.isEmpty() && text.back().unicode() > kFullStop)
        text += QChar(kFullStop);
    return text;
}

QString errorDisplayText(const std::exception& error)
{
    if (const auto* ours = dynamic_cast<const Exception*>(&error))
        return withFullStop(ours->baseException().message());
    return withFullStop(QString::fromUtf8(error.what()));
}

bool isSilentException(const std::exception& error)
{
    return dynamic_cast<const EAbort*>(&error) != nullptr;
}

} // namespace tk
