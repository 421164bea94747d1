#include "toolkit/data/FloatField.h"

#include "toolkit/data/ClientDataSet.h"
#include "toolkit/rtl/Exception.h"
#include "toolkit/rtl/FormatSettings.h"
#include "toolkit/rtl/NumberFormatting.h"
#include "toolkit/rtl/NumberParsing.h"
#include "toolkit/core/ClassBuilder.h"

#include <cstring>

namespace tk {

TFloatField::TFloatField(TComponent* owner)
    : TField(owner)
{
}

double TFloatField::valueOf(const std::byte* value)
{
    double d = 0;
    std::memcpy(&d, value, sizeof d);
    return d;
}

double TFloatField::asFloat() const
{
    const std::byte* rec = dataSet() ? dataSet()->currentRecord() : nullptr;
    return rec && !isNullIn(rec) ? valueOf(valueIn(rec)) : 0.0;
}

void TFloatField::setAsFloat(double value)
{
    if (!dataSet() || dataSet()->state() != TClientDataSet::State::Insert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    std::byte* rec = dataSet()->currentRecord();
    std::memcpy(valueIn(rec), &value, sizeof value);
    setNullIn(rec, false);
    dataSet()->fieldAssigned();
}

void TFloatField::storeText(std::byte* record, QStringView text)
{
    const std::optional<double> parsed = parseDouble(text, FormatSettings::global().decimalSeparator());
    if (!parsed) {
        throw EDatabaseError(QStringLiteral("'%1' is not a valid floating point value for field '%2'")
                                 .arg(text, fieldName()));
    }
    store(record, *parsed);
}

void TFloatField::storeAscii(std::byte* record, std::string_view text)
{
    // The bytes are read as they are, by the same rules; a text they do not make a number of
    // is read as 16-bit text, which rejects it with its message.
    const QChar separator = FormatSettings::global().decimalSeparator();
    if (separator.unicode() < 0x80) {
        double parsed = 0;
        if (parseDouble(text, static_cast<char>(separator.unicode()), parsed)) {
            store(record, parsed);
            return;
        }
    }
    TField::storeAscii(record, text);
}

void TFloatField::store(std::byte* record, double value)
{
    std::memcpy(valueIn(record), &value, sizeof value);
    setNullIn(record, false);
}

void TFloatField::storeNull(std::byte* record)
{
    std::memset(valueIn(record), 0, sizeof(double));
    setNullIn(record, true);
}

QString TFloatField::displayTextOf(const std::byte* record) const
{
    if (isNullIn(record))
        return QString();
    // The separator is read now, not when the value was stored: the grid follows the user's
    // settings even though the table was filled while "." was in force.
    return formatGeneral(valueOf(valueIn(record)), FormatSettings::global().decimalSeparator(), m_precision);
}

void TFloatField::registerClass()
{
    ClassBuilder<TFloatField>("TFloatField", u"TField").intProp("Precision", &TFloatField::precision, &TFloatField::setPrecision);
}

} // namespace tk
