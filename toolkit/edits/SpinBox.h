#pragma once

#include "toolkit/edits/Edit.h"

namespace tk {

// Whether a spin box holds whole numbers or numbers with a fraction (vtInteger, vtFloat).
enum class TNumValueType { Integer, Float };

// A number field with a minus and a plus button (the look's parts "minusbutton" and
// "plusbutton"). The buttons step the value by Increment within Min..Max; typed text, made of
// the characters "0123456789.,-+" only, is read as a number in the user's decimal format when
// it is confirmed (Enter or leaving the box) and clamped to Min..Max. Whole numbers are cut,
// not rounded: a typed 2.5 becomes 2, and 2.5 is what the box then shows as 2.
class TSpinBox : public TEdit {
public:
    explicit TSpinBox(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TSpinBox"); }
    static void registerClass();

    [[nodiscard]] double value() const { return m_value; }
    // Sets the value, made whole for vtInteger and clamped to Min..Max; raises OnChange when it
    // changed (never while the stored settings are being applied).
    void setValue(double value);
    [[nodiscard]] double min() const { return m_min; }
    void setMin(double min);
    [[nodiscard]] double max() const { return m_max; }
    void setMax(double max);
    [[nodiscard]] double increment() const { return m_increment; }
    void setIncrement(double increment) { m_increment = increment; }
    [[nodiscard]] TNumValueType valueType() const { return m_valueType; }
    void setValueType(TNumValueType type);
    // Digits after the separator that a vtFloat box shows.
    [[nodiscard]] int decimalDigits() const { return m_decimalDigits; }
    void setDecimalDigits(int digits);

    // What the minus and plus buttons do, for callers that step the box themselves.
    void stepDown() { step(-m_increment); }
    void stepUp() { step(m_increment); }

    bool keyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers) override;

protected:
    void confirmText() override;
    void applyStyle() override;
    void freeStyle() override;
    void loaded() override;

private:
    [[nodiscard]] double normalized(double value) const;
    [[nodiscard]] QString formatted(double value) const;
    void step(double delta);
    void showValue() { showText(formatted(m_value)); }

    double m_value = 0;
    double m_min = 0;
    double m_max = 100;
    double m_increment = 1;
    TNumValueType m_valueType = TNumValueType::Integer;
    int m_decimalDigits = 2;
    TControl* m_minusButton = nullptr;
    TControl* m_plusButton = nullptr;
};

} // namespace tk
