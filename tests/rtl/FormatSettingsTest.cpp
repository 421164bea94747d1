/*
 * Checks how the decimal separator is taken from a locale, what the process-wide settings start
 * with, and how scoped overrides of them nest and unwind. Both the starting-value test and the
 * override test read the one object behind global(), so a test that changes it has to put it back
 * before it ends.
 */
#include "toolkit/rtl/FormatSettings.h"
#include "toolkit/rtl/ScopedDecimalSeparator.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(FormatSettings, takes_the_decimal_separator_of_a_locale)
{
    EXPECT_EQ(tk::FormatSettings::fromLocale(QLocale(QLocale::Spanish, QLocale::Spain)).decimalSeparator(), u',');
    EXPECT_EQ(tk::FormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates)).decimalSeparator(), u'.');
    EXPECT_EQ(tk::FormatSettings::fromLocale(QLocale(QLocale::German, QLocale::Germany)).decimalSeparator(), u',');
    EXPECT_EQ(tk::FormatSettings::fromLocale(QLocale::c()).decimalSeparator(), u'.');
}

TEST(FormatSettings, global_starts_from_the_system_locale)
{
    // The test cannot choose the process locale, but it can check that whatever it is, the
    // process-wide settings began with its separator (no test before this one changes them
    // without putting them back).
    EXPECT_EQ(tk::FormatSettings::global(), tk::FormatSettings::fromLocale(QLocale::system()));
}

TEST(ScopedDecimalSeparator, restores_the_previous_separator_also_after_an_exception)
{
    // Held by reference, so each later read sees what the scoped objects have done to the shared
    // settings.
    tk::FormatSettings& global = tk::FormatSettings::global();
    const QChar before = global.decimalSeparator();
    // Picks a separator that differs from the current one, so the outer override shows whatever
    // the system locale uses.
    const QChar other = before == u',' ? u'.' : u',';
    {
        tk::ScopedDecimalSeparator outer(other);
        EXPECT_EQ(global.decimalSeparator(), other);
        EXPECT_EQ(outer.savedSeparator(), before);
        try {
            tk::ScopedDecimalSeparator inner(u'.');
            EXPECT_EQ(global.decimalSeparator(), u'.');
            throw std::runtime_error("a field rejected its text");
        } catch (const std::runtime_error&) {
        }
        // Unwinding has already destroyed the inner object, which brings back the outer object's
        // separator and not the one from before both.
        EXPECT_EQ(global.decimalSeparator(), other);
    }
    EXPECT_EQ(global.decimalSeparator(), before);
}

static_assert(tk::FormatSettings::invariant().decimalSeparator() == u'.');
static_assert(tk::FormatSettings(u',') != tk::FormatSettings::invariant());

} // namespace
