// Reading a 3D scene from object text: the settings land where the scene expects them.

#include "tools/harness/SceneFixture.h"

#include "toolkit/scene3d/PlainObject3D.h"

#include <cmath>

using namespace tk;
using namespace tk::test;

// Checks what the stored text gives view, layer and grid. Positions are compared with a float
// tolerance, because the text's long decimals are rounded when they become floats.
TEST(SceneLoad, stored_layer_settings_are_read)
{
    Scene scene;
    // Stops here if any of the three was not created, since the checks below dereference them.
    ASSERT_TRUE(scene.view && scene.layer && scene.grid);
    EXPECT_EQ(scene.view->color(), Background);
    EXPECT_EQ(scene.view->multisample(), TMultisample::FourSamples);
    EXPECT_TRUE(scene.view->usingDesignCamera());
    EXPECT_TRUE(scene.view->cameraName().isEmpty());

    TLayer3D& layer = *scene.layer;
    EXPECT_FLOAT_EQ(layer.position().x(), 2.43826866149902f);
    EXPECT_FLOAT_EQ(layer.position().y(), -0.26840877532959f);
    EXPECT_FLOAT_EQ(layer.position().z(), 2.07744074032234E-6f);
    EXPECT_EQ(layer.rotationAngles(), Vector3D(-20, 0, 0));
    // This is the same turn as the angles above: for -20 degrees about x the quaternion holds half
    // the angle, sin(-10°) = -0.1736 in x and cos(-10°) = 0.9848 in the scalar.
    EXPECT_EQ(layer.orientation(), Quaternion3D(-0.173648178577423f, 0, 0, 0.984807789325714f));
    EXPECT_EQ(layer.scale(), Vector3D(1, 1, 1));
    EXPECT_FLOAT_EQ(layer.depth(), 0.01f) << "a layer's depth is always 0.01";
    EXPECT_EQ(layer.margins(), RectMargins::uniform(10));
    EXPECT_EQ(layer.fill().kind(), TBrushKind::Solid);
    EXPECT_EQ(layer.fill().color(), Background);
    EXPECT_EQ(layer.styleLookup(), QStringLiteral("backgroundstyle"));
    EXPECT_EQ(layer.projection(), TProjection::Camera);
    EXPECT_FALSE(layer.isTwoSided());
    EXPECT_EQ(layer.parent(), scene.view);
    EXPECT_EQ(layer.viewport(), scene.view);

    TGrid3D& grid = *scene.grid;
    // The grid hangs below the layer, not directly below the view, yet both must report the same
    // viewport.
    EXPECT_EQ(grid.parent3D(), &layer);
    EXPECT_EQ(grid.viewport(), scene.view);
    EXPECT_FLOAT_EQ(grid.width(), 150);
    EXPECT_FLOAT_EQ(grid.height(), 150);
    EXPECT_FLOAT_EQ(grid.marks(), 1);
    EXPECT_FLOAT_EQ(grid.frequency(), 1);
    EXPECT_EQ(grid.lineColor(), 0x50505050U);
}

TEST(SceneLoad, surface_is_fifty_pixels_per_unit_rounded)
{
    Scene scene;
    // One side rounds down and the other up, so neither cutting nor always rounding up would pass.
    EXPECT_EQ(scene.layer->surfaceSize(), QSize(898, 781)) << "898.21 and 780.52 rounded";
    EXPECT_EQ(scene.layer->surface().size(), QSize(898, 781));

    // Rounded to the nearest pixel, not cut.
    scene.layer->setWidth(2.01f);
    scene.layer->setHeight(1.99f);
    // At fifty pixels per unit 2.01 gives 100.5 and 1.99 gives 99.5. Cutting would make them 100
    // and 99.
    EXPECT_EQ(scene.layer->surfaceSize(), QSize(101, 100));
    // The image itself must follow the new size, not just the size computed for it.
    EXPECT_EQ(scene.layer->surface().size(), QSize(101, 100));
}

TEST(SceneLoad, centred_child_is_laid_out_inside_the_margins)
{
    Scene scene({.grid = true, .centredChild = true});
    ASSERT_TRUE(scene.centred);
    // With margins of 10 the content area is 878 wide, so x is 10 + (878 - 821) / 2 = 38.5, and
    // the half pixel is dropped. Vertically it is 10 + (761 - 731) / 2 = 25.
    EXPECT_EQ(scene.centred->position(), (PointF{38, 25}));
    EXPECT_FLOAT_EQ(scene.centred->width(), 821);
    EXPECT_FLOAT_EQ(scene.centred->height(), 731);

    // Wider margins move it with the content area.
    scene.layer->setMargins({30, 10, 10, 10});
    // A left margin of 30 leaves a content width of 858, so x is 30 + (858 - 821) / 2 = 48.5,
    // again cut to a whole pixel. The top and bottom margins are unchanged, so y stays.
    EXPECT_EQ(scene.centred->position(), (PointF{48, 25}));
}

TEST(SceneLoad, contents_aligned_child_covers_the_whole_surface)
{
    Scene scene({.brightSurface = true});
    ASSERT_TRUE(scene.bright);
    // Unlike the centred child, this one ignores the layer's margins of 10 and starts at the
    // surface's corner.
    EXPECT_EQ(scene.bright->boundsRect(), (RectF{0, 0, 898, 781}));
}

TEST(SceneLoad, stored_orientation_wins_whatever_the_order_of_angles_and_quaternion)
{
    // The tree is built here without a Scene, so the class names in the text have to be registered
    // before the loader meets them.
    registerSceneTestClasses();
    const Quaternion3D stored(-0.173648178577423f, 0, 0, 0.984807789325714f);
    struct Row {
        const char* name;
        const char* lines;
    };
    // Both orders must end alike: an angle read after the quaternion must not replace it with an
    // orientation computed from the angles.
    const Row rows[] = {
        {"quaternion after the angles", "RotationAngle.X = -20\n  Quaternion = '(-0.173648178577423,0,0,0.984807789325714)'\n"},
        {"quaternion before the angles", "Quaternion = '(-0.173648178577423,0,0,0.984807789325714)'\n  RotationAngle.X = -20\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TComponent owner;
        // The prefix indents the row's first line only; the second line carries its own two spaces
        // inside the row.
        const QString text = QStringLiteral("object L: TLayer3D\n  ") + QLatin1String(row.lines) + QStringLiteral("end\n");
        auto* layer = dynamic_cast<TLayer3D*>(Loader::createTree(readObjectText(text), LoadContext{{}, &owner}));
        // The cast gives null when the root is not a TLayer3D, and the assertion keeps that from
        // being dereferenced.
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer->rotationAngles(), Vector3D(-20, 0, 0));
        EXPECT_EQ(layer->orientation(), stored);
    }
}

TEST(SceneLoad, angles_without_a_stored_orientation_turn_it)
{
    registerSceneTestClasses();
    TComponent owner;
    auto* dummy = dynamic_cast<TControl3D*>(
        Loader::createTree(readObjectText(u"object D: TDummy\n  RotationAngle.Z = 450\nend\n"), LoadContext{{}, &owner}));
    ASSERT_TRUE(dummy);
    // 450 is one whole turn more than 90, so 450 - 360 is what reads back.
    EXPECT_FLOAT_EQ(dummy->rotationAngle(Axis3D::Z), 90) << "stored brought into range";
    // With no quaternion in the text, the angle alone must produce the matrix. A quarter turn
    // about z sends (1, 0, 0) to (cos 90°, sin 90°, 0) = (0, 1, 0); the tolerance takes up the
    // float rounding of the sine and cosine.
    const Vector3D x = dummy->worldMatrix().mapVector({1, 0, 0});
    EXPECT_NEAR(x.x(), 0, 1e-5f);
    EXPECT_NEAR(x.y(), 1, 1e-5f) << "x turned toward y";
}

TEST(SceneLoad, plain_kinds_are_accepted_and_keep_their_names)
{
    registerSceneTestClasses();
    TComponent owner;
    // The light's type and colour and the camera's target only have to be accepted by the loader;
    // no check below reads them back.
    const char* text = R"(object V: TViewport3D
  Width = 100
  Height = 80
  object Dummy1: TDummy
    Position.Point = '(1,2,3)'
    object Light1: TLight
      LightType = ltDirectional
      Color = claWhite
    end
    object Camera1: TCamera
      Target = Dummy1
    end
  end
end
)";
    auto* view = dynamic_cast<TViewport3D*>(Loader::createTree(readObjectText(QString::fromUtf8(text)), LoadContext{{}, &owner}));
    ASSERT_TRUE(view);
    auto* dummy = dynamic_cast<TControl3D*>(view->findComponent(u"Dummy1"));
    // The light and the camera are nested in Dummy1, yet the view finds them by name directly.
    auto* light = dynamic_cast<TControl3D*>(view->findComponent(u"Light1"));
    auto* camera = dynamic_cast<TControl3D*>(view->findComponent(u"Camera1"));
    ASSERT_TRUE(dummy && light && camera);
    EXPECT_EQ(dummy->className(), QStringLiteral("TDummy"));
    EXPECT_EQ(light->className(), QStringLiteral("TLight"));
    EXPECT_EQ(camera->className(), QStringLiteral("TCamera"));
    EXPECT_TRUE(light->inheritsFrom(u"TControl3D"));
    EXPECT_EQ(dummy->position(), Vector3D(1, 2, 3));
    EXPECT_EQ(light->parent3D(), dummy);
    // The light stores no position of its own, so its local origin must land exactly on the
    // dummy's position.
    EXPECT_EQ(light->worldMatrix().mapPoint({0, 0, 0}), Vector3D(1, 2, 3)) << "placed through its 3D parent";

    // None of them draws anything.
    const QImage frame = view->frame();
    // The text gives the view no colour and its empty frame is opaque white, so a pixel of another
    // value would mean that something was drawn.
    EXPECT_FALSE(boundingBox(frame, [](QRgb p) { return p != qRgba(255, 255, 255, 255); }).has_value());
}

TEST(SceneLoad, run_time_paths_read_and_write_the_transform)
{
    Scene scene;
    TLayer3D& layer = *scene.layer;
    struct Row {
        const char* path;
        float value;
        float (*read)(const TLayer3D&);
    };
    // All rows work on one scene, so earlier values stay in force while later ones are written.
    // The -60 must read back as -60 and not as the equivalent 300.
    const Row rows[] = {
        {"Position.X", 1.5f, [](const TLayer3D& l) { return l.position().x(); }},
        {"Position.Y", -2.5f, [](const TLayer3D& l) { return l.position().y(); }},
        {"Position.Z", 5.0f, [](const TLayer3D& l) { return l.position().z(); }},
        {"Scale.X", 0.4f, [](const TLayer3D& l) { return l.scale().x(); }},
        {"Scale.Y", 2.0f, [](const TLayer3D& l) { return l.scale().y(); }},
        {"Scale.Z", 3.0f, [](const TLayer3D& l) { return l.scale().z(); }},
        {"RotationAngle.X", -60.0f, [](const TLayer3D& l) { return l.rotationAngle(Axis3D::X); }},
        {"RotationAngle.Y", 10.0f, [](const TLayer3D& l) { return l.rotationAngle(Axis3D::Y); }},
        {"RotationAngle.Z", 90.0f, [](const TLayer3D& l) { return l.rotationAngle(Axis3D::Z); }},
        {"Opacity", 0.5f, [](const TLayer3D& l) { return l.opacity(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        scene.write(layer, QString::fromLatin1(row.path), row.value);
        // The value is read both through the typed getter and through the path, so a path that
        // writes and reads the same wrong member is still caught.
        EXPECT_FLOAT_EQ(row.read(layer), row.value);
        EXPECT_FLOAT_EQ(scene.read(layer, QString::fromLatin1(row.path)), row.value);
    }
}

TEST(SceneLoad, a_spin_of_360_reads_back_as_0_and_leaves_no_turn)
{
    Scene scene;
    TLayer3D& layer = *scene.layer;
    const Quaternion3D before = layer.orientation();
    scene.write(layer, u"RotationAngle.Z", 90);
    // Going through 90 first makes 360 a real change of the angle, with a turn that has to be
    // undone.
    scene.write(layer, u"RotationAngle.Z", 360);
    EXPECT_EQ(layer.rotationAngle(Axis3D::Z), 0);
    const Quaternion3D after = layer.orientation();
    // The same turn, to rounding (q and -q are the same turn).
    const float dot = before.x() * after.x() + before.y() * after.y() + before.z() * after.z() + before.scalar() * after.scalar();
    // The dot product of two unit quaternions is the cosine of half the angle between them. A
    // quarter turn left over would give about 0.71 instead of 1.
    EXPECT_NEAR(std::abs(dot), 1.0f, 1e-5f);
}
