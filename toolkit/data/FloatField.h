#pragma once

#include "toolkit/data/Field.h"

namespace tk {

// A 64-bit floating-point field that can be null. Text is read with the process-wide decimal
// separator at the moment of assignment and shown with the one in force when it is shown.
class TFloatField : public TField {
public:
    explicit TFloatField(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TFloatField"); }
    static void registerClass();

    // Significant digits of the display text (15 unless the definition says otherwise).
    [[nodiscard]] int precision() const { return m_precision; }
    void setPrecision(int digits) { m_precision = digits; }

    // The current record's value; 0 when it is null.
    [[nodiscard]] double asFloat() const;
    // Stores a number in the current record (the table must be appending).
    void setAsFloat(double value);
    // The value stored in a record (0 for null).
    [[nodiscard]] static double valueOf(const std::byte* value);
    // The value this field holds in a record of the table (0 for null).
    [[nodiscard]] double valueInRecord(const std::byte* record) const { return valueOf(valueIn(record)); }

    [[nodiscard]] int dataSize() const override { return static_cast<int>(sizeof(double)); }
    [[nodiscard]] int dataAlignment() const override { return static_cast<int>(alignof(double)); }
    [[nodiscard]] QString displayTextOf(const std::byte* record) const override;

protected:
    void storeText(std::byte* record, QStringView text) override;
    void storeNull(std::byte* record) override;
    void storeAscii(std::byte* record, std::string_view text) override;

private:
    void store(std::byte* record, double value);

    int m_precision = 15;
};

} // namespace tk
