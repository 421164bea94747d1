// The window's dark style sheet (resources/DarkStyle.style): its list of styles, that every
// style the window's controls take can be copied with the parts those controls bind, and the
// colours, gradients and animations that make up the look.

#include "tests/animation/AnimationTestObjects.h"

#include "toolkit/animation/ColorAnimation.h"
#include "toolkit/animation/FloatAnimation.h"
#include "toolkit/app/Form.h"
#include "toolkit/app/Registration.h"
#include "toolkit/controls/Button.h"
#include "toolkit/controls/CheckBox.h"
#include "toolkit/controls/StyledControl.h"
#include "toolkit/core/ClassRegistry.h"
#include "toolkit/core/Component.h"
#include "toolkit/core/Loader.h"
#include "toolkit/core/ObjectText.h"
#include "toolkit/effects/GlowEffect.h"
#include "toolkit/effects/InnerGlowEffect.h"
#include "toolkit/rtl/Exception.h"
#include "toolkit/shapes/BrushObject.h"
#include "toolkit/shapes/Image.h"
#include "toolkit/shapes/Path.h"
#include "toolkit/shapes/Rectangle.h"
#include "toolkit/shapes/Shape.h"
#include "toolkit/shapes/Text.h"
#include "toolkit/styles/StyleBook.h"
#include "toolkit/styles/StyleSheet.h"

#include <QDir>
#include <QFile>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace tk {
namespace {

// The folder is joined to the rest by literal concatenation, so FIXTURE_DIR has to be defined as a
// string literal when this is compiled.
const char* const kSheetPath = FIXTURE_DIR "/../../resources/DarkStyle.style";

// Returns an empty string when the file cannot be opened; sheet() turns that into a test failure.
QString sheetText()
{
    // Cleaned as text first: the fixture folder need not exist for the path to lead to the sheet.
    QFile file(QDir::cleanPath(QString::fromUtf8(kSheetPath)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// The sheet, read once for all tests; a read error fails the first test that asks for it.
const StyleSheet& sheet()
{
    // A local static is initialised once, on the first call, and lives until the program ends, so
    // node pointers taken from the sheet stay valid across tests. The checks inside use EXPECT and
    // ADD_FAILURE because a lambda that returns a value cannot use ASSERT. After a read error an
    // empty sheet is kept, so later tests fail on their lookups instead of using a null pointer.
    static const std::shared_ptr<const StyleSheet> read = [] {
        const QString text = sheetText();
        EXPECT_FALSE(text.isEmpty()) << "cannot read " << kSheetPath;
        try {
            return StyleSheet::fromText(text);
        } catch (const Exception& e) {
            ADD_FAILURE() << e.message().toStdString();
            return std::make_shared<const StyleSheet>();
        }
    }();
    return *read;
}

// Compares names without regard to case and returns the first match, or null when the node has no
// such property. The pointer leads into the node's own list, so it is good only while the node
// lives unchanged.
const ObjectProperty* propertyOf(const ObjectNode& node, QStringView name)
{
    for (const ObjectProperty& p : node.properties) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

// The style names in the order the sheet lists them, "droptargetstyle" twice.
const QStringList kStyleOrder = {
    "thumbbarstyle", "scrollbarvtrackstyle", "scrollbarhtrackstyle", "scrollbarleftbutton", "scrollbarrightbutton",
    "scrollbartopbutton", "scrollbarbottombutton", "hthumbstyle", "vthumbstyle", "trackstyle", "trackbarstyle",
    "scrollbarstyle", "smallscrollbarhtrackstyle", "smallscrollbarvtrackstyle", "smallscrollbarstyle",
    "scrollboxstyle", "framedscrollboxstyle", "backgroundstyle", "panelstyle", "calloutpanelstyle", "calendarstyle",
    "calendarlabelstyle", "statusbarstyle", "toolbarstyle", "expandercheckboxstyle", "expanderstyle",
    "groupboxstyle", "imagecontrolstyle", "buttonstyle", "colorbuttonstyle", "circlebuttonstyle",
    "cornerbuttonstyle", "speedbuttonstyle", "arcdialstyle", "splitterstyle", "editstyle", "transparentbuttonstyle",
    "transparentcirclebuttonstyle", "spinboxstyle", "clearingeditstyle", "popupboxstyle", "memostyle",
    "numberboxstyle", "labelstyle", "valuelabelstyle", "listboxstyle", "transparentlistboxstyle",
    "colorlistboxitemstyle", "listboxitemstyle", "tabitemstyle", "checkboxstyle", "radiobuttonstyle",
    "progressbarstyle", "sizegripstyle", "combolistboxstyle", "comboboxstyle", "comboeditstyle", "combopopupstyle",
    "expanderbuttonstyle", "treeviewstyle", "treeviewitemstyle", "treeviewexpanderbuttonstyle", "tabcontrolstyle",
    "droptargetstyle", "droptargetstyle", "textcellstyle", "checkcellstyle", "progresscellstyle", "popupcellstyle",
    "imagecellstyle", "headeritemstyle", "gridstyle", "menubarstyle", "menuviewstyle", "menuitemstyle",
    "menuseparatorstyle", "lblhttpStyle1",
};

class DarkStyle : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerToolkitClasses(); }

    // A copy of a style, as a control takes it; owned by the fixture.
    TTreeObject* copy(const char* styleName)
    {
        // Three things make this return null: no such style, an exception while building, or a
        // root that is not a visual object. All three record a failure first, so callers have only
        // to stop or skip. The failures do not end the test by themselves.
        const ObjectNode* node = sheet().find(QString::fromLatin1(styleName));
        if (!node) {
            ADD_FAILURE() << "no style " << styleName;
            return nullptr;
        }
        LoadContext context;
        context.owner = &m_owner;
        try {
            auto* root = dynamic_cast<TTreeObject*>(Loader::createTree(*node, context));
            EXPECT_NE(root, nullptr) << styleName << " is not a visual object";
            return root;
        } catch (const Exception& e) {
            ADD_FAILURE() << styleName << ": " << e.message().toStdString();
            return nullptr;
        }
    }

    // Builds a fresh copy of the whole style at each call. Parts fetched by two calls therefore
    // belong to different trees; to compare or relate parts of one tree, call copy once and search
    // below its root. Returns null, with a failure recorded, when the part is missing or of
    // another class.
    template <class T>
    T* part(const char* styleName, const char* partName)
    {
        TTreeObject* root = copy(styleName);
        if (!root)
            return nullptr;
        auto* found = dynamic_cast<T*>(root->findStyleResource(QString::fromLatin1(partName)));
        EXPECT_NE(found, nullptr) << styleName << " has no part " << partName << " of the expected kind";
        return found;
    }

    // Owns the trees built by copy, so they last until the end of the test and need no clean-up
    // there.
    TComponent m_owner;
};

// The objects of kind T below `root`, depth first in child order.
template <class T>
std::vector<T*> objectsBelow(TTreeObject& root)
{
    // The root itself is not tested, only what lies below it. An object is listed before its own
    // descendants, and the search goes on below a match, so nested objects of kind T are found as
    // well.
    std::vector<T*> found;
    for (TTreeObject* child : root.children()) {
        if (auto* t = dynamic_cast<T*>(child))
            found.push_back(t);
        for (T* deeper : objectsBelow<T>(*child))
            found.push_back(deeper);
    }
    return found;
}

// The outline of path data as Qt sees it, for probing which side of its box a glyph fills.
QPainterPath outlineOf(const PathData& data)
{
    QPainterPath path;
    for (const PathPoint& p : data.points()) {
        // Curve points are joined by straight lines, so control points become corners. That is
        // exact for glyphs made of straight edges and only a rough outline for curved ones.
        switch (p.kind) {
        case PathPointKind::MoveTo: path.moveTo(p.x, p.y); break;
        case PathPointKind::LineTo:
        case PathPointKind::CurveTo: path.lineTo(p.x, p.y); break;
        case PathPointKind::Close: path.closeSubpath(); break;
        }
    }
    return path;
}

// Lets the tables below write a gradient as pairs of colour and offset, in the order
// TGradientPoint takes them.
std::vector<TGradientPoint> stops(std::initializer_list<std::pair<AlphaColor, float>> list)
{
    std::vector<TGradientPoint> points;
    for (const auto& [color, offset] : list)
        points.push_back({color, offset});
    return points;
}

// --- The sheet as a whole ------------------------------------------------------------------

TEST_F(DarkStyle, root_is_a_client_layout_below_the_window_title_strip)
{
    const ObjectNode& root = sheet().root();
    EXPECT_EQ(root.name, QStringLiteral("_1"));
    EXPECT_EQ(root.className, QStringLiteral("TLayout"));
    const struct {
        const char* name;
        const char* value;
    } expected[] = {{"Align", "alClient"}, {"Position.Point", "(0,33)"}};
    // These are compared as the text the parser kept, before any object exists, so the check does
    // not depend on how the loader converts the values.
    for (const auto& e : expected) {
        const ObjectProperty* p = propertyOf(root, QString::fromLatin1(e.name));
        ASSERT_NE(p, nullptr) << e.name;
        EXPECT_EQ(p->value.text, QString::fromLatin1(e.value)) << e.name;
    }
    LoadContext context;
    context.owner = &m_owner;
    // Declared outside the try block because it is used after it. FAIL leaves the test at once, so
    // the code below runs only when the whole tree could be built.
    TComponent* whole = nullptr;
    try {
        whole = Loader::createTree(root, context);
    } catch (const Exception& e) {
        FAIL() << e.message().toStdString();
    }
    auto* layout = dynamic_cast<TControl*>(whole);
    ASSERT_NE(layout, nullptr);
    EXPECT_FLOAT_EQ(layout->width(), 673.0f);
    EXPECT_FLOAT_EQ(layout->height(), 682.0f);
    EXPECT_EQ(layout->align(), TAlignLayout::Client);
}

TEST_F(DarkStyle, holds_the_77_styles_in_their_order)
{
    const ObjectNode& root = sheet().root();
    QStringList names;
    for (const ObjectNode& child : root.children)
        names << styleNameOf(child);
    // This guards the table itself against a lost or doubled entry. The sheet's own count is
    // checked with EXPECT, so the comparison still runs on a mismatch and shows where the order
    // first departs. The loop stops at the shorter list to stay in range.
    ASSERT_EQ(kStyleOrder.size(), 77);
    EXPECT_EQ(names.size(), kStyleOrder.size());
    for (qsizetype i = 0; i < std::min(names.size(), kStyleOrder.size()); ++i)
        EXPECT_EQ(names[i].toStdString(), kStyleOrder[i].toStdString()) << "style " << i + 1;
}

TEST_F(DarkStyle, the_two_drop_targets_are_the_same_empty_layout_and_a_lookup_finds_the_first)
{
    const ObjectNode& root = sheet().root();
    std::vector<const ObjectNode*> targets;
    for (const ObjectNode& child : root.children) {
        if (styleNameOf(child) == QStringLiteral("droptargetstyle"))
            targets.push_back(&child);
    }
    ASSERT_EQ(targets.size(), 2u);
    // Writing both nodes as text compares the full content, properties included, without regard to
    // where in the sheet they stand.
    EXPECT_EQ(writeObjectText(*targets[0]), writeObjectText(*targets[1]));
    EXPECT_EQ(targets[0]->className, QStringLiteral("TLayout"));
    EXPECT_TRUE(targets[0]->children.empty());
    // The name is spelt with capitals here while the sheet has it in lower case, so this also
    // shows that lookup ignores case. Comparing addresses is what tells the first of the two equal
    // nodes from the second.
    EXPECT_EQ(sheet().find(u"DropTargetStyle"), targets[0]);

    auto* layout = dynamic_cast<TControl*>(copy("droptargetstyle"));
    ASSERT_NE(layout, nullptr);
    EXPECT_FLOAT_EQ(layout->width(), 50.0f);
    EXPECT_FLOAT_EQ(layout->height(), 50.0f);
}

// Every class and property of the sheet must be one our toolkit registers, so a typo or a
// missing registration shows up here with its line rather than as a style that silently fails.
TEST_F(DarkStyle, names_only_registered_classes_and_properties)
{
    // Problems are gathered rather than asserted one by one, so a single run lists them all.
    QStringList problems;
    // A lambda cannot name itself, so it is held in a std::function and captured by reference to
    // call itself for the children.
    std::function<void(const ObjectNode&)> check = [&](const ObjectNode& node) {
        const ClassInfo* info = ClassRegistry::instance().find(node.className);
        // A class that is unknown or cannot be created is reported once and its properties are
        // skipped, since there is nothing to check them against. Its children are still visited.
        if (!info || !info->canCreate()) {
            problems << QStringLiteral("line %1: class %2").arg(node.line).arg(node.className);
        } else {
            for (const ObjectProperty& p : node.properties) {
                if (!info->findProperty(p.name))
                    problems << QStringLiteral("line %1: %2.%3").arg(p.line).arg(node.className, p.name);
            }
        }
        for (const ObjectNode& child : node.children)
            check(child);
    };
    check(sheet().root());
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("\n")).toStdString();
}

// A style that names another style for one of its parts must name one the sheet holds, or the
// part would fall back to the light built-in look.
TEST_F(DarkStyle, every_style_lookup_inside_the_sheet_is_found_in_the_sheet)
{
    // Counting the lookups keeps the test from passing on a sheet, or a walk, that yields none at
    // all.
    int lookups = 0;
    std::function<void(const ObjectNode&)> check = [&](const ObjectNode& node) {
        if (const ObjectProperty* p = propertyOf(node, u"StyleLookup")) {
            ++lookups;
            EXPECT_NE(sheet().find(p->value.text), nullptr) << "line " << node.line << ": " << p->value.text.toStdString();
        }
        for (const ObjectNode& child : node.children)
            check(child);
    };
    check(sheet().root());
    EXPECT_GE(lookups, 16); // thumbs, tracks, arrow buttons and the spin box buttons
}

// --- The styles the window's controls take -------------------------------------------------

struct StyleParts {
    const char* style;
    const char* rootClass;
    // Names that findStyleResource must find below the root. An empty list means just the root's
    // class and style name are checked.
    QStringList parts;
};

// Shared by the two tests below. A style added here is checked both for its parts and for not
// being an empty layout.
const StyleParts kWindowStyles[] = {
    {"backgroundstyle", "TRectangle", {}},
    {"buttonstyle", "TLayout", {"background", "text"}},
    {"checkboxstyle", "TLayout", {"background", "checkmark", "text"}},
    {"trackbarstyle", "TLayout", {"htrack", "vtrack", "thumb"}},
    {"thumbbarstyle", "TLayout", {"background"}},
    {"labelstyle", "TLayout", {"text"}},
    {"lblhttpStyle1", "TLayout", {"text"}},
    {"statusbarstyle", "TRectangle", {"sizegrip"}},
    {"panelstyle", "TRectangle", {}},
    {"progressbarstyle", "TLayout", {"htrack", "hindicator", "vtrack", "vindicator"}},
    {"spinboxstyle", "TLayout", {"background", "foreground", "selection", "content", "minusbutton", "plusbutton"}},
    {"transparentcirclebuttonstyle", "TEllipse", {}},
    {"memostyle",
     "TLayout",
     {"background", "content", "vscrollbar", "hscrollbar", "vsmallscrollbar", "hsmallscrollbar", "sizegrip",
      "foreground", "selection"}},
    {"gridstyle",
     "TLayout",
     {"AlternatingRowBackground", "linefill", "background", "header", "content", "selection", "focus", "vscrollbar",
      "hscrollbar", "vsmallscrollbar", "hsmallscrollbar"}},
    {"headeritemstyle", "TLayout", {"background", "text"}},
    {"textcellstyle", "TLayout", {"foreground", "selection", "content"}},
    {"scrollbarstyle", "TLayout", {"background", "leftbutton", "rightbutton", "topbutton", "bottombutton", "htrack", "vtrack"}},
    {"smallscrollbarstyle", "TLayout", {"background", "htrack", "vtrack"}},
    {"sizegripstyle", "TLayout", {}},
    {"scrollbarhtrackstyle", "TRectangle", {"thumb"}},
    {"scrollbarvtrackstyle", "TRectangle", {"thumb"}},
    {"smallscrollbarhtrackstyle", "TRectangle", {"thumb"}},
    {"smallscrollbarvtrackstyle", "TRectangle", {"thumb"}},
    {"hthumbstyle", "TLayout", {"background"}},
    {"vthumbstyle", "TLayout", {"background"}},
    {"scrollbarleftbutton", "TRectangle", {}},
    {"scrollbarrightbutton", "TRectangle", {}},
    {"scrollbartopbutton", "TRectangle", {}},
    {"scrollbarbottombutton", "TRectangle", {}},
    {"editstyle", "TLayout", {"background", "foreground", "selection", "content"}},
    {"trackstyle", "TLayout", {"background", "thumb"}},
};

TEST_F(DarkStyle, every_style_the_window_uses_copies_with_the_parts_its_control_binds)
{
    // Each row gets its own copy. When that fails, copy has already reported it, so the row is
    // skipped and the others still run.
    for (const StyleParts& s : kWindowStyles) {
        SCOPED_TRACE(s.style);
        TTreeObject* root = copy(s.style);
        if (!root)
            continue;
        // The class name has to match exactly, while the style name is compared without regard to
        // case, as the sheet's lookup does.
        EXPECT_EQ(root->className(), QString::fromLatin1(s.rootClass));
        EXPECT_EQ(root->styleName().compare(QString::fromLatin1(s.style), Qt::CaseInsensitive), 0);
        for (const QString& name : s.parts)
            EXPECT_NE(root->findStyleResource(name), nullptr) << "part " << name.toStdString();
    }
}

TEST_F(DarkStyle, the_styles_the_window_uses_are_not_mere_placeholders)
{
    // A place-holder is an empty layout; each of these draws itself or holds parts.
    for (const StyleParts& s : kWindowStyles) {
        SCOPED_TRACE(s.style);
        TTreeObject* root = copy(s.style);
        if (!root)
            continue;
        // A shape passes without children because its own fill or border is its look; a layout has
        // no look of its own and needs at least one child.
        EXPECT_TRUE(dynamic_cast<TShape*>(root) != nullptr || !root->children().empty());
    }
}

// --- Surfaces, borders and gradients -------------------------------------------------------

struct Surface {
    const char* name;
    const char* style;
    const char* part; // empty: the style's root
    std::vector<TGradientPoint> gradient; // empty: a solid fill of `solid`
    AlphaColor solid;
    // Read only for gradient rows: true expects the gradient to run across the shape, false down
    // it. Solid rows leave it false.
    bool leftToRight;
    bool border;
    // Read only when `border` is true; rows without a border hold 0 here and expect a stroke of
    // kind None.
    AlphaColor borderColor;
};

// The gradient list decides how a row is read. An empty one, as for the memo, makes the test
// expect the solid colour 0xFF333333; a filled one, as for the button, makes it compare the stops,
// and the 0 after it is ignored. Rows name a part when the surface lies inside the style, or ""
// when the root is the surface.
const Surface kSurfaces[] = {
    {"window_background", "backgroundstyle", "", {}, 0xFF505050, false, false, 0},
    {"panel", "panelstyle", "", stops({{0xFF404040, 0}, {0xFF404040, 0.698181808f}, {0xFF303030, 1}}), 0, false, true,
     0xFF303030},
    {"status_bar", "statusbarstyle", "", stops({{0xFF5A5A5A, 0}, {0xFF3D3D3D, 0.525179863f}, {0xFF303030, 1}}), 0,
     false, true, 0xFF222222},
    {"button", "buttonstyle", "background", stops({{0xFF505050, 0}, {0xFF303030, 1}}), 0, false, true, 0xFF222222},
    {"header_item", "headeritemstyle", "background", stops({{0xFF505050, 0}, {0xFF303030, 1}}), 0, false, true,
     0xFF222222},
    {"check_box", "checkboxstyle", "background", stops({{0xFF606060, 0}, {0xFF303030, 1}}), 0, false, true, 0xFF202020},
    {"slider_thumb", "thumbbarstyle", "background", stops({{0xFF606060, 0}, {0xFF303030, 1}}), 0, false, true,
     0xFF202020},
    {"slider_track", "trackbarstyle", "htrack", stops({{0xFF303030, 0}, {0xFF606060, 1}}), 0, false, true, 0xFF303030},
    {"upright_slider_track", "trackbarstyle", "vtrack", stops({{0xFF303030, 0}, {0xFF606060, 1}}), 0, true, true,
     0xFF303030},
    {"progress_track", "progressbarstyle", "htrack", stops({{0xFF303030, 0}, {0xFF606060, 1}}), 0, false, true,
     0xFF303030},
    {"progress_fill", "progressbarstyle", "hindicator", stops({{0xFFF5CD76, 0}, {0xFF9F7009, 1}}), 0, false, false, 0},
    {"upright_progress_fill", "progressbarstyle", "vindicator", stops({{0xFFF5CD76, 0}, {0xFF9F7009, 1}}), 0, true,
     false, 0},
    {"memo", "memostyle", "background", {}, 0xFF333333, false, true, 0xFF202020},
    {"spin_box", "spinboxstyle", "background", {}, 0xFF333333, false, true, 0xFF202020},
    {"grid", "gridstyle", "background", {}, 0xFF404040, false, true, 0xFF303030},
    {"grid_selected_row", "gridstyle", "selection", {}, 0xFF936639, false, false, 0},
    {"grid_focused_cell", "gridstyle", "focus", {}, 0xAF404040, false, false, 0},
    {"scroll_bar", "scrollbarstyle", "background", {}, 0xFF484848, false, false, 0},
    {"horizontal_scroll_thumb", "hthumbstyle", "background", stops({{0xFFF4BB40, 0}, {0xFF674704, 1}}), 0, false, true,
     0xFF404040},
    {"vertical_scroll_thumb", "vthumbstyle", "background", stops({{0xFFF4BB40, 0}, {0xFF674704, 1}}), 0, true, true,
     0xFF404040},
    {"horizontal_scroll_track", "scrollbarhtrackstyle", "", stops({{0xFF606060, 0}, {0xFF303030, 1}}), 0, false, false,
     0},
    {"vertical_scroll_track", "scrollbarvtrackstyle", "", stops({{0xFF606060, 0}, {0xFF303030, 1}}), 0, true, false, 0},
    {"left_arrow", "scrollbarleftbutton", "", stops({{0xFF606060, 0}, {0xFF303030, 1}}), 0, false, false, 0},
    {"right_arrow", "scrollbarrightbutton", "", stops({{0xFF606060, 0}, {0xFF303030, 1}}), 0, false, false, 0},
    {"top_arrow", "scrollbartopbutton", "", stops({{0xFF606060, 0}, {0xFF303030, 1}}), 0, true, false, 0},
    {"bottom_arrow", "scrollbarbottombutton", "", stops({{0xFF606060, 0}, {0xFF303030, 1}}), 0, true, false, 0},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Surface. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const Surface& s, std::ostream* os)
{
    *os << s.name;
}

// Combines the fixture, with its class registration and copy, with one table row per test.
class DarkStyleSurface : public DarkStyle, public ::testing::WithParamInterface<Surface> {};

TEST_P(DarkStyleSurface, has_its_fill_and_border)
{
    const Surface& s = GetParam();
    TTreeObject* root = copy(s.style);
    ASSERT_NE(root, nullptr);
    // The first character tells whether a part is named; for "" it is the terminating zero, and
    // the root itself is the surface. A missing part gives null, which the cast passes on to the
    // check below.
    TTreeObject* object = *s.part ? root->findStyleResource(QString::fromLatin1(s.part)) : root;
    auto* shape = dynamic_cast<TShape*>(object);
    ASSERT_NE(shape, nullptr) << "no shape " << s.part;
    EXPECT_FALSE(shape->hitTest()) << "a shape of a look must leave the mouse to its control";
    const TBrush& fill = shape->fill();
    if (s.gradient.empty()) {
        EXPECT_EQ(fill.kind(), TBrushKind::Solid);
        EXPECT_EQ(fill.color(), s.solid);
    } else {
        ASSERT_EQ(fill.kind(), TBrushKind::Gradient);
        const std::vector<TGradientPoint>& points = fill.gradient().points;
        // The count must match before the loop, which indexes the expected list by the positions
        // of the actual one.
        ASSERT_EQ(points.size(), s.gradient.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].color, s.gradient[i].color) << "stop " << i;
            EXPECT_FLOAT_EQ(points[i].offset, s.gradient[i].offset) << "stop " << i;
        }
        const PointF start = fill.gradient().startPosition;
        const PointF stop = fill.gradient().stopPosition;
        // Positions are fractions of the shape. Across means from the middle of the left side, (0,
        // 0.5), to the middle of the right, (1, 0.5). Down means y from 0 to 1 with the same x at
        // both ends; which x does not matter, since it does not change a straight vertical
        // gradient.
        if (s.leftToRight) {
            EXPECT_EQ(start, (PointF{0, 0.5f}));
            EXPECT_EQ(stop, (PointF{1, 0.5f}));
        } else {
            EXPECT_EQ(start.y, 0.0f);
            EXPECT_EQ(stop.y, 1.0f);
            EXPECT_EQ(start.x, stop.x);
        }
    }
    if (s.border) {
        // The colour alone would not prove a visible border, because a stroke of kind None can
        // hold a colour too.
        EXPECT_NE(shape->stroke().kind(), TBrushKind::None);
        EXPECT_EQ(shape->stroke().color(), s.borderColor);
    } else {
        EXPECT_EQ(shape->stroke().kind(), TBrushKind::None);
    }
}

// The row's name becomes part of the test name. GoogleTest accepts only letters, digits and
// underscores there and wants no name twice, so new rows must keep to that.
INSTANTIATE_TEST_SUITE_P(Table, DarkStyleSurface, ::testing::ValuesIn(kSurfaces),
                         [](const ::testing::TestParamInfo<Surface>& info) { return std::string(info.param.name); });

TEST_F(DarkStyle, the_status_bar_draws_only_its_top_border_and_keeps_a_size_grip_on_the_right)
{
    auto* bar = dynamic_cast<TRectangle*>(copy("statusbarstyle"));
    ASSERT_NE(bar, nullptr);
    // Compares the whole set, so a further side drawn would fail as well as a missing top.
    EXPECT_EQ(bar->sides(), TSides(TSide::Top));
    auto* grip = dynamic_cast<TStyledControl*>(bar->findStyleResource(u"sizegrip"));
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->className(), QStringLiteral("TSizeGrip"));
    EXPECT_EQ(grip->align(), TAlignLayout::Right);
    EXPECT_FLOAT_EQ(grip->width(), 20.0f);
    EXPECT_EQ(grip->padding(), (RectMargins{2, 2, 2, 2}));
}

TEST_F(DarkStyle, the_scroll_arrow_buttons_round_only_their_outer_corners)
{
    // The two rounded corners lie on the side facing away from the track: the left button rounds
    // its left pair, the top button its upper pair. The set is compared as a whole, so a third
    // rounded corner fails too.
    const struct {
        const char* style;
        TCorners corners;
        float width, height;
    } cases[] = {
        {"scrollbarleftbutton", TCorners(TCorner::TopLeft) | TCorner::BottomLeft, 19, 18},
        {"scrollbarrightbutton", TCorners(TCorner::TopRight) | TCorner::BottomRight, 17, 18},
        {"scrollbartopbutton", TCorners(TCorner::TopLeft) | TCorner::TopRight, 16, 19},
        {"scrollbarbottombutton", TCorners(TCorner::BottomLeft) | TCorner::BottomRight, 17, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        auto* button = dynamic_cast<TRectangle*>(copy(c.style));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->corners(), c.corners);
        EXPECT_FLOAT_EQ(button->xRadius(), 2.0f);
        EXPECT_FLOAT_EQ(button->width(), c.width);
        EXPECT_FLOAT_EQ(button->height(), c.height);
    }
}

// --- Text colours and brushes --------------------------------------------------------------

TEST_F(DarkStyle, texts_are_light_on_the_dark_surfaces)
{
    const struct {
        const char* style;
        AlphaColor color;
        const char* text;
        bool underlined;
    } cases[] = {
        {"labelstyle", 0xFFE0E0E0, "label", false},
        {"lblhttpStyle1", 0xFFE0E0E0, "label", true},
        {"buttonstyle", 0xFFE0E0E0, "button", false},
        {"headeritemstyle", 0xFFE0E0E0, "button", false},
        {"checkboxstyle", claWhite, "CheckBox", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        auto* text = part<TText>(c.style, "text");
        ASSERT_NE(text, nullptr);
        // A text shape is drawn in its fill colour, so the fill is what decides whether the text
        // can be read on the dark surface.
        EXPECT_EQ(text->fill().color(), c.color);
        EXPECT_EQ(text->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(text->font().underline, c.underlined);
        EXPECT_FALSE(text->hitTest());
    }
}

TEST_F(DarkStyle, the_link_style_shows_a_hand_cursor_on_objects_that_never_take_the_mouse)
{
    auto* root = dynamic_cast<TControl*>(copy("lblhttpStyle1"));
    ASSERT_NE(root, nullptr);
    auto* text = dynamic_cast<TControl*>(root->findStyleResource(u"text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(root->cursor(), Qt::PointingHandCursor);
    EXPECT_EQ(text->cursor(), Qt::PointingHandCursor);
    EXPECT_FALSE(root->hitTest());
    EXPECT_FALSE(text->hitTest());
    EXPECT_EQ(text->align(), TAlignLayout::Client);
}

TEST_F(DarkStyle, edit_memo_and_cell_styles_carry_their_text_and_selection_brushes)
{
    const struct {
        const char* style;
        const char* brush;
        AlphaColor color;
    } cases[] = {
        {"memostyle", "foreground", 0xFFEAEAEA},      {"memostyle", "selection", 0x70F69E2D},
        {"spinboxstyle", "foreground", 0xFFEAEAEA},   {"spinboxstyle", "selection", 0x70F69E2D},
        {"textcellstyle", "foreground", 0xFFEAEAEA},  {"textcellstyle", "selection", 0x70F69E2D},
        {"editstyle", "foreground", 0xFFEAEAEA},      {"editstyle", "selection", 0x70F69E2D},
        {"gridstyle", "AlternatingRowBackground", 0x20000000}, {"gridstyle", "linefill", 0xFF202020},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + c.brush);
        // These parts hold a brush for the control to use. The top byte of the colour is its
        // opacity: the selection's 0x70 is 112 of 255, so what lies beneath shows through, and the
        // alternating row's 0x20 is a faint black, 32 of 255.
        auto* brush = part<TBrushObject>(c.style, c.brush);
        ASSERT_NE(brush, nullptr);
        EXPECT_EQ(brush->brush().color(), c.color);
    }
}

// --- Animations and effects ----------------------------------------------------------------

struct ColorAnim {
    float duration;
    const char* trigger;
    // An empty string means the animation has no inverse trigger; the way back is then a second
    // animation of its own.
    const char* triggerInverse;
    AlphaColor start, stop;
};

// Looks at the direct children only, so animations held by nested parts do not count. The order of
// the expected list matters, as it is compared with the children's order. An ASSERT here leaves
// this helper, not the calling test; a null holder is reported and the caller carries on.
void expectColorAnimations(TTreeObject* holder, const std::vector<ColorAnim>& expected, const char* property = "Fill.Color")
{
    ASSERT_NE(holder, nullptr);
    std::vector<TColorAnimation*> found;
    for (TTreeObject* child : holder->children()) {
        if (auto* a = dynamic_cast<TColorAnimation*>(child))
            found.push_back(a);
    }
    // Ensures that both lists can be indexed together below, and that the holder has no further
    // colour animation.
    ASSERT_EQ(found.size(), expected.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(found[i]->duration(), expected[i].duration);
        EXPECT_EQ(found[i]->trigger(), QString::fromLatin1(expected[i].trigger));
        EXPECT_EQ(found[i]->triggerInverse(), QString::fromLatin1(expected[i].triggerInverse));
        EXPECT_EQ(found[i]->startValue(), expected[i].start);
        EXPECT_EQ(found[i]->stopValue(), expected[i].stop);
        EXPECT_EQ(found[i]->propertyName().compare(QString::fromLatin1(property), Qt::CaseInsensitive), 0);
    }
}

TEST_F(DarkStyle, a_button_lightens_under_the_mouse_and_darkens_when_pressed)
{
    // The hover animation ends at 0xFF707070, where the press animation starts, so pressing a
    // hovered button does not jump. The hover triggers also require IsPressed=false, which keeps
    // the two from competing for the same colour while the button is held. The inverse triggers
    // lead each one back.
    expectColorAnimations(part<TRectangle>("buttonstyle", "background"),
                          {{0.2f, "IsMouseOver=true;IsPressed=false", "IsMouseOver=false;IsPressed=false", 0xFF505050, 0xFF707070},
                           {0.2f, "IsPressed=true", "IsPressed=false", 0xFF707070, 0xFF404040}});
}

TEST_F(DarkStyle, the_check_mark_fades_in_and_goes_at_once)
{
    auto* mark = part<TPath>("checkboxstyle", "checkmark");
    ASSERT_NE(mark, nullptr);
    // The mark is already in its final colour but with an opacity of 0, so the animations below
    // change only the top byte and no other hue appears on the way.
    EXPECT_EQ(mark->fill().color(), 0x00F5AB28u);
    EXPECT_EQ(mark->stroke().kind(), TBrushKind::None);
    EXPECT_FLOAT_EQ(mark->width(), 11.0f);
    EXPECT_FLOAT_EQ(mark->height(), 11.0f);
    EXPECT_FALSE(mark->data().isEmpty());
    // Fading in takes 0.1, while the way out takes about 0.0001, a thousandth of that, so the mark
    // is gone with the next step of time.
    expectColorAnimations(mark, {{0.1f, "IsChecked=true", "", 0x00F5AB28, 0xFFF5AB28},
                                 {0.000099999997f, "IsChecked=false", "", 0xFFF5AB28, 0x00F5AB28}});
}

TEST_F(DarkStyle, the_slider_thumb_goes_from_gray_to_light_gray_under_the_mouse)
{
    auto* thumb = part<TShape>("thumbbarstyle", "background");
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->className(), QStringLiteral("TEllipse"));
    EXPECT_NEAR(thumb->width(), 12.0f, 1e-5f);
    // Two one-way animations with their ends swapped: the second starts at 0xFFCCCCCC, where the
    // first stops.
    expectColorAnimations(thumb, {{0.1f, "IsMouseOver=true", "", claGray, 0xFFCCCCCC},
                                  {0.1f, "IsMouseOver=false", "", 0xFFCCCCCC, claGray}});
}

TEST_F(DarkStyle, scroll_thumbs_and_arrows_answer_the_mouse)
{
    // The resting colour is the first stop of the thumb's gradient in the surface table,
    // 0xFFF4BB40. Fill.Color addresses that stop, so the animation leaves the dark end of the
    // gradient alone.
    const struct {
        const char* style;
        AlphaColor rest, over;
    } thumbs[] = {{"hthumbstyle", 0xFFF4BB40, 0xFFF9DDA2}, {"vthumbstyle", 0xFFF4BB40, 0xFFF9DDA2}};
    for (const auto& t : thumbs) {
        SCOPED_TRACE(t.style);
        expectColorAnimations(part<TTreeObject>(t.style, "background"),
                              {{0.1f, "IsMouseOver=true", "", t.rest, t.over}, {0.1f, "IsMouseOver=false", "", t.over, t.rest}});
    }
    for (const char* arrow : {"scrollbarleftbutton", "scrollbarrightbutton", "scrollbartopbutton", "scrollbarbottombutton"}) {
        SCOPED_TRACE(arrow);
        TTreeObject* button = copy(arrow);
        ASSERT_NE(button, nullptr);
        // The glyph is found by its class because it is the one path in the button. The count is
        // checked so that glyphs[0] exists and is not one of several.
        const std::vector<TPath*> glyphs = objectsBelow<TPath>(*button);
        ASSERT_EQ(glyphs.size(), 1u);
        EXPECT_EQ(glyphs[0]->fill().color(), claBlack);
        EXPECT_EQ(glyphs[0]->align(), TAlignLayout::Center);
        expectColorAnimations(glyphs[0], {{0.1f, "IsMouseOver=true", "", claBlack, 0xFF202020},
                                          {0.1f, "IsMouseOver=false", "", 0xFF202020, claBlack}});
    }
}

// Which way each arrow points: the side of its bounding box its tip (the lone point) lies on.
TEST_F(DarkStyle, the_arrow_glyphs_point_outwards)
{
    struct Arrow {
        const char* style;
        const char* part; // empty: the only path of the style
        Qt::Edge tip;
    };
    const Arrow arrows[] = {
        {"scrollbarleftbutton", "", Qt::LeftEdge},     {"scrollbarrightbutton", "", Qt::RightEdge},
        {"scrollbartopbutton", "", Qt::TopEdge},       {"scrollbarbottombutton", "", Qt::BottomEdge},
        {"spinboxstyle", "minusbutton", Qt::LeftEdge}, {"spinboxstyle", "plusbutton", Qt::RightEdge},
    };
    for (const Arrow& a : arrows) {
        SCOPED_TRACE(std::string(a.style) + " " + a.part);
        TTreeObject* root = copy(a.style);
        ASSERT_NE(root, nullptr);
        TTreeObject* holder = *a.part ? root->findStyleResource(QString::fromLatin1(a.part)) : root;
        ASSERT_NE(holder, nullptr);
        const std::vector<TPath*> glyphs = objectsBelow<TPath>(*holder);
        ASSERT_EQ(glyphs.size(), 1u);
        const QPainterPath outline = outlineOf(glyphs[0]->data());
        const QRectF box = outline.boundingRect();
        // An empty or flat outline has no inside to probe and would make the points below
        // meaningless.
        ASSERT_GT(box.width(), 0);
        ASSERT_GT(box.height(), 0);
        // A triangle with its tip on the edge: the outline's area is half its box, and only the
        // tip touches the middle of that edge.
        QPointF probe;
        // The probe lies a tenth of the box in from the tip's edge, on the middle line. For a left
        // tip and a 10 x 10 box that is (1, 5), where the triangle spans y 4.5 to 5.5, so it is
        // inside. A triangle pointing up spans x 2.5 to 7.5 at that height and fails here.
        switch (a.tip) {
        case Qt::LeftEdge: probe = {box.left() + box.width() * 0.1, box.center().y()}; break;
        case Qt::RightEdge: probe = {box.right() - box.width() * 0.1, box.center().y()}; break;
        case Qt::TopEdge: probe = {box.center().x(), box.top() + box.height() * 0.1}; break;
        case Qt::BottomEdge: probe = {box.center().x(), box.bottom() - box.height() * 0.1}; break;
        }
        EXPECT_TRUE(outline.contains(probe)) << "the tip is not on the expected side";
        // The probe alone cannot tell left from right, since (1, 5) is also inside a triangle
        // pointing right. The corner can: at (0.5, 0.5) a left tip spans just y 4.75 to 5.25 and
        // leaves it empty, while the broad side of a right-pointing one covers it. Right and
        // bottom tips use the opposite corner for the same reason.
        const QPointF corner = a.tip == Qt::LeftEdge || a.tip == Qt::TopEdge
                                   ? QPointF(box.left() + box.width() * 0.05, box.top() + box.height() * 0.05)
                                   : QPointF(box.right() - box.width() * 0.05, box.bottom() - box.height() * 0.05);
        EXPECT_FALSE(outline.contains(corner)) << "the corner beside the tip is filled";
    }
}

TEST_F(DarkStyle, the_spin_box_buttons_are_unfocusable_white_arrows_on_clear_circles)
{
    for (const char* name : {"minusbutton", "plusbutton"}) {
        SCOPED_TRACE(name);
        auto* button = part<TStyledControl>("spinboxstyle", name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->className(), QStringLiteral("TButton"));
        // The button takes its look from another style of the sheet, so the clear circle is
        // checked by its own test; what is checked here is the part as the spin box style sets it
        // up.
        EXPECT_EQ(button->styleLookup(), QStringLiteral("transparentcirclebuttonstyle"));
        EXPECT_FALSE(button->canFocus());
        EXPECT_FLOAT_EQ(button->width(), 18.0f);
        EXPECT_EQ(button->padding(), (RectMargins{2, 2, 2, 2}));
        const std::vector<TPath*> glyphs = objectsBelow<TPath>(*button);
        ASSERT_EQ(glyphs.size(), 1u);
        EXPECT_EQ(glyphs[0]->fill().color(), claWhite);
        EXPECT_EQ(glyphs[0]->padding(), (RectMargins{6, 6, 6, 6}));
    }
    // The two buttons sit at opposite ends, so the minus and plus parts must not be exchanged.
    EXPECT_EQ(part<TControl>("spinboxstyle", "minusbutton")->align(), TAlignLayout::FitLeft);
    EXPECT_EQ(part<TControl>("spinboxstyle", "plusbutton")->align(), TAlignLayout::FitRight);
}

TEST_F(DarkStyle, the_clear_circle_button_shows_itself_and_dims_its_control_under_the_mouse)
{
    TTreeObject* circle = copy("transparentcirclebuttonstyle");
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(dynamic_cast<TShape*>(circle)->fill().color(), 0x00808080u);
    expectColorAnimations(circle, {{0.1f, "IsMouseOver=true", "", 0x00808080, 0xAF808080},
                                   {0.1f, "IsMouseOver=false", "", 0xAF808080, 0x00808080}});
    // Besides the circle's colour, two number animations act on Parent.Opacity, a property path
    // that leads out of the circle to the object it is placed in. They run with the same triggers
    // as the colour: while the circle appears the parent goes from 1 to 0.5, and back when the
    // mouse leaves.
    const std::vector<TFloatAnimation*> fades = objectsBelow<TFloatAnimation>(*circle);
    ASSERT_EQ(fades.size(), 2u);
    EXPECT_EQ(fades[0]->propertyName(), QStringLiteral("Parent.Opacity"));
    EXPECT_EQ(fades[0]->trigger(), QStringLiteral("IsMouseOver=true"));
    EXPECT_FLOAT_EQ(fades[0]->startValue(), 1.0f);
    EXPECT_FLOAT_EQ(fades[0]->stopValue(), 0.5f);
    EXPECT_EQ(fades[1]->trigger(), QStringLiteral("IsMouseOver=false"));
    EXPECT_FLOAT_EQ(fades[1]->startValue(), 0.5f);
    EXPECT_FLOAT_EQ(fades[1]->stopValue(), 1.0f);
}

TEST_F(DarkStyle, the_progress_fill_carries_a_looping_shine_band)
{
    // The upright band runs from 800 to -50, so it moves upwards, the way a vertical bar fills;
    // the horizontal one runs from -50 to 800, to the right. The negative end lets the band start
    // or finish outside the fill.
    const struct {
        const char* indicator;
        const char* property;
        float start, stop;
        AlphaColor middle;
    } cases[] = {{"hindicator", "Position.x", -50, 800, 0xB9F1D384}, {"vindicator", "Position.y", 800, -50, 0xB9ECC17E}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.indicator);
        auto* indicator = part<TControl>("progressbarstyle", c.indicator);
        ASSERT_NE(indicator, nullptr);
        // Exactly one number animation may lie below the indicator, which lets the test start from
        // it and find the band without knowing its name.
        const std::vector<TFloatAnimation*> sweeps = objectsBelow<TFloatAnimation>(*indicator);
        ASSERT_EQ(sweeps.size(), 1u);
        TFloatAnimation* sweep = sweeps[0];
        EXPECT_EQ(sweep->propertyName(), QString::fromLatin1(c.property));
        EXPECT_FLOAT_EQ(sweep->startValue(), c.start);
        EXPECT_FLOAT_EQ(sweep->stopValue(), c.stop);
        EXPECT_FLOAT_EQ(sweep->duration(), 4.0f);
        EXPECT_TRUE(sweep->loop());
        EXPECT_EQ(sweep->trigger(), QStringLiteral("IsVisible=true"));
        // The animation moves the object that holds it, so its parent is the band, and the band's
        // parent is the clipping control checked further down.
        auto* bandShape = dynamic_cast<TRectangle*>(sweep->parent());
        ASSERT_NE(bandShape, nullptr);
        EXPECT_FLOAT_EQ(bandShape->xRadius(), 9.0f);
        const std::vector<TGradientPoint>& points = bandShape->fill().gradient().points;
        ASSERT_EQ(points.size(), 3u);
        // The outer stops have an opacity of 0 and the middle one 0xB9, 185 of 255, so the band is
        // brightest at its centre and fades out to both sides without a hard edge.
        EXPECT_EQ(points[0].color, 0x002672B8u);
        EXPECT_EQ(points[1].color, c.middle);
        EXPECT_EQ(points[2].color, 0x00085188u);
        // The band is cut off at the edges of the fill.
        auto* clip = dynamic_cast<TControl*>(bandShape->parent());
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->clipChildren());
    }
}

// The focus glow of the window's focusable controls: where it sits in each style.
TEST_F(DarkStyle, focusable_controls_glow_orange_while_focused)
{
    const struct {
        const char* style;
        const char* holder; // empty: the style's root
    } cases[] = {
        {"buttonstyle", ""},       {"checkboxstyle", "background"}, {"trackbarstyle", "htrack"},
        {"trackbarstyle", "vtrack"}, {"spinboxstyle", ""},          {"memostyle", ""},
        {"gridstyle", ""},         {"editstyle", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + c.holder);
        TTreeObject* root = copy(c.style);
        ASSERT_NE(root, nullptr);
        TTreeObject* holder = *c.holder ? root->findStyleResource(QString::fromLatin1(c.holder)) : root;
        ASSERT_NE(holder, nullptr);
        // Only direct children are searched, because the effect has to belong to this very object;
        // one found deeper would make a different part glow.
        TGlowEffect* glow = nullptr;
        for (TTreeObject* child : holder->children()) {
            if (auto* g = dynamic_cast<TGlowEffect*>(child))
                glow = g;
        }
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->trigger(), QStringLiteral("IsFocused=true"));
        // The glow is off in a fresh copy and its trigger switches it on. Were it stored as
        // enabled, a control would glow before it was ever focused.
        EXPECT_FALSE(glow->isEnabled());
        EXPECT_FLOAT_EQ(glow->softness(), 0.2f);
        EXPECT_EQ(glow->glowColor(), 0xFFF69E2Du);
        EXPECT_FLOAT_EQ(glow->opacity(), 0.9f);
    }
}

TEST_F(DarkStyle, a_pressed_header_item_glows_inside)
{
    auto* background = part<TTreeObject>("headeritemstyle", "background");
    ASSERT_NE(background, nullptr);
    // Searched at any depth, with the count checked so that a second inner glow would be noticed.
    const std::vector<TInnerGlowEffect*> glows = objectsBelow<TInnerGlowEffect>(*background);
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_EQ(glows[0]->trigger(), QStringLiteral("IsPressed=true"));
    EXPECT_FALSE(glows[0]->isEnabled());
    EXPECT_FLOAT_EQ(glows[0]->softness(), 0.4f);
    EXPECT_EQ(glows[0]->glowColor(), 0xFF4F4848u);
}

// --- Layout of the parts -------------------------------------------------------------------

TEST_F(DarkStyle, parts_sit_where_their_controls_expect_them)
{
    // Each row pairs a part's alignment with its padding, the space kept around it. The spin box's
    // content keeps 23 at two opposite sides, leaving the ends to the buttons, and the slider
    // thumb's negative padding lets it reach 2 beyond its place. An empty {} expects no padding at
    // all.
    const struct {
        const char* style;
        const char* part;
        TAlignLayout align;
        RectMargins padding;
    } cases[] = {
        {"buttonstyle", "background", TAlignLayout::Contents, {}},
        {"buttonstyle", "text", TAlignLayout::Client, {5, 2, 5, 2}},
        {"checkboxstyle", "background", TAlignLayout::Center, {}},
        {"checkboxstyle", "checkmark", TAlignLayout::Center, {}},
        {"checkboxstyle", "text", TAlignLayout::Client, {1, 2, 1, 0}},
        {"trackbarstyle", "htrack", TAlignLayout::VertCenter, {4, 4, 4, 4}},
        {"trackbarstyle", "vtrack", TAlignLayout::HorzCenter, {4, 4, 4, 4}},
        {"trackbarstyle", "thumb", TAlignLayout::None, {-2, -2, -2, -2}},
        {"progressbarstyle", "htrack", TAlignLayout::Contents, {}},
        {"progressbarstyle", "hindicator", TAlignLayout::Left, {2, 2, 2, 2}},
        {"progressbarstyle", "vindicator", TAlignLayout::Bottom, {2, 2, 2, 2}},
        {"spinboxstyle", "content", TAlignLayout::Contents, {23, 2, 23, 2}},
        {"textcellstyle", "content", TAlignLayout::Contents, {3, 3, 3, 3}},
        {"headeritemstyle", "text", TAlignLayout::Client, {5, 2, 5, 2}},
        {"memostyle", "content", TAlignLayout::Client, {}},
        {"memostyle", "vscrollbar", TAlignLayout::Right, {}},
        {"memostyle", "hscrollbar", TAlignLayout::Bottom, {}},
        {"gridstyle", "header", TAlignLayout::Top, {}},
        {"gridstyle", "content", TAlignLayout::Client, {}},
        {"gridstyle", "vscrollbar", TAlignLayout::Right, {}},
        {"gridstyle", "hscrollbar", TAlignLayout::Bottom, {}},
        {"scrollbarstyle", "leftbutton", TAlignLayout::Left, {}},
        {"scrollbarstyle", "rightbutton", TAlignLayout::Right, {}},
        {"scrollbarstyle", "topbutton", TAlignLayout::Top, {}},
        {"scrollbarstyle", "bottombutton", TAlignLayout::Bottom, {}},
        {"scrollbarstyle", "htrack", TAlignLayout::Client, {}},
        {"scrollbarhtrackstyle", "thumb", TAlignLayout::None, {2, 2, 2, 2}},
        {"scrollbarvtrackstyle", "thumb", TAlignLayout::None, {2, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + c.part);
        auto* p = part<TControl>(c.style, c.part);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->align(), c.align);
        // Checked for the rows with {} as well, so padding added to a part by mistake fails here.
        EXPECT_EQ(p->padding(), c.padding);
    }
    // The memo's and grid's frames keep their parts 2 pixels inside.
    EXPECT_EQ(part<TControl>("memostyle", "background")->margins(), (RectMargins{2, 2, 2, 2}));
    EXPECT_EQ(part<TControl>("gridstyle", "background")->margins(), (RectMargins{2, 2, 2, 2}));
}

TEST_F(DarkStyle, parts_take_the_styles_of_the_sheet_by_lookup)
{
    // Lookups form chains: the scroll bar's htrack takes scrollbarhtrackstyle, whose thumb in turn
    // takes hthumbstyle. A wrong name at one link changes everything below it, so each link has
    // its row.
    const struct {
        const char* style;
        const char* part;
        const char* lookup;
    } cases[] = {
        {"trackbarstyle", "thumb", "thumbbarstyle"},
        {"scrollbarstyle", "leftbutton", "scrollbarleftbutton"},
        {"scrollbarstyle", "rightbutton", "scrollbarrightbutton"},
        {"scrollbarstyle", "topbutton", "scrollbartopbutton"},
        {"scrollbarstyle", "bottombutton", "scrollbarbottombutton"},
        {"scrollbarstyle", "htrack", "scrollbarhtrackstyle"},
        {"scrollbarstyle", "vtrack", "scrollbarvtrackstyle"},
        {"scrollbarhtrackstyle", "thumb", "hthumbstyle"},
        {"scrollbarvtrackstyle", "thumb", "vthumbstyle"},
        {"smallscrollbarstyle", "htrack", "smallscrollbarhtrackstyle"},
        {"smallscrollbarstyle", "vtrack", "smallscrollbarvtrackstyle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " " + c.part);
        auto* p = part<TStyledControl>(c.style, c.part);
        ASSERT_NE(p, nullptr);
        // The text is compared exactly, capitals included, which is stricter than the sheet's own
        // lookup.
        EXPECT_EQ(p->styleLookup(), QString::fromLatin1(c.lookup));
    }
}

TEST_F(DarkStyle, the_memo_and_grid_keep_their_small_scroll_bars_hidden)
{
    for (const char* style : {"memostyle", "gridstyle"}) {
        for (const char* name : {"vsmallscrollbar", "hsmallscrollbar"}) {
            SCOPED_TRACE(std::string(style) + " " + name);
            auto* bar = part<TControl>(style, name);
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->className(), QStringLiteral("TSmallScrollBar"));
            EXPECT_FALSE(bar->isVisible());
            // The first letter of the part's name gives the direction. An upright bar is 8 wide
            // and a lying one 8 high; the other dimension is left out because it depends on the
            // layout.
            const bool upright = QLatin1String(name).startsWith(QLatin1Char('v'));
            EXPECT_FLOAT_EQ(upright ? bar->width() : bar->height(), 8.0f);
        }
    }
}

TEST_F(DarkStyle, the_size_grip_is_an_11_pixel_picture_of_dots)
{
    TTreeObject* root = copy("sizegripstyle");
    ASSERT_NE(root, nullptr);
    const std::vector<TImage*> images = objectsBelow<TImage>(*root);
    ASSERT_EQ(images.size(), 1u);
    const QImage& picture = images[0]->bitmap();
    // The size must hold before the probes below, which read fixed positions up to (9, 9).
    ASSERT_EQ(picture.size(), QSize(11, 11));
    EXPECT_FALSE(images[0]->hitTest());
    EXPECT_EQ(images[0]->align(), TAlignLayout::Center);
    // Counts the pixels with any opacity at all. Of the 121 in the picture, 11 to 59 may show:
    // fewer would be an empty picture, more a filled area.
    int shown = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            shown += qAlpha(picture.pixel(x, y)) > 0 ? 1 : 0;
    }
    EXPECT_GT(shown, 10);
    EXPECT_LT(shown, 11 * 11 / 2); // dots, not a filled square
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "the grip's dots lie in the lower right corner";
    EXPECT_GT(qAlpha(picture.pixel(9, 9)), 0);
}

// --- On the window: the looks as the controls animate them ---------------------------------

// A window whose style book holds the dark sheet, with time moved by hand.
class DarkWindow : public ::testing::Test {
protected:
    // The order matters: classes must be registered before the sheet's objects can be created, and
    // the book must be set before add asks a control for its style.
    void SetUp() override
    {
        registerToolkitClasses();
        auto* book = new TStyleBook(&m_form);
        // The sheet belongs to the static pointer inside sheet(), so this second shared pointer
        // gets a deleter that does nothing. With the usual one the sheet would be deleted twice.
        book->setSheet(std::shared_ptr<const StyleSheet>(&sheet(), [](const StyleSheet*) {}));
        m_form.setStyleBook(book);
        m_form.setClientSize(320, 200);
    }

    // Creates a control owned by the window and also placed in it. needStyle comes last and makes
    // the style at once, so that the parts exist when the test asks for them rather than after a
    // first paint.
    template <class T>
    T* add(float x, float y, float width, float height)
    {
        auto* c = new T(&m_form);
        c->setParent(&m_form);
        c->setBounds(x, y, width, height);
        c->needStyle();
        return c;
    }

    // Looks the part up in the control's own live style, not in a fresh copy as the sheet tests
    // do, so changes made by animations can be seen on it.
    template <class T>
    static T* partOf(const TStyledControl& control, const char* name)
    {
        auto* found = control.stylePart<T>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << "no part " << name;
        return found;
    }

    // Declared before the form and therefore destroyed after it, so the hand-moved time is still
    // there while the form and its controls are taken down.
    test::ManualTime m_time;
    TForm m_form;
};

TEST_F(DarkWindow, the_button_surface_lightens_under_the_mouse_and_darkens_while_pressed)
{
    auto* button = add<TButton>(20, 20, 100, 26);
    auto* surface = partOf<TShape>(*button, "background");
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->fill().color(), 0xFF505050u);

    // The button covers x 20 to 120 and y 20 to 46, so (50, 30) lies inside it.
    m_form.mouseMoved({50, 30}, {});
    // The animation takes 0.2, and the two steps add up to 0.25. That passes the end, so the
    // surface must hold the exact stop colour and not one close to it.
    m_time.advance(0.1);
    m_time.advance(0.15);
    EXPECT_EQ(surface->fill().color(), 0xFF707070u);
    // Only the first stop moves; the lower end of the gradient stays dark.
    EXPECT_EQ(surface->fill().gradient().points.back().color, 0xFF303030u);

    // The mouse stays over the button, so this shows the press animation taking over from the
    // hover colour, 0xFF707070 to 0xFF404040.
    m_form.mousePressed({50, 30}, Qt::LeftButton, {});
    m_time.advance(0.1);
    m_time.advance(0.15);
    EXPECT_EQ(surface->fill().color(), 0xFF404040u);

    // Released while still under the mouse, the button goes back to the hover colour, not to the
    // resting one.
    m_form.mouseReleased({50, 30}, Qt::LeftButton, {});
    m_time.advance(0.1);
    m_time.advance(0.15);
    EXPECT_EQ(surface->fill().color(), 0xFF707070u);

    // This point is outside the button but still within the 320 x 200 window, so it ends the hover
    // and the surface returns to its first colour.
    m_form.mouseMoved({250, 150}, {});
    m_time.advance(0.1);
    m_time.advance(0.15);
    EXPECT_EQ(surface->fill().color(), 0xFF505050u);
}

TEST_F(DarkWindow, checking_fades_the_mark_in_and_unchecking_removes_it_at_once)
{
    auto* box = add<TCheckBox>(20, 20, 120, 19);
    auto* mark = partOf<TShape>(*box, "checkmark");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(alpha(mark->fill().color()), 0);

    box->setChecked(true);
    // Half of the 0.1 the fade takes, so the opacity should be near 0x80. The wide limits show
    // that it is under way without fixing the exact curve.
    m_time.advance(0.05);
    const int halfway = alpha(mark->fill().color());
    EXPECT_GT(halfway, 0x40);
    EXPECT_LT(halfway, 0xC0);
    // Now 0.15 in all, past the end of the fade, so the exact colour can be expected.
    m_time.advance(0.1);
    EXPECT_EQ(mark->fill().color(), 0xFFF5AB28u);

    box->setChecked(false);
    // This step is tiny but still ten times the length of the fade out, so the mark must be fully
    // clear after it.
    m_time.advance(0.001);
    EXPECT_EQ(mark->fill().color(), 0x00F5AB28u);
}

TEST_F(DarkWindow, a_focused_button_glows_and_the_glow_goes_with_the_focus)
{
    auto* first = add<TButton>(20, 20, 100, 26);
    auto* second = add<TButton>(20, 60, 100, 26);
    // The glow sits in the button's own style tree, which exists because add has already called
    // needStyle. The pointer stays good for the rest of the test as long as that style is not
    // rebuilt.
    const std::vector<TGlowEffect*> glows = objectsBelow<TGlowEffect>(*first->styleResource());
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_FALSE(glows[0]->isEnabled());
    m_form.setFocusedControl(first);
    EXPECT_TRUE(glows[0]->isEnabled());
    // Moving the focus to the other button, rather than clearing it, shows that the first one is
    // told about losing it.
    m_form.setFocusedControl(second);
    EXPECT_FALSE(glows[0]->isEnabled());
}

} // namespace
} // namespace tk
