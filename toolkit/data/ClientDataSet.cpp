/*
 * Stores records back to back in one buffer and moves between Inactive, Browse and Insert.
 * createDataSet() computes each field's place in a record and opens the table empty; append() then
 * copies a blank record to the end, the fields write into it through currentRecord(), and post()
 * or cancel() settles it. Fields and observers are held by plain pointer and told when the table
 * goes away. Observers hear of opening, closing and the last enableControls(), but not of single
 * appends, posts or moves.
 */
#include "toolkit/data/ClientDataSet.h"

#include "toolkit/data/FloatField.h"

#include "toolkit/data/DataSetObserver.h"
#include "toolkit/data/Field.h"
#include "toolkit/rtl/Exception.h"
#include "toolkit/core/ClassBuilder.h"

#include <algorithm>
#include <exception>

namespace tk {

TClientDataSet::TClientDataSet(TComponent* owner)
    : TComponent(owner)
{
}

TClientDataSet::~TClientDataSet()
{
    // The member list is emptied before the calls, so an observer that unregisters itself from
    // dataSetDestroyed() cannot disturb this loop.
    const std::vector<IDataSetObserver*> observers = m_observers;
    m_observers.clear();
    for (IDataSetObserver* o : observers)
        o->dataSetDestroyed(*this);
    // setDataSet(nullptr) calls back into detachField(), which erases from m_fields, so the loop
    // needs its own copy. The first detach also closes an open table, by now without observers to
    // notify.
    const std::vector<TField*> fields = m_fields;
    for (TField* f : fields)
        f->setDataSet(nullptr);
}

void TClientDataSet::addLoadedChild(TComponent* child)
{
    // setDataSet() calls attachField() in turn, which is what puts the field into m_fields.
    auto* field = dynamic_cast<TField*>(child);
    if (!field)
        TComponent::addLoadedChild(child);
    else
        field->setDataSet(this);
}

TField* TClientDataSet::findField(QStringView name) const
{
    // With duplicate names the field attached first wins.
    for (TField* f : m_fields) {
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    }
    return nullptr;
}

TField* TClientDataSet::fieldByName(QStringView name) const
{
    if (TField* f = findField(name))
        return f;
    throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(this->name(), name));
}

void TClientDataSet::attachField(TField* field)
{
    Q_ASSERT_X(!isOpen(), "TClientDataSet::attachField", "fields are added to a closed table");
    if (isOpen())
        close();
    m_fields.push_back(field);
    m_laidOut = false;
}

void TClientDataSet::detachField(TField* field)
{
    // A table cannot keep records whose layout names a field that is gone.
    if (isOpen())
        close();
    m_fields.erase(std::remove(m_fields.begin(), m_fields.end(), field), m_fields.end());
    m_laidOut = false;
}

void TClientDataSet::layOutRecords()
{
    // Eight-byte values first, so they stay aligned in every record; then the null flags, one
    // bit per field; then the text bytes. For the point table this gives 56 bytes a record.
    std::vector<int> offsets(m_fields.size(), 0);
    // For example, a double, a 10-byte text of alignment 1 and another double: the doubles go to 0
    // and 8, the flags to byte 16, the text to 17 through 26, and the 27 bytes are rounded up to
    // 32.
    int offset = 0;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const int align = m_fields[i]->dataAlignment();
        if (align > 1) {
            // Rounds up to the next multiple of the alignment: offset 12 with alignment 8 gives 19
            // / 8 * 8 = 16.
            offset = (offset + align - 1) / align * align;
            offsets[i] = offset;
            offset += m_fields[i]->dataSize();
        }
    }
    const int nullFlags = offset;
    offset += (fieldCount() + 7) / 8;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i]->dataAlignment() <= 1) {
            offsets[i] = offset;
            offset += m_fields[i]->dataSize();
        }
    }
    // The null position is a bit number counted from the start of the record, in field order: with
    // the flags at byte 16, field 2 gets bit 130, which is bit 2 of that byte.
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->setLayout(offsets[i], nullFlags * 8 + static_cast<int>(i));
    // A multiple of eight keeps the eight-byte values aligned in the following records too, since
    // records have no gap between them.
    m_recordSize = std::max(8, (offset + 7) / 8 * 8);
    m_blankRecord.assign(static_cast<std::size_t>(m_recordSize), std::byte{0});
    // Needs the layout set just above, because each field writes its null flag and empty value at
    // its own offsets.
    for (TField* f : m_fields)
        f->clearIn(m_blankRecord.data());
    m_laidOut = true;
}

void TClientDataSet::createDataSet()
{
    if (m_fields.empty())
        throw EDatabaseError(QStringLiteral("%1: Missing data provider or data packet").arg(name()));
    // Reopening an open table discards its records and, unless controls are disabled, notifies
    // observers twice: once closed, once open.
    if (isOpen())
        close();
    layOutRecords();
    dropRecords();
    m_state = State::Browse;
    // Raised before the notification, so observers already see the new count when they compare
    // openings.
    ++m_openCount;
    if (!controlsDisabled())
        notifyObservers();
}

void TClientDataSet::setActive(bool active)
{
    // Activating an open table changes nothing and keeps its records, unlike a direct
    // createDataSet().
    if (active == isOpen())
        return;
    if (!active) {
        close();
        return;
    }
    createDataSet();
}

void TClientDataSet::close()
{
    if (!isOpen())
        return;
    dropRecords();
    // The state changes before the notification because observers act on what isOpen() tells them
    // at that moment.
    m_state = State::Inactive;
    if (!controlsDisabled())
        notifyObservers();
}

void TClientDataSet::dropRecords()
{
    m_records.release();
    m_count = 0;
    m_current = -1;
    m_appendTouched = false;
}

void TClientDataSet::append()
{
    if (!isOpen())
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(name()));
    if (m_state == State::Insert)
        post();
    // Every value of a new record starts null.
    m_records.append(m_blankRecord.data(), m_blankRecord.size());
    ++m_count;
    m_current = m_count - 1;
    m_state = State::Insert;
    m_appendTouched = false;
}

void TClientDataSet::post()
{
    if (m_state != State::Insert)
        return;
    m_state = State::Browse;
    m_appendTouched = false;
}

void TClientDataSet::cancel()
{
    if (m_state != State::Insert)
        return;
    // The unfinished record is the last one, so cutting the buffer to the reduced count removes
    // exactly it: with three 32-byte records, 64 bytes remain. The first record then becomes
    // current, not the one that was current before the append.
    --m_count;
    m_records.truncate(static_cast<std::size_t>(m_count) * static_cast<std::size_t>(m_recordSize));
    m_state = State::Browse;
    m_appendTouched = false;
    m_current = m_count > 0 ? 0 : -1;
}

void TClientDataSet::first()
{
    if (!isOpen())
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(name()));
    if (m_state == State::Insert) {
        if (m_appendTouched)
            post();
        else
            cancel();
    }
    m_current = m_count > 0 ? 0 : -1;
}

int TClientDataSet::recordCount() const
{
    return m_state == State::Insert ? m_count - 1 : m_count;
}

void TClientDataSet::setRecNo(int recNo)
{
    // Moving is refused during an append because fields write to the current record, which must
    // stay the new one until it is settled.
    if (m_state != State::Browse || recNo < 1 || recNo > m_count)
        return;
    m_current = recNo - 1;
}

const std::byte* TClientDataSet::record(int index) const
{
    Q_ASSERT_X(index >= 0 && index < m_count, "TClientDataSet::record", "the record index is outside the table");
    // The pointer lasts only until the buffer changes: a later append may reallocate it, and
    // closing frees it.
    return m_records.data() + static_cast<std::size_t>(index) * static_cast<std::size_t>(m_recordSize);
}

QString TClientDataSet::value(int record, int fieldIndex) const
{
    Q_ASSERT_X(fieldIndex >= 0 && fieldIndex < fieldCount(), "TClientDataSet::value", "no field has that index");
    if (record < 0 || record >= m_count)
        return QString();
    return m_fields[static_cast<std::size_t>(fieldIndex)]->displayTextOf(this->record(record));
}

bool TClientDataSet::isNull(int record, int fieldIndex) const
{
    Q_ASSERT_X(fieldIndex >= 0 && fieldIndex < fieldCount(), "TClientDataSet::isNull", "no field has that index");
    if (record < 0 || record >= m_count)
        return true;
    return m_fields[static_cast<std::size_t>(fieldIndex)]->isNullIn(this->record(record));
}

std::optional<double> TClientDataSet::floatValue(int record, int fieldIndex) const
{
    const auto* field = dynamic_cast<const TFloatField*>(m_fields[static_cast<std::size_t>(fieldIndex)]);
    // isNull() also answers true for a record outside the table, so the read below touches only an
    // existing record.
    if (!field || isNull(record, fieldIndex))
        return std::nullopt;
    return field->valueInRecord(this->record(record));
}

void TClientDataSet::disableControls()
{
    ++m_disableCount;
}

void TClientDataSet::enableControls()
{
    Q_ASSERT_X(m_disableCount > 0, "TClientDataSet::enableControls", "enableControls() without disableControls()");
    if (m_disableCount <= 0)
        return;
    // After two disableControls() calls the first release leaves the count at 1 and stays silent;
    // the second sends a single notification, whatever happened in between.
    if (--m_disableCount == 0)
        notifyObservers();
}

void TClientDataSet::addObserver(IDataSetObserver* observer)
{
    // A second registration is ignored, so an observer is told once per change.
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void TClientDataSet::removeObserver(IDataSetObserver* observer)
{
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

void TClientDataSet::notifyObservers()
{
    // Every observer hears of the change even when an earlier one fails: the grid links follow
    // the table one after the other and a failing second link must not keep the first stale.
    std::exception_ptr first;
    // Observers may register or unregister while being told. The copy keeps the loop valid, the
    // check below skips those removed meanwhile, and those added wait for the next change.
    const std::vector<IDataSetObserver*> observers = m_observers;
    for (IDataSetObserver* o : observers) {
        if (std::find(m_observers.begin(), m_observers.end(), o) == m_observers.end())
            continue;
        try {
            o->dataSetChanged(*this);
        } catch (...) {
            // Only the first failure is kept for rethrowing; later ones are dropped.
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

void TClientDataSet::registerClass()
{
    ClassBuilder<TClientDataSet>("TClientDataSet", u"TComponent")
        .custom("Active", [](TClientDataSet&, const ObjectValue& v, const LoadContext&) {
            // A stored false is accepted without further action, as a new table starts closed.
            if (value::toBool(v))
                value::fail(v, QStringLiteral("a table without a data packet cannot be stored open"));
        })
        .ignored("Aggregates")
        .ignored("Params")
        .ignored("FieldDefs")
        .ignored("IndexDefs")
        .ignored("StoreDefs");
}

} // namespace tk
