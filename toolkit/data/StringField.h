#pragma once

#include "toolkit/data/Field.h"

#include <QByteArray>

namespace tk {

// An 8-bit text field of at most Size bytes in the system code page. Longer text is cut to
// its first Size bytes without a message, as the table it models did.
class TStringField : public TField {
public:
    explicit TStringField(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TStringField"); }
    static void registerClass();

    // The most bytes a value holds (20 by default; the table reads it when it opens).
    [[nodiscard]] int size() const { return m_size; }
    void setSize(int size);

    // The current record's value as stored: 8-bit text of at most size() bytes.
    [[nodiscard]] QByteArray asBytes() const;
    [[nodiscard]] QByteArray bytesOf(const std::byte* record) const;

    [[nodiscard]] int dataSize() const override { return lengthBytes() + m_size; }
    [[nodiscard]] int dataAlignment() const override { return 1; }
    [[nodiscard]] QString displayTextOf(const std::byte* record) const override;

protected:
    void storeText(std::byte* record, QStringView text) override;
    void storeNull(std::byte* record) override;
    void storeAscii(std::byte* record, std::string_view text) override;

private:
    void storeLength(std::byte* value, int length) const;

    // The stored length takes one byte for sizes up to 255, two above.
    [[nodiscard]] int lengthBytes() const { return m_size <= 255 ? 1 : 2; }
    [[nodiscard]] int storedLength(const std::byte* value) const;

    int m_size = 20;
};

} // namespace tk
