#include "toolkit/data/StringField.h"

#include "toolkit/data/ClientDataSet.h"
#include "toolkit/rtl/SystemCodePage.h"
#include "toolkit/core/ClassBuilder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tk {

namespace {

// Whether every byte is below 0x80, told eight at a time.
bool isBelow0x80(std::string_view bytes)
{
    std::uint64_t seen = 0;
    std::size_t i = 0;
    for (; bytes.size() - i >= 8; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        seen |= word;
    }
    for (; i < bytes.size(); ++i)
        seen |= static_cast<unsigned char>(bytes[i]);
    return (seen & 0x8080808080808080) == 0;
}

} // namespace

TStringField::TStringField(TComponent* owner)
    : TField(owner)
{
}

void TStringField::setSize(int size)
{
    Q_ASSERT_X(size > 0 && size <= 65535, "TStringField::setSize", "a text field holds 1 to 65535 bytes");
    m_size = std::clamp(size, 1, 65535);
}

int TStringField::storedLength(const std::byte* value) const
{
    if (lengthBytes() == 1)
        return std::to_integer<int>(value[0]);
    return std::to_integer<int>(value[0]) | (std::to_integer<int>(value[1]) << 8);
}

QByteArray TStringField::bytesOf(const std::byte* record) const
{
    const std::byte* value = valueIn(record);
    return QByteArray(reinterpret_cast<const char*>(value + lengthBytes()), storedLength(value));
}

QByteArray TStringField::asBytes() const
{
    const std::byte* rec = dataSet() ? dataSet()->currentRecord() : nullptr;
    return rec ? bytesOf(rec) : QByteArray();
}

void TStringField::storeText(std::byte* record, QStringView text)
{
    std::byte* value = valueIn(record);
    std::byte* out = value + lengthBytes();
    // Longer text is cut to the field's size without a message. Plain ASCII text, the usual
    // case, is copied without building an encoded copy first.
    int length = 0;
    const bool ascii = std::all_of(text.begin(), text.begin() + std::min<qsizetype>(text.size(), m_size),
                                   [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        length = static_cast<int>(std::min<qsizetype>(text.size(), m_size));
        for (int i = 0; i < length; ++i)
            out[i] = std::byte(static_cast<unsigned char>(text[i].unicode()));
    } else {
        const QByteArray bytes = toSystemCodePage(text);
        length = std::min<int>(static_cast<int>(bytes.size()), m_size);
        std::memcpy(out, bytes.constData(), static_cast<std::size_t>(length));
    }
    storeLength(value, length);
    setNullIn(record, false);
}

void TStringField::storeAscii(std::byte* record, std::string_view text)
{
    // Bytes below 0x80 are the same characters in every code page: the kept ones are copied
    // as they are. Others are read as the characters of their Latin-1 values, as text.
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(m_size));
    if (!isBelow0x80(text.substr(0, length))) {
        TField::storeAscii(record, text);
        return;
    }
    std::byte* value = valueIn(record);
    std::memcpy(value + lengthBytes(), text.data(), length);
    storeLength(value, static_cast<int>(length));
    setNullIn(record, false);
}

void TStringField::storeLength(std::byte* value, int length) const
{
    value[0] = std::byte(static_cast<unsigned char>(length & 0xff));
    if (lengthBytes() == 2)
        value[1] = std::byte(static_cast<unsigned char>(length >> 8));
}

void TStringField::storeNull(std::byte* record)
{
    std::memset(valueIn(record), 0, static_cast<std::size_t>(dataSize()));
    setNullIn(record, true);
}

QString TStringField::displayTextOf(const std::byte* record) const
{
    return fromSystemCodePage(QByteArrayView(bytesOf(record)));
}

void TStringField::registerClass()
{
    ClassBuilder<TStringField>("TStringField", u"TField").intProp("Size", &TStringField::size, &TStringField::setSize);
}

} // namespace tk
