/*
 * Tests the exception classes and the functions that turn an exception into text for display. One
 * template checks class names and copies for each kind it is given, hand-built objects check the
 * message and the chain of inner exceptions, and a table of rows drives the full stop rule. The
 * display text joins these parts: it is the innermost message of the chain with the full stop rule
 * applied, so a change in either part also shows in its test.
 */
#include "toolkit/rtl/ErrorText.h"
#include "toolkit/rtl/Exception.h"

#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>

namespace {

template <class Kind>
void expectKind(const char* className)
{
    const Kind original(QStringLiteral("failed"));
    EXPECT_EQ(original.className(), QString::fromLatin1(className));
    // A copy taken through the base keeps its kind: a handler that stores an exception to
    // raise it later must not turn an EAbort into a plain Exception.
    const std::shared_ptr<tk::Exception> copy = static_cast<const tk::Exception&>(original).clone();
    // The cast would also accept a class derived from Kind, so the name check after it is what
    // pins the exact class. For tk::Exception itself any copy passes the cast.
    EXPECT_NE(dynamic_cast<const Kind*>(copy.get()), nullptr) << className;
    EXPECT_EQ(copy->className(), QString::fromLatin1(className));
    EXPECT_EQ(copy->message(), QStringLiteral("failed"));
}

TEST(Exception, every_kind_names_its_class_and_keeps_it_in_copies)
{
    expectKind<tk::Exception>("Exception");
    expectKind<tk::EAbort>("EAbort");
    expectKind<tk::EDatabaseError>("EDatabaseError");
    expectKind<tk::EObserverException>("EObserverException");
    expectKind<tk::EFOpenError>("EFOpenError");
    expectKind<tk::EConvertError>("EConvertError");
    expectKind<tk::EReadError>("EReadError");
}

TEST(Exception, what_is_the_message_in_utf8_and_follows_set_message)
{
    tk::Exception e(QStringLiteral("Elevaci\u00F3n"));
    // U+00F3 becomes the two bytes C3 B3 in UTF-8. The second escape ends before the n because n
    // is not a hex digit.
    EXPECT_STREQ(e.what(), "Elevaci\xC3\xB3n");
    e.setMessage(QStringLiteral("otra"));
    EXPECT_STREQ(e.what(), "otra");
    EXPECT_EQ(e.message(), QStringLiteral("otra"));
}

TEST(Exception, base_exception_is_the_innermost_of_the_chain)
{
    tk::Exception outer(QStringLiteral("outer"));
    // With no inner exception the chain is just the object itself, returned by reference and not
    // as a copy.
    EXPECT_EQ(&outer.baseException(), &outer);

    auto middle = std::make_shared<tk::EDatabaseError>(QStringLiteral("middle"));
    auto inner = std::make_shared<tk::EConvertError>(QStringLiteral("inner"));
    middle->setInnerException(inner);
    outer.setInnerException(middle);
    // Two steps down, from outer through middle to inner. Comparing addresses shows that the chain
    // shares the objects it was given.
    EXPECT_EQ(&outer.baseException(), inner.get());
    EXPECT_EQ(outer.baseException().className(), QStringLiteral("EConvertError"));

    const std::shared_ptr<tk::Exception> copy = outer.clone();
    EXPECT_EQ(copy->baseException().message(), QStringLiteral("inner"));
}

struct FullStopRow {
    const char* name;
    const char16_t* message;
    const char16_t* shown;
    friend void PrintTo(const FullStopRow& row, std::ostream* os) { *os << row.name; }
};

class FullStopTest : public ::testing::TestWithParam<FullStopRow> { };

// The last UTF-16 code decides: above 46, the full stop itself, one is added. So "a/" (47) becomes
// "a/." and "no!" (33) stays as it is, while an empty text has no last code and stays empty.
TEST_P(FullStopTest, appends_a_full_stop_after_codes_above_46)
{
    EXPECT_EQ(tk::withFullStop(GetParam().message), QString::fromUtf16(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Rule, FullStopTest, ::testing::Values(
    FullStopRow {"letter", u"Error loading MIDAS.DLL", u"Error loading MIDAS.DLL."},
    FullStopRow {"quote_is_below", u"field 'lat'", u"field 'lat'"},
    FullStopRow {"full_stop_itself", u"Done.", u"Done."},
    FullStopRow {"slash_is_47", u"a/", u"a/."},
    FullStopRow {"digit", u"code 5", u"code 5."},
    FullStopRow {"question_mark_is_above", u"why?", u"why?."},
    FullStopRow {"exclamation_is_below", u"no!", u"no!"},
    FullStopRow {"comma_is_below", u"a,", u"a,"},
    FullStopRow {"space_is_below", u"a ", u"a "},
    FullStopRow {"closing_parenthesis_is_below", u"(x)", u"(x)"},
    FullStopRow {"non_ascii_letter", u"Elevaci\u00F3n", u"Elevaci\u00F3n."},
    FullStopRow {"empty_stays_empty", u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ErrorDisplayText, shows_the_innermost_message_with_the_full_stop_rule)
{
    tk::EDatabaseError outer(QStringLiteral("outer"));
    // This text ends in an apostrophe, code 39, so it gets no full stop. The next one ends in a
    // letter and does. The standard exception's bytes C3 B1 are read as UTF-8, giving U+00F1.
    outer.setInnerException(std::make_shared<tk::EConvertError>(QStringLiteral("'41,5' is not a valid floating point value for field 'lat'")));
    EXPECT_EQ(tk::errorDisplayText(outer), QStringLiteral("'41,5' is not a valid floating point value for field 'lat'"));
    EXPECT_EQ(tk::errorDisplayText(tk::EFOpenError(QStringLiteral("Cannot open file \"/t/a.gpx\". Permission denied"))),
        QStringLiteral("Cannot open file \"/t/a.gpx\". Permission denied."));
    EXPECT_EQ(tk::errorDisplayText(std::runtime_error("bad_alloc \xC3\xB1")), QStringLiteral("bad_alloc \u00F1."));
}

TEST(IsSilentException, only_abort_is_silent)
{
    EXPECT_TRUE(tk::isSilentException(tk::EAbort()));
    EXPECT_FALSE(tk::isSilentException(tk::Exception()));
    EXPECT_FALSE(tk::isSilentException(tk::EDatabaseError()));
    EXPECT_FALSE(tk::isSilentException(std::runtime_error("x")));
}

} // namespace
