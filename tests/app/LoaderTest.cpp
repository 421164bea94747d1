// Applying definitions: classes by name, properties by name, handlers by name, and errors that
// name the line and the word.
#include "toolkit/app/Form.h"
#include "toolkit/app/Registration.h"
#include "toolkit/visual/Control.h"
#include "toolkit/core/Loader.h"
#include "toolkit/core/ObjectText.h"
#include "toolkit/rtl/Exception.h"

#include <gtest/gtest.h>

namespace {

// Feeds small text definitions through readObjectText and Loader::applyRoot and checks the window
// that results or the error that is raised. Classes must be registered first, since the text
// refers to them by name. The successful case inspects the tree and clicks a control to reach a
// bound handler; LoaderErrors reuses the same apply step and compares the full message of the
// exception for each faulty definition.
class LoaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tk::registerToolkitClasses(); }

    // Applies a definition to a fresh window; handlers named "Known" exist.
    void apply(const char* text)
    {
        form = std::make_unique<tk::TForm>();
        tk::LoadContext context;
        context.handler = [this](QStringView name) -> tk::TNotifyEvent {
            if (name == u"Known")
                return [this](tk::TComponent*) { ++clicks; };
            // An empty handler is the sign that the name is unknown; the loader turns it into the
            // 'unknown handler' error.
            return {};
        };
        tk::Loader::applyRoot(tk::readObjectText(QString::fromUtf8(text)), *form, context);
    }

    std::unique_ptr<tk::TForm> form;
    int clicks = 0;
};

TEST_F(LoaderTest, creates_by_class_sets_by_name_and_binds_handlers)
{
    apply("object F: TForm\n"
          "  Caption = 'A window'\n"
          "  ClientWidth = 300\n"
          "  ClientHeight = 200\n"
          "  object Box: TControl\n"
          "    Position.Point = '(10,20)'\n"
          "    Width = 50\n"
          "    Height = 40\n"
          "    Opacity = 0.5\n"
          "    Padding.Rect = '(1,2,3,4)'\n"
          "    OnClick = Known\n"
          "    object Inner: TControl\n"
          "      Align = alClient\n"
          "    end\n"
          "  end\n"
          "end\n");
    EXPECT_EQ(form->caption(), QStringLiteral("A window"));
    EXPECT_EQ(form->clientWidth(), 300);
    // The lookup ignores case: the definition says Box.
    auto* box = dynamic_cast<tk::TControl*>(form->findComponent(u"box"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent(), form.get());
    EXPECT_EQ(box->owner(), form.get());
    EXPECT_EQ(box->position(), (tk::PointF {10, 20}));
    EXPECT_FLOAT_EQ(box->opacity(), 0.5f);
    EXPECT_EQ(box->padding(), (tk::RectMargins {1, 2, 3, 4}));
    auto* inner = dynamic_cast<tk::TControl*>(form->findComponent(u"Inner"));
    ASSERT_NE(inner, nullptr);
    // Nesting in the text sets the parent, so Inner belongs under Box and not directly under the
    // form.
    EXPECT_EQ(inner->parent(), box);
    EXPECT_FLOAT_EQ(inner->width(), 50);
    EXPECT_FALSE(box->isLoading());
    // The count starts at 0, so 1 means the click went through the handler that the name Known was
    // bound to, exactly once.
    box->click();
    EXPECT_EQ(clicks, 1);
}

struct BadDefinition {
    const char* name;
    const char* text;
    const char* message;
};

// Rows print as their names in test output.
[[maybe_unused]] void PrintTo(const BadDefinition& row, std::ostream* os)
{
    *os << row.name;
}


// WithParamInterface adds only the parameter, because LoaderTest already brings in testing::Test;
// TestWithParam would bring in a second copy.
class LoaderErrors : public LoaderTest, public ::testing::WithParamInterface<BadDefinition> {};

TEST_P(LoaderErrors, names_the_line_and_the_word)
{
    try {
        apply(GetParam().text);
        FAIL() << "the definition was accepted";
    } catch (const tk::EReadError& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(Definitions, LoaderErrors,
    ::testing::Values(
        BadDefinition {"unknown_property", "object F: TForm\n  object R: TControl\n    Fil.Color = xFF000000\n  end\nend\n",
                       "line 3: unknown property 'Fil.Color' of TControl"},
        BadDefinition {"unknown_class", "object F: TForm\n  object R: TNoSuchThing\n  end\nend\n",
                       "line 2: unknown class 'TNoSuchThing'"},
        BadDefinition {"unknown_handler", "object F: TForm\n  object R: TControl\n    OnClick = Missing\n  end\nend\n",
                       "line 3: unknown handler 'Missing'"},
        BadDefinition {"text_where_a_number_goes", "object F: TForm\n  object R: TControl\n    Width = 'wide'\n  end\nend\n",
                       "line 3: expected a number but found ''wide''"},
        BadDefinition {"bad_enumeration", "object F: TForm\n  object R: TControl\n    Align = alSideways\n  end\nend\n",
                       "line 3: unknown value 'alSideways'"},
        BadDefinition {"short_tuple", "object F: TForm\n  object R: TControl\n    Position.Point = '(1)'\n  end\nend\n",
                       "line 3: expected 2 numbers in ''(1)''"}),
    [](const ::testing::TestParamInfo<BadDefinition>& info) { return std::string(info.param.name); });

} // namespace
