#include "toolkit/edits/SpinBox.h"

#include "toolkit/rtl/FormatSettings.h"
#include "toolkit/rtl/NumberParsing.h"
#include "toolkit/core/ClassBuilder.h"

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

// Float settings of the spin box are written as numbers; the class keeps them as doubles.
ClassBuilder<TSpinBox>& doubleProp(ClassBuilder<TSpinBox>& b, const QString& name, double (TSpinBox::*get)() const,
                                   void (TSpinBox::*set)(double))
{
    PropertyAccess p;
    p.name = name;
    p.load = [set](TComponent& c, const ObjectValue& v, const LoadContext&) { (static_cast<TSpinBox&>(c).*set)(value::toNumber(v)); };
    p.getFloat = [get](const TComponent& c) { return static_cast<float>((static_cast<const TSpinBox&>(c).*get)()); };
    p.setFloat = [set](TComponent& c, float f) { (static_cast<TSpinBox&>(c).*set)(f); };
    p.getText = [get](const TComponent& c) { return QString::number((static_cast<const TSpinBox&>(c).*get)()); };
    b.info().addProperty(std::move(p));
    return b;
}

} // namespace

TSpinBox::TSpinBox(TComponent* owner)
    : TEdit(owner)
{
    setFilterChar(QStringLiteral("0123456789.,-+"));
    setTextAlign(TTextAlign::Center);
    showValue();
}

double TSpinBox::normalized(double value) const
{
    if (m_valueType == TNumValueType::Integer)
        value = std::trunc(value);
    return std::clamp(value, m_min, std::max(m_min, m_max));
}

QString TSpinBox::formatted(double value) const
{
    if (m_valueType == TNumValueType::Integer)
        return QString::number(static_cast<qint64>(value));
    QString s = QString::number(value, 'f', std::max(0, m_decimalDigits));
    s.replace(u'.', FormatSettings::global().decimalSeparator());
    return s;
}

void TSpinBox::setValue(double value)
{
    // While the stored settings are applied the value is kept as written: Min and Max may
    // still follow. loaded() settles it.
    const double v = isLoading() ? value : normalized(value);
    const bool changed = v != m_value;
    m_value = v;
    showValue();
    if (changed && !isLoading())
        raiseChange();
}

void TSpinBox::setMin(double min)
{
    m_min = min;
    if (!isLoading())
        m_value = normalized(m_value);
    showValue();
}

void TSpinBox::setMax(double max)
{
    m_max = max;
    if (!isLoading())
        m_value = normalized(m_value);
    showValue();
}

void TSpinBox::setValueType(TNumValueType type)
{
    m_valueType = type;
    if (!isLoading())
        m_value = normalized(m_value);
    showValue();
}

void TSpinBox::setDecimalDigits(int digits)
{
    m_decimalDigits = digits;
    showValue();
}

void TSpinBox::loaded()
{
    TEdit::loaded();
    // Min, Max and Value may come in any order in a definition; the value is settled once all
    // of them are known, and without an event.
    m_value = normalized(m_value);
    showValue();
}

void TSpinBox::step(double delta)
{
    m_value = normalized(m_value + delta);
    showValue();
    // Deliberately raised on every click, also when the value stood at Min or Max already and
    // the click left it there: the window's handler runs once per click, whatever it changed.
    raiseChange();
}

void TSpinBox::confirmText()
{
    const std::optional<double> read = parseDouble(text(), FormatSettings::global().decimalSeparator());
    if (!read || !std::isfinite(*read)) {
        // Not a number: the value stays, and the box shows it again.
        showValue();
        return;
    }
    const double v = normalized(*read);
    const bool changed = v != m_value;
    m_value = v;
    showValue();
    if (changed)
        raiseChange();
}

bool TSpinBox::keyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    // Up and Down step the value as the buttons do (and raise OnChange the same way).
    if (!isReadOnly() && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        step(key == Qt::Key_Up ? m_increment : -m_increment);
        return true;
    }
    return TEdit::keyDown(key, text, modifiers);
}

void TSpinBox::applyStyle()
{
    TEdit::applyStyle();
    m_minusButton = stylePart<TControl>(u"minusbutton");
    m_plusButton = stylePart<TControl>(u"plusbutton");
    if (m_minusButton)
        m_minusButton->setOnClick([this](TComponent*) {
            if (!isReadOnly())
                stepDown();
        });
    if (m_plusButton)
        m_plusButton->setOnClick([this](TComponent*) {
            if (!isReadOnly())
                stepUp();
        });
}

void TSpinBox::freeStyle()
{
    TEdit::freeStyle();
    m_minusButton = m_plusButton = nullptr;
}

void TSpinBox::registerClass()
{
    ClassBuilder<TSpinBox> b("TSpinBox", u"TEdit");
    b.styled()
        .enumProp<TNumValueType>("ValueType", &TSpinBox::valueType, &TSpinBox::setValueType,
                                 {{"vtInteger", TNumValueType::Integer}, {"vtFloat", TNumValueType::Float}})
        .intProp("DecimalDigits", &TSpinBox::decimalDigits, &TSpinBox::setDecimalDigits);
    doubleProp(b, QStringLiteral("Min"), &TSpinBox::min, &TSpinBox::setMin);
    doubleProp(b, QStringLiteral("Max"), &TSpinBox::max, &TSpinBox::setMax);
    doubleProp(b, QStringLiteral("Value"), &TSpinBox::value, &TSpinBox::setValue);
    doubleProp(b, QStringLiteral("Increment"), &TSpinBox::increment, &TSpinBox::setIncrement);
}

} // namespace tk
