#include "toolkit/edits/Registration.h"

#include "toolkit/controls/Registration.h"
#include "toolkit/shapes/FontProperties.h"

#include "toolkit/core/ClassBuilder.h"
#include "toolkit/edits/ClearingEdit.h"
#include "toolkit/edits/Edit.h"
#include "toolkit/edits/Memo.h"
#include "toolkit/edits/NumberBox.h"
#include "toolkit/edits/SpinBox.h"

#include <mutex>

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

void TMemo::registerClass()
{
    ClassBuilder<TMemo> b("TMemo", u"TStyledControl");
    b.styled()
        .boolProp("WordWrap", &TMemo::wordWrap, &TMemo::setWordWrap)
        .boolProp("ReadOnly", &TMemo::isReadOnly, &TMemo::setReadOnly)
        .eventProp("OnChange", &TMemo::setOnChange)
        .custom("Lines.Strings", [](TMemo& m, const ObjectValue& v, const LoadContext&) { m.setLines(value::toStringList(v)); })
        .stringProp("Text", &TMemo::text, &TMemo::setText)
        .ignored("KeyboardType")
        .ignored("TextAlign")
        .ignored("ShowScrollBars")
        .ignored("AutoHide")
        .ignored("DisableMouseWheel");
    addFontProperties(b);
}

void TEdit::registerClass()
{
    ClassBuilder<TEdit> b("TEdit", u"TStyledControl");
    b.styled()
        .stringProp("Text", &TEdit::text, &TEdit::setText)
        .boolProp("ReadOnly", &TEdit::isReadOnly, &TEdit::setReadOnly)
        .stringProp("FilterChar", &TEdit::filterChar, &TEdit::setFilterChar)
        .boolProp("KillFocusByReturn", &TEdit::killFocusByReturn, &TEdit::setKillFocusByReturn)
        .enumProp<TTextAlign>("TextAlign", &TEdit::textAlign, &TEdit::setTextAlign,
                              {{"taCenter", TTextAlign::Center}, {"taLeading", TTextAlign::Leading}, {"taTrailing", TTextAlign::Trailing}})
        .eventProp("OnChange", &TEdit::setOnChange)
        .eventProp("OnChangeTracking", &TEdit::setOnChangeTracking)
        .ignored("KeyboardType")
        .ignored("Password")
        .ignored("MaxLength");
    addFontProperties(b);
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

void registerEditClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        registerControlClasses();
        TMemo::registerClass();
        TEdit::registerClass();
        TSpinBox::registerClass();
        ClassBuilder<TNumberBox>("TNumberBox", u"TSpinBox").styled();
        ClassBuilder<TClearingEdit>("TClearingEdit", u"TEdit").styled();
    });
}

} // namespace tk
