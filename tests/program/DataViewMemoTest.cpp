// The path view in the real window: the memo shows the track shape's path data as text, filled
// by "Ver path (SVG)" only while it is empty, and emptied by every load.
#include "ProgramFixture.h"

#include "toolkit/controls/Button.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/edits/Memo.h"
#include "toolkit/shapes/Path.h"
#include "tools/harness/WindowDriver.h"

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(FIXTURE_DIR "/views/") + QString::fromUtf8(name);
}

// The commands of a path text, each a letter standing alone between spaces.
int commandCount(const QString& text, QChar letter)
{
    int n = 0;
    for (const QString& word : text.split(u' '))
        n += word == QString(letter) ? 1 : 0;
    return n;
}

constexpr const char* kSampleStart = "M 41.3775100708008,0.982505977153778 L 41.3775405883789,0.982492983341217 ";

} // namespace

class DataViewMemo : public ProgramTest {
protected:
    void load(const QString& path)
    {
        answerer->chooseFile(path);
        driver::click(*window, *window->Button4);
    }
    void cancelledLoad()
    {
        answerer->cancelNextDialog();
        driver::click(*window, *window->Button4);
    }
    void toggle() { driver::click(*window, *window->chkVerData); }
    tk::TMemo& memo() { return *window->mmData; }
};

TEST_F(DataViewMemo, the_stored_sample_track_reads_back_as_move_then_lines)
{
    // The box is disabled until a load has got a file, and every load replaces the sample
    // track, so its handler is run here directly on the window as it was created.
    const QString sample = QString::fromStdString(window->Path1->dataText());
    EXPECT_TRUE(sample.startsWith(QString::fromUtf8(kSampleStart))) << sample.left(120).toStdString();
    window->chkVerDataChange(window->chkVerData);
    const QString text = memo().text();
    EXPECT_TRUE(text.startsWith(QString::fromUtf8(kSampleStart))) << text.left(120).toStdString();
    EXPECT_TRUE(text.endsWith(u' '));
    EXPECT_FALSE(text.contains(u'\n') || text.contains(u'\r'));
    EXPECT_EQ(commandCount(text, u'M'), 1);
    EXPECT_GT(commandCount(text, u'L'), 1);
    EXPECT_EQ(commandCount(text, u'C') + commandCount(text, u'Z'), 0);
    EXPECT_FALSE(memo().isVisible());
}

TEST_F(DataViewMemo, at_start_the_memo_is_hidden_and_empty)
{
    EXPECT_FALSE(memo().isVisible());
    EXPECT_TRUE(memo().text().isEmpty());
    EXPECT_FALSE(window->chkVerData->isEnabled());
}

TEST_F(DataViewMemo, checking_shows_the_loaded_track_and_a_load_empties_it)
{
    load(fixture("one_point.gpx"));
    EXPECT_TRUE(memo().text().isEmpty());
    EXPECT_FALSE(memo().isVisible());
    toggle();
    EXPECT_TRUE(memo().isVisible());
    EXPECT_EQ(memo().text(), QStringLiteral("M -3.25,41.5 "));

    // A new load empties the memo but leaves it shown; it is not refilled until a toggle.
    load(fixture("missing_children.gpx"));
    EXPECT_TRUE(memo().isVisible());
    EXPECT_TRUE(memo().text().isEmpty());
}

TEST_F(DataViewMemo, unchecking_after_a_load_fills_the_memo_while_hiding_it)
{
    load(fixture("one_point.gpx"));
    toggle();
    load(fixture("missing_children.gpx"));
    ASSERT_TRUE(memo().text().isEmpty());

    toggle();
    EXPECT_FALSE(window->chkVerData->isChecked());
    EXPECT_FALSE(memo().isVisible());
    const QString filled = memo().text();
    EXPECT_EQ(filled, QStringLiteral("M -3.5,40.25 L -3.75,40.5 L -4,40.75 L -4.25,41 "));

    // Checking again shows that text; a memo holding text is never refilled.
    window->Path1->setDataText("M 1,2 ");
    toggle();
    EXPECT_TRUE(memo().isVisible());
    EXPECT_EQ(memo().text(), filled);
}

TEST_F(DataViewMemo, a_memo_emptied_by_hand_is_refilled_at_the_next_toggle)
{
    load(fixture("one_point.gpx"));
    toggle();
    memo().setText(QStringLiteral("edited by hand"));
    toggle();
    toggle();
    EXPECT_EQ(memo().text(), QStringLiteral("edited by hand"));
    memo().setText(QString());
    toggle();
    EXPECT_EQ(memo().text(), QStringLiteral("M -3.25,41.5 "));
}

TEST_F(DataViewMemo, a_cancelled_load_leaves_an_empty_track_and_memo)
{
    load(fixture("one_point.gpx"));
    toggle();
    ASSERT_FALSE(memo().text().isEmpty());
    cancelledLoad();
    EXPECT_TRUE(window->Path1->dataText().empty());
    EXPECT_TRUE(memo().text().isEmpty());

    toggle();
    toggle();
    EXPECT_TRUE(window->chkVerData->isChecked());
    EXPECT_TRUE(memo().isVisible());
    EXPECT_TRUE(memo().text().isEmpty());
}
