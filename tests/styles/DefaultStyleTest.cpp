/*
 * Checks the built-in style sheet in three ways: the listed styles exist with their parts as
 * stored nodes, those whose classes are registered can be built into live objects that still give
 * out these parts, and a few colours make dark text on a light ground. The table kStyles drives
 * the first two tests; the third names its styles itself. The toolkit classes must be registered
 * first, since the copy test looks them up in the ClassRegistry.
 */
#include "toolkit/app/Registration.h"
#include "toolkit/core/ClassRegistry.h"
#include "toolkit/core/Component.h"
#include "toolkit/core/Loader.h"
#include "toolkit/rtl/Exception.h"
#include "toolkit/shapes/BrushObject.h"
#include "toolkit/shapes/Rectangle.h"
#include "toolkit/shapes/Text.h"
#include "toolkit/styles/DefaultStyle.h"
#include "toolkit/styles/StyleSheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace tk {
namespace {

class DefaultStyle : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, not before each one.
    static void SetUpTestSuite() { registerToolkitClasses(); }
};

// The first object below `node` (itself excluded) with that style name, depth first.
const ObjectNode* findPart(const ObjectNode& node, const QString& part)
{
    for (const ObjectNode& child : node.children) {
        // A child is compared before its own children are searched, and those before its next
        // sibling. Leaving out the starting node keeps a style's own name from passing as one of
        // its parts.
        if (styleNameOf(child).compare(part, Qt::CaseInsensitive) == 0)
            return &child;
        if (const ObjectNode* found = findPart(child, part))
            return found;
    }
    return nullptr;
}

bool allClassesRegistered(const ObjectNode& node)
{
    const ClassInfo* info = ClassRegistry::instance().find(node.className);
    // A class may be known to the registry and still not be creatable, so both are asked. One such
    // class anywhere below makes the whole style count as not copyable.
    if (!info || !info->canCreate())
        return false;
    for (const ObjectNode& child : node.children) {
        if (!allClassesRegistered(child))
            return false;
    }
    return true;
}

struct StyleParts {
    const char* style;
    QStringList parts;
};

// An empty list of parts means that only the style itself is looked for.
const StyleParts kStyles[] = {
    {"backgroundstyle", {}},
    {"buttonstyle", {"background", "text"}},
    {"checkboxstyle", {"background", "checkmark", "text"}},
    {"labelstyle", {"text"}},
    {"panelstyle", {}},
    {"statusbarstyle", {"sizegrip"}},
    {"progressbarstyle", {"htrack", "hindicator", "vtrack", "vindicator"}},
    {"trackbarstyle", {"htrack", "vtrack", "thumb"}},
    {"scrollbarstyle", {"background", "htrack", "vtrack"}},
    {"spinboxstyle", {"background", "foreground", "selection", "content", "minusbutton", "plusbutton"}},
    {"memostyle", {"background", "content", "vscrollbar", "hscrollbar", "foreground", "selection"}},
    {"editstyle", {"background", "content", "foreground", "selection"}},
    {"gridstyle",
     {"background", "header", "content", "selection", "focus", "vscrollbar", "hscrollbar", "AlternatingRowBackground",
      "linefill"}},
    {"headeritemstyle", {"background", "text"}},
    {"textcellstyle", {"foreground", "selection", "content"}},
    {"thumbstyle", {"background"}},
    {"trackstyle", {"background", "thumb"}},
    {"sizegripstyle", {}},
};

TEST_F(DefaultStyle, holds_every_style_with_the_parts_controls_bind)
{
    const StyleSheet& sheet = defaultStyle();
    EXPECT_EQ(sheet.root().className, QStringLiteral("TLayout"));
    EXPECT_EQ(sheet.root().name, QStringLiteral("_default"));
    for (const StyleParts& s : kStyles) {
        SCOPED_TRACE(s.style);
        const ObjectNode* style = sheet.find(QString::fromLatin1(s.style));
        // A missing style ends the test, because the next lines dereference it; a missing part
        // only records a failure, so one run reports them all.
        ASSERT_NE(style, nullptr);
        for (const QString& part : s.parts)
            EXPECT_NE(findPart(*style, part), nullptr) << "part " << part.toStdString();
    }
}

TEST_F(DefaultStyle, every_style_built_of_registered_classes_can_be_copied)
{
    const StyleSheet& sheet = defaultStyle();
    // These use only shapes, layouts, brushes and effects, which are always there.
    const QStringList alwaysCopyable = {"backgroundstyle", "panelstyle", "labelstyle", "progressbarstyle",
                                        "editstyle", "headeritemstyle", "textcellstyle", "thumbstyle",
                                        "sizegripstyle"};
    for (const StyleParts& s : kStyles) {
        SCOPED_TRACE(s.style);
        const ObjectNode* style = sheet.find(QString::fromLatin1(s.style));
        ASSERT_NE(style, nullptr);
        const bool mustCopy = alwaysCopyable.contains(QString::fromLatin1(s.style));
        // A style outside the list is skipped when a class is missing, but a listed one goes on
        // and fails at the next check. Without the list, a lost registration of a basic shape
        // would pass unnoticed as a skip.
        if (!mustCopy && !allClassesRegistered(*style))
            continue; // a part of another layer that is not registered in this build
        EXPECT_TRUE(allClassesRegistered(*style));
        TComponent owner;
        LoadContext context;
        context.owner = &owner;
        TComponent* copy = nullptr;
        try {
            copy = Loader::createTree(*style, context);
        } catch (const Exception& e) {
            // The copy stays null after an exception, so the assertion below ends the test with
            // the message already recorded.
            ADD_FAILURE() << e.message().toStdString();
        }
        ASSERT_NE(copy, nullptr);
        auto* root = dynamic_cast<TTreeObject*>(copy);
        ASSERT_NE(root, nullptr);
        // Asks the live object this time, not the stored nodes, so a part name lost while loading
        // shows up here.
        for (const QString& part : s.parts)
            EXPECT_NE(root->findStyleResource(part), nullptr) << "part " << part.toStdString();
    }
}

TEST_F(DefaultStyle, is_a_light_look_with_dark_text)
{
    TComponent owner;
    LoadContext context;
    context.owner = &owner;
    const StyleSheet& sheet = defaultStyle();

    TComponent* label = Loader::createTree(*sheet.find(u"labelstyle"), context);
    auto* text = dynamic_cast<TText*>(dynamic_cast<TTreeObject*>(label)->findStyleResource(u"text"));
    ASSERT_NE(text, nullptr);
    // Only the red channel is tested, against a strict bound: 0x5F passes and 0x60 fails. The
    // shade may change within that range without breaking the test.
    EXPECT_LT(red(text->fill().color()), 0x60);

    TComponent* background = Loader::createTree(*sheet.find(u"backgroundstyle"), context);
    auto* surface = dynamic_cast<TRectangle*>(background);
    ASSERT_NE(surface, nullptr);
    EXPECT_GT(red(surface->fill().color()), 0xC0);
    EXPECT_EQ(surface->stroke().kind(), TBrushKind::None);

    TComponent* edit = Loader::createTree(*sheet.find(u"editstyle"), context);
    // The edit's foreground is a brush object, not a shape, so its colour is read through brush()
    // where the label's text uses fill().
    auto* fg = dynamic_cast<TBrushObject*>(dynamic_cast<TTreeObject*>(edit)->findStyleResource(u"foreground"));
    ASSERT_NE(fg, nullptr);
    EXPECT_LT(red(fg->brush().color()), 0x60);
}

} // namespace
} // namespace tk
