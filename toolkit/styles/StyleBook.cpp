/*
 * Gives a style book its sheet from style text, which arrives either as lines in the definition or
 * through the name of an embedded text. Both ways end in setStyleText, which reads the text at
 * once.
 */
#include "toolkit/styles/StyleBook.h"

#include "toolkit/core/ClassBuilder.h"
#include "toolkit/core/EmbeddedTexts.h"
#include "toolkit/styles/StyleSheet.h"

namespace tk {

TStyleBook::TStyleBook(TComponent* owner)
    : TTreeObject(owner)
{
}

TStyleBook::~TStyleBook() = default;

void TStyleBook::setStyleText(QStringView text)
{
    // If reading throws, the assignment does not happen and the book keeps its earlier sheet.
    m_sheet = StyleSheet::fromText(text);
}

void TStyleBook::registerClass()
{
    ClassBuilder<TStyleBook>("TStyleBook", u"TTreeObject")
        .custom("Resource.Strings",
                [](TStyleBook& b, const ObjectValue& v, const LoadContext&) {
                    b.setStyleText(value::toStringList(v).join(QLatin1Char('\n')));
                })
        .custom("StyleResource", [](TStyleBook& b, const ObjectValue& v, const LoadContext&) {
            const auto text = embeddedText(value::toString(v));
            // The code below relies on value::fail not returning, as it reads *text.
            if (!text)
                value::fail(v, QStringLiteral("no built-in style text named"));
            try {
                b.setStyleText(*text);
            } catch (const EReadError& e) {
                value::fail(v, QStringLiteral("the style text has an error (%1) in").arg(e.message()));
            }
        });
}

} // namespace tk
