/*
 * Carries assignments and reads from a column to its table's current record. The setters fetch the
 * record being appended, let the derived class's store methods convert and write the value, then
 * mark the append as touched. Membership changes go through setDataSet(), which keeps the field's
 * pointer and the table's field list in step.
 */
#include "toolkit/data/Field.h"

#include "toolkit/data/ClientDataSet.h"
#include "toolkit/rtl/Exception.h"
#include "toolkit/core/ClassBuilder.h"

namespace tk {

TField::TField(TComponent* owner)
    : TComponent(owner)
{
}

TField::~TField()
{
    setDataSet(nullptr);
}

void TField::setDataSet(TClientDataSet* dataSet)
{
    if (dataSet == m_dataSet)
        return;
    // The old table lets go first, which closes it if it is open and discards its records.
    if (m_dataSet)
        m_dataSet->detachField(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->attachField(this);
}

int TField::index() const
{
    if (!m_dataSet)
        return -1;
    const auto& list = m_dataSet->fields();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == this)
            return static_cast<int>(i);
    }
    return -1;
}

std::byte* TField::writableRecord() const
{
    // Existing records are read-only here: values can be written only between append() and post()
    // or cancel().
    if (!m_dataSet || m_dataSet->state() != TClientDataSet::State::Insert)
        throw EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    return m_dataSet->currentRecord();
}

bool TField::isNull() const
{
    // A closed or empty table has no current record, and the field then counts as null.
    const std::byte* rec = m_dataSet ? m_dataSet->currentRecord() : nullptr;
    return !rec || isNullIn(rec);
}

void TField::setAsString(QStringView text)
{
    std::byte* rec = writableRecord();
    if (text.isEmpty())
        storeNull(rec);
    else
        storeText(rec, text);
    // Reached only when storing succeeded; a rejected text throws earlier and does not mark the
    // append as touched.
    m_dataSet->fieldAssigned();
}

void TField::setAsAscii(std::string_view text)
{
    std::byte* rec = writableRecord();
    if (text.empty())
        storeNull(rec);
    else
        storeAscii(rec, text);
    m_dataSet->fieldAssigned();
}

void TField::storeAscii(std::byte* record, std::string_view text)
{
    // Latin-1 turns each byte into the character of the same code, which is exact for ASCII.
    storeText(record, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void TField::clear()
{
    std::byte* rec = writableRecord();
    storeNull(rec);
    // Clearing counts as an assignment, so first() keeps a record whose fields were only cleared.
    m_dataSet->fieldAssigned();
}

QString TField::displayText() const
{
    const std::byte* rec = m_dataSet ? m_dataSet->currentRecord() : nullptr;
    return rec ? displayTextOf(rec) : QString();
}

void TField::registerClass()
{
    ClassBuilder<TField>("TField", u"TComponent")
        .stringProp("FieldName", &TField::fieldName, &TField::setFieldName)
        .stringProp("DisplayLabel", &TField::displayLabel, &TField::setDisplayLabel)
        .boolProp("Visible", &TField::isVisible, &TField::setVisible)
        .boolProp("Required", &TField::isRequired, &TField::setRequired)
        .boolProp("ReadOnly", &TField::isReadOnly, &TField::setReadOnly)
        .ignored("DisplayWidth");
}

} // namespace tk
