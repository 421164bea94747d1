// Object text (the stored window definition and the style sheets): any text is read or rejected
// with EReadError; a tree that was read writes back to a text that reads as the same tree, and
// writing that tree again gives the same text.
#include "toolkit/core/ObjectText.h"
#include "toolkit/rtl/Exception.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, const QString& text)
{
    std::fprintf(stderr, "fuzz_object_text: %s; written text:\n%s\n", what, text.toUtf8().constData());
    std::abort();
}

void clearLines(tk::ObjectValue& value);

void clearLines(std::vector<tk::ObjectProperty>& properties)
{
    for (tk::ObjectProperty& p : properties) {
        p.line = 0;
        clearLines(p.value);
    }
}

void clearLines(tk::ObjectValue& value)
{
    value.line = 0;
    for (std::vector<tk::ObjectProperty>& item : value.collection)
        clearLines(item);
}

// Line numbers follow the layout, which writing changes on purpose.
tk::ObjectNode withoutLines(tk::ObjectNode node)
{
    node.line = 0;
    clearLines(node.properties);
    for (tk::ObjectNode& child : node.children)
        child = withoutLines(std::move(child));
    return node;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    tk::ObjectNode first;
    try {
        first = tk::readObjectText(text);
    } catch (const tk::EReadError&) {
        return 0; // bad text is refused with a message; any other exception escapes and aborts
    }
    const QString written = tk::writeObjectText(first);
    tk::ObjectNode second;
    try {
        second = tk::readObjectText(written);
    } catch (const tk::EReadError& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        fail("the written text is refused", written);
    }
    if (!(withoutLines(first) == withoutLines(second)))
        fail("the written text reads as another tree", written);
    if (tk::writeObjectText(second) != written)
        fail("writing the tree read back gives another text", written);
    return 0;
}
