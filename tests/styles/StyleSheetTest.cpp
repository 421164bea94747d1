// Finding a style in a sheet by its name: case, depth-first order, and the styled controls a
// search does not enter, also when such a class registers after the sheet was first searched.
// Sheets read ahead on a thread of their own.

#include "toolkit/core/ClassRegistry.h"
#include "toolkit/rtl/Exception.h"
#include "toolkit/styles/StyleSheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace tk {
namespace {

// Line numbers name the objects the finds should give.
const char* const kSheet = R"(object root: TLayout
  StyleName = 'RootStyle'
  object TLayout
    StyleName = 'outer'
    object TText
      StyleName = 'text'
    end
  end
  object TSheetTestStyled
    StyleName = 'Buttonish'
    object TText
      StyleName = 'caption'
    end
  end
  object TText
    StyleName = 'Text'
  end
  object TSheetTestStyledLater
    object TText
      StyleName = 'inside'
    end
  end
end
)";

std::shared_ptr<const StyleSheet> testSheet()
{
    ClassRegistry::instance().add(QStringLiteral("TSheetTestStyled"), u"", {}).setStyledControl(true);
    return StyleSheet::fromText(QString::fromLatin1(kSheet));
}

TEST(StyleSheet, finds_the_first_object_of_a_name_depth_first_and_not_inside_styled_controls)
{
    const auto sheet = testSheet();
    struct Row {
        const char* name;
        const char* styleName;
        int line; // 0: none found
    };
    const Row rows[] = {
        {"the root by its own name", "rootstyle", 1},
        {"case ignored", "OUTER", 3},
        {"a nested object before a later sibling of the same name", "TEXT", 5},
        {"a styled control itself", "buttonish", 9},
        {"nothing inside a styled control", "caption", 0},
        {"a name no object has", "nothing", 0},
        {"no name", "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ObjectNode* found = sheet->find(QString::fromLatin1(row.styleName));
        EXPECT_EQ(found ? found->line : 0, row.line);
    }
}

TEST(StyleSheet, stops_entering_a_class_once_it_registers_as_a_styled_control)
{
    const auto sheet = testSheet();
    const ObjectNode* inside = sheet->find(u"inside");
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->line, 19);
    ClassRegistry::instance().add(QStringLiteral("TSheetTestStyledLater"), u"", {}).setStyledControl(true);
    EXPECT_EQ(sheet->find(u"inside"), nullptr);
}

// The message of the read error that reading text throws, or an empty text.
std::string readError(QStringView text)
{
    try {
        (void)StyleSheet::fromText(text);
    } catch (const EReadError& e) {
        return e.message().toStdString();
    }
    return {};
}

TEST(StyleSheet, a_reading_ahead_gives_what_reading_gives_once_run_on_another_thread_or_not_at_all)
{
    const QString text = QString::fromLatin1(kSheet);
    const std::shared_ptr<const StyleSheet> read = StyleSheet::fromText(text);
    for (const bool run : {true, false}) {
        SCOPED_TRACE(run ? "run on a thread of its own" : "never run");
        std::function<void()> reading = StyleSheet::readAhead(text);
        std::thread thread;
        if (run)
            thread = std::thread(reading);
        const std::shared_ptr<const StyleSheet> ahead = StyleSheet::fromText(text);
        if (thread.joinable())
            thread.join();
        EXPECT_EQ(ahead->root(), read->root());
        const std::shared_ptr<const StyleSheet> again = StyleSheet::fromText(text);
        EXPECT_NE(again, ahead) << "a reading ahead is taken once";
        EXPECT_EQ(again->root(), read->root());
    }

    // Another text read meanwhile is read as it is, and the error of a bad text read ahead is
    // the error reading it gives.
    const QString bad = text.left(text.indexOf(QLatin1String("object TText"))) + QStringLiteral("  Width = (\n");
    const std::string error = readError(bad);
    ASSERT_FALSE(error.empty());
    std::thread(StyleSheet::readAhead(bad)).join();
    EXPECT_EQ(StyleSheet::fromText(u"object other: TLayout\nend\n")->root().name, QStringLiteral("other"));
    EXPECT_EQ(readError(bad), error);
}

} // namespace
} // namespace tk
