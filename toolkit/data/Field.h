#pragma once

#include <string_view>

#include "toolkit/core/Component.h"

#include <QString>
#include <QStringView>

#include <cstddef>

namespace tk {

class TClientDataSet;

// One column of a table. A field is a component of the window that a definition places inside
// its table; the table keeps the values, the field knows how to read, write and show them.
// Reading and writing go to the table's current record.
class TField : public TComponent {
public:
    explicit TField(TComponent* owner = nullptr);
    ~TField() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TField"); }
    static void registerClass();

    [[nodiscard]] QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString& name) { m_fieldName = name; }
    [[nodiscard]] QString displayLabel() const { return m_displayLabel; }
    void setDisplayLabel(const QString& label) { m_displayLabel = label; }
    // The title a grid column gets: the display label, or the field name when there is none.
    [[nodiscard]] QString displayName() const { return m_displayLabel.isEmpty() ? m_fieldName : m_displayLabel; }
    [[nodiscard]] bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    [[nodiscard]] bool isRequired() const { return m_required; }
    void setRequired(bool required) { m_required = required; }
    [[nodiscard]] bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    // The table this field belongs to; nullptr for a field not placed in one.
    [[nodiscard]] TClientDataSet* dataSet() const { return m_dataSet; }
    // Places the field in a table (at the end of its fields) or takes it out (nullptr).
    void setDataSet(TClientDataSet* dataSet);
    // The position among the table's fields, from 0; -1 outside a table.
    [[nodiscard]] int index() const;

    // Whether the current record holds no value for this field.
    [[nodiscard]] bool isNull() const;
    // Assigns the current record's value from text by this kind of field's rules. The table must
    // be appending a record; throws EDatabaseError when the text is not acceptable.
    void setAsString(QStringView text);
    // The same for text of ASCII characters only, given as its bytes (one per character).
    void setAsAscii(std::string_view text);
    // Makes the current record's value null (empty for text).
    void clear();
    // The current record's value as the grid shows it; empty for null.
    [[nodiscard]] QString displayText() const;

    // Storage of one value inside a record of the table, as laid out by the table.
    [[nodiscard]] virtual int dataSize() const = 0;
    [[nodiscard]] virtual int dataAlignment() const = 0;
    // The display text of the value stored in a record.
    [[nodiscard]] virtual QString displayTextOf(const std::byte* record) const = 0;
    // Whether a record holds no value for this field.
    [[nodiscard]] bool isNullIn(const std::byte* record) const
    {
        return (std::to_integer<unsigned>(record[m_nullBit / 8]) >> (m_nullBit % 8)) & 1u;
    }

    // Stores the null value in a record (the table prepares its blank record with it).
    void clearIn(std::byte* record) { storeNull(record); }

    // Where the table put this field's value in a record; set by the table when it opens.
    void setLayout(int offset, int nullBit)
    {
        m_offset = offset;
        m_nullBit = nullBit;
    }

protected:
    // Converts text and stores it in a record; throws EDatabaseError when it is not acceptable.
    virtual void storeText(std::byte* record, QStringView text) = 0;
    // Stores the null (empty) value.
    virtual void storeNull(std::byte* record) = 0;
    // storeText for ASCII text given as its bytes; a field that reads bytes quicker than 16-bit
    // text overrides it.
    virtual void storeAscii(std::byte* record, std::string_view text);

    [[nodiscard]] std::byte* valueIn(std::byte* record) const { return record + m_offset; }
    [[nodiscard]] const std::byte* valueIn(const std::byte* record) const { return record + m_offset; }
    void setNullIn(std::byte* record, bool null) const
    {
        const std::byte mask{static_cast<unsigned char>(1u << (m_nullBit % 8))};
        if (null)
            record[m_nullBit / 8] |= mask;
        else
            record[m_nullBit / 8] &= ~mask;
    }

private:
    [[nodiscard]] std::byte* writableRecord() const;

    QString m_fieldName;
    QString m_displayLabel;
    bool m_visible = true;
    bool m_required = false;
    bool m_readOnly = false;
    TClientDataSet* m_dataSet = nullptr;
    int m_offset = 0;
    int m_nullBit = 0;
};

} // namespace tk
