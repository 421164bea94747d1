/*
 * Turns parsed definition values into C++ values with strict checks of their kind: a converter
 * returns a result or throws through fail(), which adds the value's line and spelling. Some
 * converters build on others, toFloat on toNumber, toBool on toIdentifier and toTuple on toString,
 * so a wrong kind is reported by the inner call. No state is kept between calls.
 */
#include "toolkit/core/PropertyValues.h"

#include "toolkit/core/ObjectNode.h"
#include "toolkit/rtl/Exception.h"

#include <charconv>

namespace tk::value {

// Lists, collections and bytes are cut to a short mark, which keeps an error message brief however
// large the value is.
QString spelling(const ObjectValue& v)
{
    switch (v.kind) {
    case ObjectValue::Kind::String:
        return QLatin1Char('\'') + v.text + QLatin1Char('\'');
    case ObjectValue::Kind::Set:
        return QLatin1Char('[') + v.items.join(QStringLiteral(", ")) + QLatin1Char(']');
    case ObjectValue::Kind::StringList:
        return QStringLiteral("(...)");
    case ObjectValue::Kind::Collection:
        return QStringLiteral("<...>");
    case ObjectValue::Kind::Bytes:
        return QStringLiteral("{...}");
    default:
        return v.text;
    }
}

void fail(const ObjectValue& v, const QString& what)
{
    // The reason and the spelling go in with one arg() call, so a %1 or %2 inside the value's own
    // text is not taken for a placeholder.
    throw EReadError(QStringLiteral("line %1: %2 '%3'").arg(v.line).arg(what, spelling(v)));
}

double toNumber(const ObjectValue& v)
{
    if (v.kind == ObjectValue::Kind::Integer || v.kind == ObjectValue::Kind::Float)
        return v.number;
    fail(v, QStringLiteral("expected a number but found"));
}

float toFloat(const ObjectValue& v)
{
    return static_cast<float>(toNumber(v));
}

int toInt(const ObjectValue& v)
{
    // A Float is refused even when it has no fraction: 2.0 is an error here.
    if (v.kind != ObjectValue::Kind::Integer)
        fail(v, QStringLiteral("expected a whole number but found"));
    return static_cast<int>(v.number);
}

bool toBool(const ObjectValue& v)
{
    // A quoted 'True' is a String and already fails in toIdentifier.
    const QString word = toIdentifier(v);
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    fail(v, QStringLiteral("expected True or False but found"));
}

QString toString(const ObjectValue& v)
{
    if (v.kind == ObjectValue::Kind::String)
        return v.text;
    fail(v, QStringLiteral("expected a quoted text but found"));
}

QString toIdentifier(const ObjectValue& v)
{
    if (v.kind == ObjectValue::Kind::Identifier)
        return v.text;
    fail(v, QStringLiteral("expected a name but found"));
}

AlphaColor toColor(const ObjectValue& v)
{
    // The upper limit is 2^32 - 1, so an accepted number fits 32 unsigned bits. Negative or larger
    // numbers, and names parseColorText does not know, end in fail().
    if (v.kind == ObjectValue::Kind::Identifier) {
        if (auto c = parseColorText(v.text))
            return *c;
    } else if (v.kind == ObjectValue::Kind::Integer && v.number >= 0 && v.number <= 4294967295.0) {
        return static_cast<AlphaColor>(v.number);
    }
    fail(v, QStringLiteral("expected a colour but found"));
}

QStringList toSet(const ObjectValue& v)
{
    if (v.kind == ObjectValue::Kind::Set)
        return v.items;
    fail(v, QStringLiteral("expected a set but found"));
}

QStringList toStringList(const ObjectValue& v)
{
    if (v.kind == ObjectValue::Kind::StringList)
        return v.items;
    // A single quoted text counts as a list of one.
    if (v.kind == ObjectValue::Kind::String)
        return QStringList{v.text};
    fail(v, QStringLiteral("expected a list of texts but found"));
}

std::vector<float> toTuple(const ObjectValue& v, int count)
{
    const QString text = toString(v).trimmed();
    if (!text.startsWith(QLatin1Char('(')) || !text.endsWith(QLatin1Char(')')))
        fail(v, QStringLiteral("expected a tuple such as '(0,0)' but found"));
    // '(0,33)' leaves 0,33 and splits into two parts. Empty parts are kept, so '(1,,2)' counts as
    // three and then fails on the empty one.
    const QStringList parts = text.mid(1, text.size() - 2).split(QLatin1Char(','));
    if (parts.size() != count)
        fail(v, QStringLiteral("expected %1 numbers in").arg(count));
    std::vector<float> numbers;
    for (const QString& part : parts) {
        const std::string ascii = part.trimmed().toStdString();
        double d = 0;
        auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), d);
        // from_chars stops at the first character it cannot use, so the end check is what refuses
        // 12px.
        if (ec != std::errc() || ptr != ascii.data() + ascii.size() || ascii.empty())
            fail(v, QStringLiteral("expected numbers in"));
        numbers.push_back(static_cast<float>(d));
    }
    return numbers;
}

} // namespace tk::value
