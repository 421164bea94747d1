/*
 * Loads a window definition from text and follows a string grid fed by a client data set. Data
 * runs from the table through DataSource2 and BindScopeDB1 to two links that share the same grid.
 * Window::load holds the table back while it appends points and then releases it in catchUp, where
 * the first link activates and builds the columns and cells. The second link is refused with an
 * observer exception, whose text catchUp keeps for the cases to check. What the grid shows
 * afterwards depends on whether the table is open at the release and whether an earlier load had
 * opened it.
 */
#include "toolkit/app/Form.h"
#include "toolkit/app/Registration.h"
#include "toolkit/core/Loader.h"
#include "toolkit/core/ObjectText.h"
#include "toolkit/data/BindDBGridLink.h"
#include "toolkit/data/ClientDataSet.h"
#include "toolkit/data/FloatField.h"
#include "toolkit/data/StringField.h"
#include "toolkit/grid/StringColumn.h"
#include "toolkit/grid/StringGrid.h"
#include "toolkit/rtl/Exception.h"
#include "toolkit/rtl/ScopedDecimalSeparator.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The window's grid, point table and bindings, as its definition gives them.
const char* const kDefinition = R"(object Form1: TForm
  object StringGrid1: TStringGrid
    Width = 672.000000000000000000
    Height = 577.000000000000000000
    StyleLookup = 'gridstyle'
    RowCount = 0
    RowHeight = 21.000000000000000000
    object StringColumn1: TStringColumn
      Header = 'Latitud'
      Width = 130.000000000000000000
      Height = 50.000000000000000000
      HitTest = False
    end
    object StringColumn2: TStringColumn
      Header = 'Longitud'
      Width = 135.000000000000000000
      Height = 50.000000000000000000
      HitTest = False
    end
    object StringColumn3: TStringColumn
      Header = 'Elevaci'#243'n'
      Width = 130.000000000000000000
      Height = 50.000000000000000000
      HitTest = False
    end
    object StringColumn4: TStringColumn
      Header = 'Fecha/hora'
      Width = 150.000000000000000000
      Height = 50.000000000000000000
      HitTest = False
    end
  end
  object _ClientDataSet1: TClientDataSet
    object cdslat: TFloatField
      FieldName = 'lat'
    end
    object cdslon: TFloatField
      FieldName = 'lon'
    end
    object cdsele: TFloatField
      FieldName = 'ele'
    end
    object cdstime: TStringField
      FieldName = 'time'
      Size = 30
    end
  end
  object DataSource2: TDataSource
    DataSet = _ClientDataSet1
  end
  object BindingsList1: TBindingsList
    UseAppManager = True
    object DBLinkStringGrid11: TBindDBGridLink
      Category = 'DB Links'
      DataSource = BindScopeDB1
      GridControl = StringGrid1
      Columns = <>
    end
    object BindDBGridLink1: TBindDBGridLink
      Category = 'DB Links'
      DataSource = BindScopeDB1
      GridControl = StringGrid1
      Columns = <
        item
          MemberName = 'lat'
          Header = 'Latitud'
          Width = 130
        end
        item
          MemberName = 'lon'
          Header = 'Longitud'
          Width = 135
        end
        item
          MemberName = 'ele'
          Header = 'Elevaci'#243'n'
          Width = 130
        end
        item
          MemberName = 'time'
          Header = 'Fecha/hora'
          Width = 150
        end>
    end
  end
  object BindScopeDB1: TBindScopeDB
    DataSource = DataSource2
  end
end
)";

// Compared for equality with the message of the caught exception, so it must match the toolkit's
// text exactly.
const QString kObserverMessage = QStringLiteral("Cannot have multiple single cast observers added to the observers collection");

// A window that also holds the non-visual components of a definition (tables, data sources,
// bindings): they are owned by the window and have no place in its visual tree.
class TestForm : public tk::TForm {
public:
    void addLoadedChild(tk::TComponent* child) override
    {
        // The cast gives null for a non-visual component, which is then left out of the tree;
        // findComponent still finds it by name, as Window needs.
        if (dynamic_cast<tk::TTreeObject*>(child))
            tk::TForm::addLoadedChild(child);
    }
};

// The window's table, grid and links, loaded from the definition.
struct Window {
    // Owns the loaded components; the pointers below are borrowed from it and valid only as long
    // as it lives.
    TestForm form;
    tk::TStringGrid* grid = nullptr;
    tk::TClientDataSet* table = nullptr;
    // This link has an empty column list, so it builds one column per field, headed by the field
    // name. The other link lists four columns with their own headers and widths.
    tk::TBindDBGridLink* fieldLink = nullptr;
    tk::TBindDBGridLink* listLink = nullptr;

    Window()
    {
        // The loader creates objects from the class names in the text, so the classes must be
        // registered before applyRoot runs.
        tk::registerToolkitClasses();
        const tk::ObjectNode node = tk::readObjectText(QString::fromUtf8(kDefinition));
        tk::Loader::applyRoot(node, form, {});
        // A missing name or another type gives null here; the first case asserts that all four
        // pointers are set, and the others rely on it.
        grid = dynamic_cast<tk::TStringGrid*>(form.findComponent(u"StringGrid1"));
        table = dynamic_cast<tk::TClientDataSet*>(form.findComponent(u"_ClientDataSet1"));
        fieldLink = dynamic_cast<tk::TBindDBGridLink*>(form.findComponent(u"DBLinkStringGrid11"));
        listLink = dynamic_cast<tk::TBindDBGridLink*>(form.findComponent(u"BindDBGridLink1"));
    }

    // What a GPX load does with the table: held back, opened by the first point, filled.
    void load(int points, bool failOnLast = false)
    {
        // Closing comes before the hold, so the links hear of it at once and clear the grid. The
        // close sets the row count to 0, which is why the count of 1 is set after it.
        if (table->isOpen())
            table->close();
        grid->setRowCount(1);
        table->disableControls();
        {
            // This block ends before the release, so texts are parsed with a dot while the cells
            // are formatted with the caller's separator.
            tk::ScopedDecimalSeparator dot(u'.');
            for (int i = 0; i < points; ++i) {
                // The first point opens the table, so a load of 0 points leaves it closed.
                if (!table->isOpen())
                    table->createDataSet();
                table->append();
                // Gives 0.5, 1.5, 2.5 and so on, so a cell's text tells which record it came from.
                table->fieldByName(u"lat")->setAsString(QStringLiteral("%1.5").arg(i));
                if (failOnLast && i == points - 1) {
                    EXPECT_THROW(table->fieldByName(u"lon")->setAsString(u"-3,7"), tk::EDatabaseError);
                    // Leaves the loop without posting: the last record has its lat set and is
                    // still being appended when the table is released.
                    break;
                }
                table->fieldByName(u"lon")->setAsString(u"-3.25");
                table->fieldByName(u"time")->setAsString(u"2012-05-01T10:00:00Z");
                table->post();
            }
        }
        // Stands only if no link activates; a link that does sets the row count from the records
        // it fills.
        grid->setRowCount(points);
        catchUp();
    }

    // The load command's final step: the observer failure of the second link is ignored.
    void catchUp()
    {
        try {
            // Observers are all told before the exception arrives here, so the first link has
            // already filled the grid when it is caught.
            table->enableControls();
        } catch (const tk::EObserverException& e) {
            lastObserverMessage = e.message();
        }
    }

    [[nodiscard]] QStringList headers() const
    {
        QStringList list;
        for (int i = 0; i < grid->columnCount(); ++i)
            list << grid->column(i)->header();
        return list;
    }
    [[nodiscard]] std::vector<float> widths() const
    {
        std::vector<float> list;
        for (int i = 0; i < grid->columnCount(); ++i)
            list.push_back(grid->column(i)->width());
        return list;
    }

    QString lastObserverMessage;
};

const QStringList kListHeaders{QStringLiteral("Latitud"), QStringLiteral("Longitud"), QString::fromUtf8("Elevación"),
                               QStringLiteral("Fecha/hora")};
// In the order of the fields in the definition, which is the order of the columns the first link
// builds.
const QStringList kFieldHeaders{QStringLiteral("lat"), QStringLiteral("lon"), QStringLiteral("ele"), QStringLiteral("time")};

TEST(GridBindingStates, window_created_shows_the_list_columns_and_no_rows)
{
    Window w;
    ASSERT_TRUE(w.grid && w.table && w.fieldLink && w.listLink);
    EXPECT_EQ(w.headers(), kListHeaders);
    EXPECT_EQ(w.widths(), (std::vector<float>{130, 135, 130, 150}));
    EXPECT_EQ(w.grid->rowCount(), 0);
    EXPECT_FALSE(w.fieldLink->isActive());
    EXPECT_FALSE(w.listLink->isActive());
}

TEST(GridBindingStates, catch_up_after_a_load_that_opened_the_table)
{
    Window w;
    tk::ScopedDecimalSeparator english(u'.');
    w.load(3);
    EXPECT_EQ(w.headers(), kFieldHeaders);
    // Columns built without a list get a width of 64, not the widths in the definition.
    EXPECT_EQ(w.widths(), (std::vector<float>{64, 64, 64, 64}));
    EXPECT_EQ(w.grid->rowCount(), 3);
    EXPECT_EQ(w.grid->cell(0, 0), QStringLiteral("0.5"));
    // The column comes first, then the row: this is lon in the third record.
    EXPECT_EQ(w.grid->cell(1, 2), QStringLiteral("-3.25"));
    EXPECT_EQ(w.grid->cell(2, 1), QString()) << "a null elevation shows empty";
    EXPECT_EQ(w.grid->cell(3, 1), QStringLiteral("2012-05-01T10:00:00Z"));
    // Grid rows count from 0 and record numbers from 1, so row 0 goes with record 1.
    EXPECT_EQ(w.grid->selectedRow(), 0);
    EXPECT_EQ(w.table->recNo(), 1);
    EXPECT_TRUE(w.fieldLink->isActive());
    EXPECT_FALSE(w.listLink->isActive());
    EXPECT_EQ(w.lastObserverMessage, kObserverMessage);
}

TEST(GridBindingStates, table_closed_by_the_next_load_removes_rows_and_columns)
{
    Window w;
    w.load(3);
    w.table->close();
    EXPECT_EQ(w.grid->columnCount(), 0);
    EXPECT_EQ(w.grid->rowCount(), 0);
    EXPECT_FALSE(w.fieldLink->isActive());
    // With the link inactive the grid takes a row count again, even without columns; load() does
    // this right after closing.
    w.grid->setRowCount(1);
    EXPECT_EQ(w.grid->rowCount(), 1);
}

TEST(GridBindingStates, catch_up_after_a_load_that_left_the_table_closed)
{
    // As the very first load: the list columns stay, over empty rows.
    Window first;
    first.grid->setRowCount(1);
    first.table->disableControls();
    // Set by hand, since load() opens the table as soon as it has a point; five rows without data
    // show that nothing fills or clears them.
    first.grid->setRowCount(5);
    first.catchUp();
    EXPECT_EQ(first.headers(), kListHeaders);
    EXPECT_EQ(first.grid->rowCount(), 5);
    EXPECT_EQ(first.grid->cell(0, 0), QString());
    EXPECT_TRUE(first.lastObserverMessage.isEmpty());

    // After a load that had opened the table: no columns at all.
    Window later;
    later.load(2);
    // Closes the table that the first load opened, which removes the columns, and adds no point
    // that would open it again and bring them back.
    later.load(0);
    EXPECT_EQ(later.grid->columnCount(), 0);
    EXPECT_EQ(later.grid->rowCount(), 0);
}

TEST(GridBindingStates, every_catch_up_that_finds_the_table_open_refuses_the_second_link)
{
    Window w;
    w.load(2);
    // Cleared so that the message checked below can only come from the second load.
    w.lastObserverMessage.clear();
    w.load(4);
    EXPECT_EQ(w.lastObserverMessage, kObserverMessage);
    EXPECT_EQ(w.headers(), kFieldHeaders);
    EXPECT_EQ(w.grid->rowCount(), 4);
    EXPECT_FALSE(w.listLink->isActive());
}

TEST(GridBinding, fills_at_most_two_hundred_records)
{
    Window w;
    w.load(250);
    EXPECT_EQ(w.table->recordCount(), 250);
    // load() had just asked for 250 rows; the link cuts that to 200, while the table keeps all its
    // records. Row 199, the last one, holds "199.5".
    EXPECT_EQ(w.grid->rowCount(), 200);
    EXPECT_EQ(w.grid->cell(0, 199), QStringLiteral("199.5"));
}

TEST(GridBinding, a_failed_load_posts_its_unfinished_record_at_the_catch_up)
{
    Window w;
    w.load(3, true);
    // The release settles the pending append: lat had been set, so the record is posted with 2.5
    // and a null lon, which shows as an empty cell.
    EXPECT_EQ(w.table->state(), tk::TClientDataSet::State::Browse);
    EXPECT_EQ(w.table->recordCount(), 3);
    EXPECT_EQ(w.grid->rowCount(), 3);
    EXPECT_EQ(w.grid->cell(0, 2), QStringLiteral("2.5"));
    EXPECT_EQ(w.grid->cell(1, 2), QString());
}

TEST(GridBinding, cells_use_the_separator_at_the_time_of_the_catch_up)
{
    Window w;
    tk::ScopedDecimalSeparator spanish(u',');
    w.load(1);
    EXPECT_EQ(w.grid->cell(0, 0), QStringLiteral("0,5"));
    EXPECT_EQ(w.grid->cell(1, 0), QStringLiteral("-3,25"));
    // The dot used inside load() has been undone, and the comma set here is in force again.
    EXPECT_EQ(tk::FormatSettings::global().decimalSeparator(), QChar(u','));
}

TEST(GridBinding, selecting_a_row_makes_its_record_current)
{
    Window w;
    w.load(5);
    w.grid->setSelectedRow(3);
    EXPECT_EQ(w.table->recNo(), 4);
    // Moves the selection from row 3 to row 2, and the current record follows from 4 to 3.
    w.grid->keyDown(Qt::Key_Up, QString(), Qt::NoModifier);
    EXPECT_EQ(w.table->recNo(), 3);
}

TEST(GridBinding, the_window_layout_can_size_the_columns_the_link_built)
{
    Window w;
    w.load(1);
    for (int i = 0; i < 3 && i < w.grid->columnCount(); ++i)
        w.grid->column(i)->setWidth(130);
    // The grid is 672 wide: less 390 for three columns of 130, and 20 more, that leaves 262.
    w.grid->column(3)->setWidth(w.grid->width() - 390 - 20);
    EXPECT_EQ(w.widths(), (std::vector<float>{130, 130, 130, 262}));
}

TEST(GridBinding, a_table_opened_while_not_held_back_activates_at_once)
{
    Window w;
    // Without a hold the links are told inside createDataSet, so the second link's refusal reaches
    // its caller; by then the first link is active and has built its columns.
    EXPECT_THROW(w.table->createDataSet(), tk::EObserverException);
    EXPECT_TRUE(w.fieldLink->isActive());
    EXPECT_EQ(w.headers(), kFieldHeaders);
    EXPECT_EQ(w.grid->rowCount(), 0);
}

} // namespace
