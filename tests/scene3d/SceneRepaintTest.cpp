// What is drawn again when: the layer's surface only when something on it changed, the frame
// only when the scene changed, and nothing of the scene for a 2D control over the view.

#include "tools/harness/SceneFixture.h"

using namespace tk;
using namespace tk::test;

namespace {

// True only when a single rectangle is at least as large as the 888 by 616 view. Smaller
// rectangles that together cover it do not count, positions are not looked at, and an empty list
// gives false.
bool coversMostOfTheView(const std::vector<RectF>& rects)
{
    for (const RectF& r : rects) {
        if (r.width() >= 888 && r.height() >= 616)
            return true;
    }
    return false;
}

} // namespace

TEST(SceneRepaint, moving_the_layer_renders_a_new_frame_but_keeps_the_surface)
{
    struct Row {
        const char* path;
        float value;
    };
    // Each value differs from the one the scene starts with, because writing an equal value would
    // leave the frame valid.
    const Row rows[] = {
        {"RotationAngle.X", -60}, {"RotationAngle.Z", 45}, {"Position.Z", 5}, {"Scale.X", 0.4f}, {"Scale.Y", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        // A new scene for each row keeps the transform and the counters of one row out of the
        // next.
        Scene scene({.grid = true, .brightSurface = true}, true);
        const QImage before = scene.render();
        const int frames = scene.view->renderedFrames();
        const int surfacePaints = scene.layer->surfaceRepaints();
        const int childPaints = scene.bright->paints();
        // The first render must have painted the child once; with a count of 0 the "unchanged"
        // check at the end would prove nothing.
        ASSERT_EQ(childPaints, 1);
        // Drops whatever was reported while the scene was built and first rendered, so that only
        // the write below is measured.
        scene.sink.rects.clear();

        scene.write(*scene.layer, QString::fromLatin1(row.path), row.value);
        // Has to be checked before the next render, which makes the frame valid again.
        EXPECT_FALSE(scene.view->isFrameValid());
        EXPECT_TRUE(coversMostOfTheView(scene.sink.rects)) << "the window is asked to repaint the view";
        const QImage after = scene.render();
        EXPECT_EQ(scene.view->renderedFrames(), frames + 1);
        EXPECT_NE(after, before);
        EXPECT_EQ(scene.layer->surfaceRepaints(), surfacePaints) << "the surface is reused";
        EXPECT_EQ(scene.bright->paints(), childPaints);
    }
}

TEST(SceneRepaint, writing_the_value_a_property_has_changes_nothing)
{
    Scene scene({}, true);
    (void)scene.render();
    // The values are taken from the scene rather than written as literals, so each write is of
    // exactly the float already held.
    const float values[] = {scene.layer->rotationAngle(Axis3D::X), scene.layer->position().z(), scene.layer->scale().x()};
    const char* paths[] = {"RotationAngle.X", "Position.Z", "Scale.X"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(paths[i]);
        scene.sink.rects.clear();
        scene.write(*scene.layer, QString::fromLatin1(paths[i]), values[i]);
        // This says something only because the render above left a valid frame behind.
        EXPECT_TRUE(scene.view->isFrameValid());
        EXPECT_TRUE(scene.sink.rects.empty());
    }
}

TEST(SceneRepaint, a_change_on_the_surface_repaints_it_once)
{
    Scene scene({.grid = true, .brightSurface = true, .marker = true}, true);
    (void)scene.render();
    // The counts after the first render serve as the baseline, so the checks below measure only
    // what the colour change causes.
    const int surfacePaints = scene.layer->surfaceRepaints();
    const int brightPaints = scene.bright->paints();
    const int markerPaints = scene.marker->paints();

    scene.marker->setColor(0xFF0000FFU);
    EXPECT_FALSE(scene.view->isFrameValid()) << "a change on the surface is a change of the scene";
    // Read before rendering, while the change is still waiting to be painted. The marker is 150
    // wide, and the limit of 200 leaves room for some border around it but not for the whole
    // surface of 898.
    const QRect dirty = scene.layer->dirtySurfaceRect();
    EXPECT_TRUE(dirty.contains(QRect(20, 20, 150, 150))) << "the marker's rectangle";
    EXPECT_LT(dirty.width(), 200) << "only the marker's part";
    const QImage image = scene.render();
    EXPECT_EQ(scene.layer->surfaceRepaints(), surfacePaints + 1);
    EXPECT_EQ(scene.marker->paints(), markerPaints + 1);
    // The child below the marker is painted again where the marker lies, clipped to that part.
    EXPECT_EQ(scene.bright->paints(), brightPaints + 1);
    // The bounds are loose so that the new blue is found even where filtering has mixed it a
    // little; the next check makes sure that nothing of the old colour is left.
    EXPECT_TRUE(boundingBox(image, [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 60; }).has_value());
    EXPECT_FALSE(boundingBox(image, isMarker).has_value());

    // Nothing changed since: neither the surface nor the frame is made again.
    const int frames = scene.view->renderedFrames();
    (void)scene.render();
    EXPECT_EQ(scene.layer->surfaceRepaints(), surfacePaints + 1);
    EXPECT_EQ(scene.view->renderedFrames(), frames);
}

TEST(SceneRepaint, a_control_moved_on_the_surface_shows_where_it_went_at_any_pixel_ratio)
{
    // The marker leaves a part of the surface that held it for one that held only the fill, so
    // the frame shows it there only if the surface's record of its plain parts follows the
    // repaint in the surface's own pixels.
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        // The first render is made at the same ratio, so the second one can repaint parts of an
        // existing surface instead of making a new one.
        Scene scene({.grid = true, .marker = true});
        (void)scene.render(ratio);
        scene.marker->setPosition({500, 400});
        const QImage moved = scene.render(ratio);

        // The reference scene has its marker moved before anything is rendered, so its surface
        // never held the marker at the old place.
        Scene fresh({.grid = true, .marker = true});
        fresh.marker->setPosition({500, 400});
        const QImage expected = fresh.render(ratio);
        ASSERT_EQ(moved.size(), QSize(qRound(888 * ratio), qRound(616 * ratio)));
        const auto where = boundingBox(expected, isMarker);
        // Two empty boxes would compare equal, so the marker must first be found in the reference.
        ASSERT_TRUE(where.has_value());
        // Comparing the boxes first shows where the marker went wrong; the comparison of whole
        // images then also catches leftovers elsewhere.
        EXPECT_EQ(boundingBox(moved, isMarker), where);
        EXPECT_TRUE(moved == expected) << "the moved marker's frame differs from a fresh one's";
    }
}

TEST(SceneRepaint, a_small_control_over_the_view_does_not_render_the_scene)
{
    Scene scene({.grid = true, .overlay = true}, true);
    (void)scene.render();
    const int frames = scene.view->renderedFrames();
    scene.sink.rects.clear();

    scene.overlay->setColor(0xFF0000FFU);
    scene.overlay->setX(301);
    EXPECT_TRUE(scene.view->isFrameValid());
    // Without this the loop below would pass on an empty list, although the control does need
    // repainting.
    ASSERT_FALSE(scene.sink.rects.empty());
    // Both the recolouring and the move may ask for the control's own area at most, 80 by 40, and
    // never for the whole view.
    for (const RectF& r : scene.sink.rects) {
        EXPECT_LE(r.width(), 80);
        EXPECT_LE(r.height(), 40);
    }
    const QImage image = scene.render();
    EXPECT_EQ(scene.view->renderedFrames(), frames) << "the kept frame is shown again";
    EXPECT_EQ(image.pixel(320, 600), 0xFF0000FFU) << "the control is painted over it";
}

TEST(SceneRepaint, a_clipped_paint_copies_only_that_part_of_the_frame)
{
    Scene scene({.grid = true});
    QImage image(888, 616, QImage::Format_ARGB32_Premultiplied);
    // Black stands for "not painted", as the view's own background is grey.
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setClipRect(QRect(100, 100, 50, 40));
    scene.view->paintTree(painter);
    painter.end();
    // The clip covers x 100 to 149 and y 100 to 139, so this pixel and the next are the nearest
    // ones diagonally outside two opposite corners.
    EXPECT_EQ(image.pixel(99, 99), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(150, 140), qRgb(0, 0, 0));
    EXPECT_NE(image.pixel(120, 120), qRgb(0, 0, 0));
}

TEST(SceneRepaint, resizing_the_view_renders_at_the_new_size)
{
    Scene scene;
    (void)scene.render();
    const int frames = scene.view->renderedFrames();
    scene.view->setSize(400, 300);
    // The resize only marks the frame as out of date. Asking for the frame then makes the new one,
    // and the count below shows that this happens once.
    EXPECT_FALSE(scene.view->isFrameValid());
    EXPECT_EQ(scene.view->frame().size(), QSize(400, 300));
    EXPECT_EQ(scene.view->renderedFrames(), frames + 1);
}

TEST(SceneRepaint, settings_of_the_grid_and_the_view_render_a_new_frame)
{
    struct Row {
        const char* name;
        void (*change)(Scene&);
    };
    // The rows reach the frame by different ways: through the grid, through the view itself, and
    // through the layer's surface, whose fill has to be painted again first.
    const Row rows[] = {
        {"grid line colour", [](Scene& s) { s.grid->setLineColor(0xFFFF0000U); }},
        {"grid spacing", [](Scene& s) { s.grid->setFrequency(2); }},
        {"grid opacity", [](Scene& s) { s.grid->setOpacity(0.5f); }},
        {"grid hidden", [](Scene& s) { s.grid->setVisible(false); }},
        {"grid removed", [](Scene& s) { s.grid->setParent(nullptr); }},
        {"background colour", [](Scene& s) { s.view->setColor(0xFF000000U); }},
        {"layer fill", [](Scene& s) { s.layer->setFillColor(0xFF000000U); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Made anew for each row, since changes such as removing the grid are not undone.
        Scene scene;
        const QImage before = scene.render();
        row.change(scene);
        EXPECT_FALSE(scene.view->isFrameValid());
        // An invalid frame alone is not enough: the setting must also show in the picture.
        EXPECT_NE(scene.render(), before);
    }
}
