/*
 * Gives TPath shapes data as text, points or object text and checks the points fitted to the
 * shape's size, when that fit is redone, what is repainted and which pixels are drawn. Tests set a
 * shape up, change its data and read fittedPath, or draw it offscreen with render and probe single
 * pixels. fitCount shows whether a step caused a new fit, so the counting tests compare it before
 * and after. Shapes belong to the fixture's owner and are not deleted here; one lent to a local
 * RepaintRecorder must be detached before the recorder goes out of scope.
 */
#include "ShapeTestSupport.h"

#include "toolkit/graphics/PathFit.h"
#include "toolkit/shapes/Path.h"

namespace tk::shapetest {
namespace {

constexpr AlphaColor Red = 0xFFFF0000U;

using TrackShape = ShapeFixture;

// The first points of the sample track and the two that set its x extent (16 and 42 of the
// stored track), enough to check the stretch on real-looking coordinates.
constexpr const char* kTrackText = "M41.37751,0.982506 L41.37754,0.982493 L41.37753,0.982512 "
                                   "L41.377365,0.982758 L41.379524,0.994824 L41.378014,0.998396";

// Size, brushes and thickness are set before any data, so the caller's setDataText fits against
// final settings: an area of 821 - 3 = 818 by 731 - 3 = 728. Tests that count fits take their
// starting count after this call, which keeps the set-up out of the sum.
TPath* makeTrack(ShapeFixture& f, TPath* p)
{
    Q_UNUSED(f);
    p->setBounds(0, 0, 821, 731);
    p->setFill(TBrush(TBrushKind::None));
    p->setStroke(TBrush(TBrushKind::Solid, Red));
    p->setStrokeThickness(3);
    return p;
}

TEST_F(TrackShape, stretch_fits_the_bounding_box_to_the_size_less_the_thickness)
{
    TPath* p = makeTrack(*this, make<TPath>());
    p->setDataText(kTrackText);
    const PathData& fitted = p->fittedPath();
    ASSERT_EQ(fitted.count(), 6U);
    const RectF box = fitted.bounds();
    EXPECT_FLOAT_EQ(box.left, 0.0f);
    EXPECT_FLOAT_EQ(box.top, 0.0f);
    EXPECT_NEAR(box.right, 818.0f, 1e-3);
    EXPECT_NEAR(box.bottom, 728.0f, 1e-3);
    EXPECT_FLOAT_EQ(fitted.points()[3].x, 0.0f) << "the westmost point touches the left edge";
    EXPECT_NEAR(fitted.points()[4].x, 818.0f, 1e-3);
    // Point 1 has the smallest y of the text, 0.982493, and point 5 the largest, 0.998396. Small y
    // lands at the top because the fit does not turn the y axis round.
    EXPECT_FLOAT_EQ(fitted.points()[1].y, 0.0f) << "the southmost point touches the top edge";
    EXPECT_EQ(fitted.points()[0].kind, PathPointKind::MoveTo);
    EXPECT_EQ(fitted.points()[5].kind, PathPointKind::LineTo);
    EXPECT_EQ(fitted, fitPathToSize(p->data(), 821, 731, 3));
}

TEST_F(TrackShape, refits_only_when_data_or_size_change)
{
    TPath* p = makeTrack(*this, make<TPath>());
    const int start = p->fitCount();
    p->setDataText(kTrackText);
    EXPECT_EQ(p->fitCount(), start + 1);
    // This must be a copy. A reference would follow the shape, and the comparison below would then
    // compare the fitted path with itself.
    const PathData afterLoad = p->fittedPath();

    p->setStrokeThickness(10);
    TBrush blue(TBrushKind::Solid, 0xFF0000FFU);
    p->setStroke(blue);
    (void)render(*p, 40, 40);
    EXPECT_EQ(p->fitCount(), start + 1) << "thickness, colour and painting keep the fitted path";
    EXPECT_EQ(p->fittedPath(), afterLoad) << "the geometry still spans 818 x 728";

    // The thickness of 10 set earlier did not refit, but it counts as soon as something else does:
    // 500 - 10 = 490 and 400 - 10 = 390.
    p->setSize(500, 400);
    EXPECT_EQ(p->fitCount(), start + 2);
    EXPECT_NEAR(p->fittedPath().bounds().right, 490.0f, 1e-3) << "the new fit uses the thickness now in force";
    EXPECT_NEAR(p->fittedPath().bounds().bottom, 390.0f, 1e-3);

    p->setSize(500, 400);
    EXPECT_EQ(p->fitCount(), start + 2) << "the same size is no change";

    p->setDataText("");
    EXPECT_EQ(p->fitCount(), start + 3) << "the empty text is data too";
    EXPECT_TRUE(p->fittedPath().isEmpty());
    EXPECT_EQ(p->dataText(), "");
}

TEST_F(TrackShape, setting_the_data_repaints_the_shape_area_once_with_room_for_miters)
{
    RepaintRecorder window;
    TPath* p = makeTrack(*this, make<TPath>());
    p->setParent(&window);
    p->setPosition({38, 25});
    // Attaching and moving the shape may already have asked for repaints, so the record is emptied
    // to count the data change alone.
    window.rects.clear();
    p->setDataText(kTrackText);
    ASSERT_EQ(window.rects.size(), 1U);
    const RectF r = window.rects.front();
    // With the shape at (38, 25), the left edge must be at 23 or less and the top at 10 or less.
    // The right edge must lie between 874 and 899, which allows room for the stroke but not a
    // repaint of the whole window.
    EXPECT_LE(r.left, 38.0f - 15.0f);
    EXPECT_LE(r.top, 25.0f - 15.0f);
    EXPECT_GE(r.right, 38.0f + 821.0f + 15.0f);
    EXPECT_GE(r.bottom, 25.0f + 731.0f + 15.0f);
    EXPECT_LE(r.right, 38.0f + 821.0f + 40.0f) << "only the shape's own surroundings";

    window.rects.clear();
    p->setStrokeThickness(3);
    EXPECT_TRUE(window.rects.empty()) << "writing the thickness it has does nothing";
    p->setStrokeThickness(4);
    EXPECT_FALSE(window.rects.empty());
    // The recorder is a local and dies at the end of the test, while the shape lives on with the
    // fixture, so the link is cut first.
    p->setParent(nullptr);
}

TEST_F(TrackShape, draws_a_red_three_pixel_line_with_square_ends)
{
    auto* p = make<TPath>();
    p->setBounds(10, 10, 41, 11);
    p->setFill(TBrush(TBrushKind::None));
    p->setStroke(TBrush(TBrushKind::Solid, Red));
    p->setStrokeThickness(3);
    // All points share one y, so the zero extent keeps them on the top edge (y 0), centred on it.
    p->setDataText("M0,0 L1,0");
    ASSERT_EQ(p->fittedPath().count(), 2U);
    EXPECT_FLOAT_EQ(p->fittedPath().points()[1].x, 38.0f);
    const QImage img = render(*p, 60, 30);
    // The line lies at y 10 of the picture and is 3 thick, so it covers 8.5 to 11.5: rows 9 and 10
    // are wholly inside, rows 6 and 13 outside. Along x it runs from 10 to 48, and the square ends
    // extend that to 8.5 and 49.5.
    EXPECT_EQ(pixelAt(img, 30, 9), Red);
    EXPECT_EQ(pixelAt(img, 30, 10), Red);
    EXPECT_EQ(pixelAt(img, 30, 13), White);
    EXPECT_EQ(pixelAt(img, 30, 6), White);
    EXPECT_EQ(pixelAt(img, 9, 10), Red) << "the square end reaches 1.5 px before the first point";
    EXPECT_EQ(pixelAt(img, 48, 10), Red) << "and 1.5 px past the last";
    EXPECT_EQ(pixelAt(img, 6, 10), White);
    EXPECT_EQ(pixelAt(img, 51, 10), White);
}

TEST_F(TrackShape, loading_fits_once_after_every_setting_is_applied)
{
    TPath* p = load<TPath>(R"(object Path1: TPath
  Data.Data = 'M0,0 L10,5 L20,10'
  Width = 103
  Height = 53
  Fill.Kind = bkNone
  Stroke.Color = claRed
  StrokeThickness = 3
end
)");
    ASSERT_NE(p, nullptr);
    // The data line comes before the size lines in the text, so fitting at each line would count
    // more than once. The single fit sees all of them: 103 - 3 = 100 and 53 - 3 = 50.
    EXPECT_EQ(p->fitCount(), 1) << "neither the data line nor the size lines fit during loading";
    EXPECT_NEAR(p->fittedPath().bounds().right, 100.0f, 1e-4);
    EXPECT_NEAR(p->fittedPath().bounds().bottom, 50.0f, 1e-4);
    EXPECT_EQ(p->stroke().color(), Red);
    EXPECT_EQ(p->fill().kind(), TBrushKind::None);
    EXPECT_EQ(p->dataText(), p->data().toText());
}

TEST_F(TrackShape, wrap_modes_place_the_points)
{
    PathData data;
    data.moveTo({10, 10});
    data.lineTo({30, 20});
    struct Row {
        const char* name;
        TPathWrapMode mode;
        RectF expected;
    };
    // A 100 x 60 shape without stroke; the data's box is 20 x 10.
    const Row rows[] = {
        {"stretch, each axis on its own", TPathWrapMode::Stretch, {0, 0, 100, 60}},
        {"original, as they are", TPathWrapMode::Original, {10, 10, 30, 20}},
        {"fit, evenly scaled and centred", TPathWrapMode::Fit, {0, 5, 100, 55}},
    };
    // Stretch scales by 100 / 20 = 5 across and 60 / 10 = 6 down. Fit takes the smaller factor, 5,
    // for both axes, giving 100 x 50, and splits the 10 pixels left over into 5 above and 5 below.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* p = make<TPath>();
        // Without a stroke no thickness is taken off, so the fit may use the full 100 x 60.
        p->setStroke(TBrush(TBrushKind::None));
        p->setSize(100, 60);
        p->setWrapMode(row.mode);
        p->setData(data);
        const RectF box = p->fittedPath().bounds();
        EXPECT_NEAR(box.left, row.expected.left, 1e-4);
        EXPECT_NEAR(box.top, row.expected.top, 1e-4);
        EXPECT_NEAR(box.right, row.expected.right, 1e-4);
        EXPECT_NEAR(box.bottom, row.expected.bottom, 1e-4);
    }
}

TEST_F(TrackShape, a_filled_glyph_without_stroke_uses_its_whole_rectangle)
{
    auto* p = make<TPath>();
    p->setBounds(0, 0, 10, 10);
    p->setStroke(TBrush(TBrushKind::None));
    p->setFill(TBrush(TBrushKind::Solid, Red));
    p->setDataText("M0,0 L1,0 L1,1 L0,1 Z");
    const QImage img = render(*p, 12, 12);
    EXPECT_EQ(pixelAt(img, 0, 0), Red);
    EXPECT_EQ(pixelAt(img, 9, 9), Red);
    EXPECT_EQ(pixelAt(img, 10, 10), White);
}

TEST_F(TrackShape, nothing_is_drawn_for_no_points_or_a_single_point)
{
    for (const char* text : {"", "M5,5"}) {
        SCOPED_TRACE(text);
        TPath* p = makeTrack(*this, make<TPath>());
        p->setBounds(0, 0, 30, 30);
        p->setDataText(text);
        EXPECT_TRUE(paintedBounds(render(*p, 30, 30)).isEmpty());
    }
}

// A long track read and fitted in pieces ends as read at once: fitted once for the shape's size,
// or, when the shape is resized while events are let through, for its new size. Given with the
// points its text reads as, the shape takes those and fits them in pieces the same way.
TEST_F(TrackShape, a_long_track_read_in_pieces_is_fitted_for_the_size_it_ends_with)
{
    std::string text = "M-3.7,40.4";
    for (std::size_t i = 1; i < kPathFitPiece * 3 / 2; ++i)
        text += "L-3." + std::to_string(7000 + i % 997) + ",40." + std::to_string(4000 + i / 997);
    // Read in one go, this is the reference for the rows that read in pieces and the ready-made
    // points for those that do not.
    const PathData read = PathData::fromText(text);
    const struct {
        const char* name;
        bool resizeMeanwhile;
        bool pointsAtHand;
    } rows[] = {
        {"same_size_throughout", false, false},
        {"resized_while_events_are_let_through", true, false},
        {"points_at_hand", false, true},
        {"points_at_hand_resized_while_they_are_fitted", true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TPath* p = makeTrack(*this, make<TPath>());
        const int start = p->fitCount();
        int calls = 0;
        // Resized at every pause, while reading as well as while fitting.
        const auto betweenPieces = [&] {
            ++calls;
            // The width differs at each pause, 401, then 402 and so on, so a fit begun for an
            // earlier size is out of date.
            if (row.resizeMeanwhile)
                p->setBounds(0, 0, 400.0f + static_cast<float>(calls), 300);
        };
        if (row.pointsAtHand)
            p->setDataText(text, read, betweenPieces);
        else
            p->setDataText(text, betweenPieces);
        // Reading pauses too, fitting once for this track.
        EXPECT_EQ(calls > 1, !row.pointsAtHand);
        EXPECT_GE(calls, 1);
        EXPECT_EQ(p->data(), read);
        EXPECT_EQ(p->fittedPath(), fitPathToSize(p->data(), p->width(), p->height(), 3));
        // Resizing may cause further fits, so the exact count is checked just for the rows that
        // keep their size.
        if (!row.resizeMeanwhile) {
            EXPECT_EQ(p->fitCount(), start + 1);
        }
    }
}

} // namespace
} // namespace tk::shapetest
