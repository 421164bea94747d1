#pragma once

#include "toolkit/core/Component.h"
#include "toolkit/data/RecordBuffer.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace tk {

class IDataSetObserver;
class TField;

// An in-memory table with persistent fields. Records stay in the order they were appended and
// lie one after another in a single buffer of fixed-size records (values, null flags and text
// bytes inline), so appending a million records allocates nothing per record.
class TClientDataSet : public TComponent {
public:
    enum class State { Inactive, Browse, Insert };

    explicit TClientDataSet(TComponent* owner = nullptr);
    ~TClientDataSet() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TClientDataSet"); }
    static void registerClass();

    void addLoadedChild(TComponent* child) override;

    // The persistent fields in order; a field joins at the end.
    [[nodiscard]] const std::vector<TField*>& fields() const { return m_fields; }
    [[nodiscard]] int fieldCount() const { return static_cast<int>(m_fields.size()); }
    // The field with that name (without regard to case); throws EDatabaseError when missing.
    [[nodiscard]] TField* fieldByName(QStringView name) const;
    // The field with that name, or nullptr.
    [[nodiscard]] TField* findField(QStringView name) const;

    [[nodiscard]] bool isOpen() const { return m_state != State::Inactive; }
    [[nodiscard]] bool active() const { return isOpen(); }
    // Opens a closed table whose record layout exists (after createDataSet) or closes it.
    void setActive(bool active);
    [[nodiscard]] State state() const { return m_state; }

    // Lays the records out from the persistent fields and opens the table empty. Throws
    // EDatabaseError when there are no fields.
    void createDataSet();
    // Discards every record, any unfinished append included, and closes the table.
    void close();

    // Starts a new, empty record at the end; the table is then inserting. An append that is
    // still unfinished is posted first.
    void append();
    // Finishes the record being appended; the table is browsing again.
    void post();
    // Drops the record being appended.
    void cancel();
    // Moves to the first record. An unfinished append is settled first: kept when at least one
    // of its fields was assigned, dropped otherwise.
    void first();

    // The number of finished records (an append in progress is not counted).
    [[nodiscard]] int recordCount() const;
    // The current record, from 1; during an append the new record's place; 0 when empty.
    [[nodiscard]] int recNo() const { return m_current + 1; }
    // Makes a finished record current (from 1). Out of range is ignored.
    void setRecNo(int recNo);

    // The display text of a field in a finished or appending record (record index from 0).
    [[nodiscard]] QString value(int record, int fieldIndex) const;
    [[nodiscard]] bool isNull(int record, int fieldIndex) const;
    // The number held by a floating-point field of a record; nothing for null or another kind.
    [[nodiscard]] std::optional<double> floatValue(int record, int fieldIndex) const;

    // Holds back the notifications to bound controls; counted, so calls nest.
    void disableControls();
    // Releases one disableControls(); the release to zero tells every bound control to catch
    // up. An exception from a control is passed on after all of them have been told.
    void enableControls();
    [[nodiscard]] bool controlsDisabled() const { return m_disableCount > 0; }

    // Bound controls (data links) in the order they registered.
    void addObserver(IDataSetObserver* observer);
    void removeObserver(IDataSetObserver* observer);
    // Counts the openings, so an observer can tell "open again" from "still open".
    [[nodiscard]] unsigned openCount() const { return m_openCount; }

    // Record storage for the fields: the current record (nullptr when there is none).
    // Each of a record's fields takes it once per assignment, so it is inline.
    [[nodiscard]] std::byte* currentRecord()
    {
        if (m_current < 0 || m_current >= m_count)
            return nullptr;
        return m_records.data() + static_cast<std::size_t>(m_current) * static_cast<std::size_t>(m_recordSize);
    }
    [[nodiscard]] const std::byte* currentRecord() const { return const_cast<TClientDataSet*>(this)->currentRecord(); }
    [[nodiscard]] const std::byte* record(int index) const;
    // A field's value changed in the record being appended.
    void fieldAssigned() { m_appendTouched = true; }
    // Bytes per record, for measurements of the storage.
    [[nodiscard]] int recordSize() const { return m_recordSize; }

    // A field is placed in or taken out of this table (TField::setDataSet calls these).
    void attachField(TField* field);
    void detachField(TField* field);

private:
    void layOutRecords();
    void notifyObservers();
    void dropRecords();

    std::vector<TField*> m_fields;
    std::vector<IDataSetObserver*> m_observers;
    RecordBuffer m_records;
    std::vector<std::byte> m_blankRecord; // a record with every value null
    int m_recordSize = 0;
    int m_count = 0; // records in the buffer, an unfinished append included
    int m_current = -1;
    State m_state = State::Inactive;
    bool m_appendTouched = false;
    bool m_laidOut = false;
    int m_disableCount = 0;
    unsigned m_openCount = 0;
};

} // namespace tk
