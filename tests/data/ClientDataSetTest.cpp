/*
 * Drives a client data set through its life: createDataSet opens it empty, append and post add one
 * record at a time, and close empties it again. Table adds to the shared point table a helper that
 * writes one whole record, and the cases then read back state, counts, positions and values.
 * Recorder sits on the observer side and notes the open state at each notification, so the cases
 * with disableControls and enableControls can count how often it was told. Table does not open the
 * data set, so each case calls createDataSet before it appends.
 */
#include "tools/harness/PointTable.h"
#include "toolkit/data/ClientDataSet.h"
#include "toolkit/data/DataSetObserver.h"
#include "toolkit/data/FloatField.h"
#include "toolkit/data/StringField.h"
#include "toolkit/rtl/Exception.h"
#include "toolkit/rtl/ScopedDecimalSeparator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// Fills the fields in the order lat, lon, ele, time, the same order in which value() and isNull()
// number the columns from 0.
struct Table : PointTable {
    void appendPoint(const char16_t* la, const char16_t* lo, const char16_t* el, const char16_t* ti)
    {
        // Fixes the separator for this call only, so "41.5" parses under any setting; texts read
        // back later use the separator in force then.
        tk::ScopedDecimalSeparator dot(u'.');
        table.append();
        lat->setAsString(QString::fromUtf16(la));
        lon->setAsString(QString::fromUtf16(lo));
        ele->setAsString(QString::fromUtf16(el));
        time->setAsString(QString::fromUtf16(ti));
        table.post();
    }
};

// Records what it was told and can be made to fail.
struct Recorder : tk::IDataSetObserver {
    std::vector<bool> openStates;
    bool fail = false;
    bool destroyed = false;
    void dataSetChanged(tk::TClientDataSet& ds) override
    {
        // Noted before the throw below, so a failing recorder still shows that it was told.
        openStates.push_back(ds.isOpen());
        if (fail)
            throw tk::EObserverException(QStringLiteral("refused"));
    }
    void dataSetDestroyed(tk::TClientDataSet&) override { destroyed = true; }
};

TEST(ClientDataSet, create_needs_fields_and_opens_empty)
{
    tk::TClientDataSet bare;
    EXPECT_THROW(bare.createDataSet(), tk::EDatabaseError);
    EXPECT_FALSE(bare.isOpen());

    Table t;
    EXPECT_EQ(t.table.state(), tk::TClientDataSet::State::Inactive);
    t.table.createDataSet();
    EXPECT_TRUE(t.table.isOpen());
    EXPECT_EQ(t.table.state(), tk::TClientDataSet::State::Browse);
    EXPECT_EQ(t.table.recordCount(), 0);
    EXPECT_EQ(t.table.fieldByName(u"ELE"), t.ele);
    EXPECT_THROW((void)t.table.fieldByName(u"speed"), tk::EDatabaseError);
}

TEST(ClientDataSet, records_stay_in_append_order_and_are_compact)
{
    Table t;
    t.table.createDataSet();
    t.appendPoint(u"41.5", u"-3.25", u"", u"first");
    t.appendPoint(u"42", u"", u"700", u"second");
    EXPECT_EQ(t.table.recordCount(), 2);
    EXPECT_EQ(t.table.value(0, 0), QStringLiteral("41.5"));
    EXPECT_EQ(t.table.value(1, 3), QStringLiteral("second"));
    EXPECT_TRUE(t.table.isNull(0, 2));
    EXPECT_TRUE(t.table.isNull(1, 1));
    EXPECT_FALSE(t.table.isNull(1, 2));
    // Three numbers, their null flags and the 30 text bytes with their length fit in 56 bytes.
    EXPECT_EQ(t.table.recordSize(), 56);
}

TEST(ClientDataSet, append_and_post_move_between_insert_and_browse)
{
    Table t;
    t.table.createDataSet();
    t.table.append();
    EXPECT_EQ(t.table.state(), tk::TClientDataSet::State::Insert);
    EXPECT_EQ(t.table.recordCount(), 0) << "a record being appended is not counted yet";
    EXPECT_TRUE(t.lat->isNull()) << "a new record starts with every value null";
    t.table.post();
    EXPECT_EQ(t.table.state(), tk::TClientDataSet::State::Browse);
    EXPECT_EQ(t.table.recordCount(), 1);
}

struct SettleCase {
    const char* name;
    bool assignSomething;
    // One record is posted beforehand, so 2 means the unfinished one was kept and 1 means it was
    // dropped.
    int recordsAfterFirst;
};

class UnfinishedAppend : public ::testing::TestWithParam<SettleCase> {};

TEST_P(UnfinishedAppend, is_settled_by_moving_to_the_first_record)
{
    const SettleCase& c = GetParam();
    Table t;
    t.table.createDataSet();
    t.appendPoint(u"1", u"2", u"3", u"a");
    t.table.append();
    if (c.assignSomething) {
        tk::ScopedDecimalSeparator dot(u'.');
        t.lat->setAsString(u"41.5");
        // The rejected text leaves lon null but does not undo lat, so the record still counts as
        // changed and is posted.
        EXPECT_THROW(t.lon->setAsString(u"1,5"), tk::EDatabaseError);
    }
    t.table.first();
    EXPECT_EQ(t.table.state(), tk::TClientDataSet::State::Browse);
    EXPECT_EQ(t.table.recordCount(), c.recordsAfterFirst);
    // recNo counts from 1 while value() counts records from 0, so the settled second record is
    // read below as record 1.
    EXPECT_EQ(t.table.recNo(), 1);
    if (c.assignSomething) {
        EXPECT_EQ(t.table.value(1, 0), QStringLiteral("41.5"));
        EXPECT_TRUE(t.table.isNull(1, 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, UnfinishedAppend,
                         ::testing::Values(SettleCase{"posted_when_a_field_was_set", true, 2},
                                           SettleCase{"dropped_when_nothing_was_set", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClientDataSet, an_empty_assignment_counts_as_setting_a_field)
{
    Table t;
    t.table.createDataSet();
    t.table.append();
    // Empty text leaves the number null, yet first() posts the record instead of dropping it.
    t.lat->setAsString(u"");
    t.table.first();
    EXPECT_EQ(t.table.recordCount(), 1);
}

TEST(ClientDataSet, close_discards_records_and_an_unfinished_append)
{
    Table t;
    t.table.createDataSet();
    t.appendPoint(u"1", u"2", u"3", u"a");
    t.table.append();
    // With a field set, first() would post this record; close() must drop it all the same.
    t.lat->setAsString(u"5");
    t.table.close();
    EXPECT_FALSE(t.table.isOpen());
    EXPECT_EQ(t.table.recordCount(), 0);
    t.table.createDataSet();
    EXPECT_EQ(t.table.recordCount(), 0) << "a table created again starts empty";
}

TEST(ClientDataSet, set_rec_no_moves_the_current_record)
{
    Table t;
    t.table.createDataSet();
    t.appendPoint(u"1", u"", u"", u"");
    t.appendPoint(u"2", u"", u"", u"");
    t.appendPoint(u"3", u"", u"", u"");
    t.table.setRecNo(2);
    EXPECT_EQ(t.table.recNo(), 2);
    EXPECT_DOUBLE_EQ(t.lat->asFloat(), 2.0);
    // There are three records, so 7 is out of range: no exception, and the position stays at 2.
    t.table.setRecNo(7);
    EXPECT_EQ(t.table.recNo(), 2) << "a record number outside the table is ignored";
}

TEST(ClientDataSet, a_million_appends_are_kept)
{
    Table t;
    t.table.createDataSet();
    // Held for the whole case, because both parsing "-3.7038" and reading it back as text depend
    // on the separator.
    tk::ScopedDecimalSeparator dot(u'.');
    const QString time = QStringLiteral("2012-05-01T10:00:00Z");
    for (int i = 0; i < 1'000'000; ++i) {
        t.table.append();
        t.lat->setAsFloat(i);
        t.lon->setAsString(u"-3.7038");
        t.time->setAsString(time);
        t.table.post();
    }
    EXPECT_EQ(t.table.recordCount(), 1'000'000);
    EXPECT_EQ(t.table.value(999'999, 0), QStringLiteral("999999"));
    EXPECT_EQ(t.table.value(500'000, 1), QStringLiteral("-3.7038"));
    EXPECT_EQ(t.table.value(123'456, 3), time);
    // The loop leaves ele unassigned, so it must be null in a record picked from anywhere.
    EXPECT_TRUE(t.table.isNull(42, 2));
}

TEST(ClientDataSet, held_back_controls_hear_once_at_the_release)
{
    Table t;
    Recorder r;
    t.table.addObserver(&r);
    t.table.disableControls();
    // Holds are counted: two calls here need two releases before the creation is reported, and
    // then it is reported once.
    t.table.disableControls();
    t.table.createDataSet();
    t.table.enableControls();
    EXPECT_TRUE(r.openStates.empty()) << "nested holds release only at zero";
    t.table.enableControls();
    EXPECT_EQ(r.openStates, std::vector<bool>{true});
    t.table.close();
    EXPECT_EQ(r.openStates, (std::vector<bool>{true, false})) << "not held back, a close is told at once";
    // The recorder is declared after the table and so dies first; left registered, it would be
    // called by the table's destructor.
    t.table.removeObserver(&r);
}

TEST(ClientDataSet, release_tells_every_observer_before_passing_a_failure_on)
{
    Table t;
    Recorder failing;
    Recorder after;
    failing.fail = true;
    // The failing observer is registered first, so the second one hears only if the release
    // carries on past the exception.
    t.table.addObserver(&failing);
    t.table.addObserver(&after);
    t.table.disableControls();
    t.table.createDataSet();
    try {
        t.table.enableControls();
        FAIL() << "the observer's exception was swallowed";
    } catch (const tk::EObserverException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("refused"));
    }
    EXPECT_EQ(after.openStates.size(), 1u);
    // The hold has ended even though enableControls threw.
    EXPECT_FALSE(t.table.controlsDisabled());
    t.table.removeObserver(&failing);
    t.table.removeObserver(&after);
}

TEST(ClientDataSet, observers_hear_of_its_destruction)
{
    // Declared outside the inner block so that it outlives the table that reports to it.
    Recorder r;
    {
        Table t;
        t.table.addObserver(&r);
    }
    EXPECT_TRUE(r.destroyed);
}

} // namespace
