// Disabled controls in the real window: "Ver Datos" and "Ver path (SVG)" start disabled and are
// drawn at 0.6 of their opacity, so a click that would do nothing looks it; enabling them brings
// the full look back at once.
#include "ProgramFixture.h"

#include "toolkit/controls/CheckBox.h"
#include "toolkit/visual/Control.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

struct DisabledRow {
    const char* name;
    std::function<tk::TCheckBox&(TForm4&)> box;
};

void PrintTo(const DisabledRow& row, std::ostream* os)
{
    *os << row.name;
}

const DisabledRow kBoxes[] = {
    {"ver_datos", [](TForm4& w) -> tk::TCheckBox& { return *w.chkVerDatos; }},
    {"ver_path", [](TForm4& w) -> tk::TCheckBox& { return *w.chkVerData; }},
};

int brightness(QRgb c)
{
    return qRed(c) + qGreen(c) + qBlue(c);
}

} // namespace

class DisabledLook : public ProgramTest, public ::testing::WithParamInterface<DisabledRow> {};

TEST_P(DisabledLook, a_disabled_check_box_shows_its_text_at_six_tenths_and_enabling_restores_it)
{
    tk::TCheckBox& box = GetParam().box(*window);
    ASSERT_FALSE(box.isEnabled()) << "the box starts disabled";
    (void)window->renderClient(); // the look is taken at the first paint
    const auto* text = box.stylePart<tk::TControl>(u"text");
    ASSERT_NE(text, nullptr) << "no text part in the check box's look";
    const QRect area = text->absoluteRect().toQRectF().toAlignedRect();

    const QImage disabled = window->renderClient();
    box.setVisible(false);
    const QImage under = window->renderClient();
    box.setVisible(true);
    // Enabled as the load command does it: the look changes with no other step.
    box.setEnabled(true);
    const QImage enabled = window->renderClient();

    // Where the text stands out from what lies under it, the disabled pixel is the enabled one
    // laid over the background at 0.6: the same share in every channel.
    int textPixels = 0;
    int wrong = 0;
    std::string example;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb e = enabled.pixel(x, y), u = under.pixel(x, y), d = disabled.pixel(x, y);
            if (brightness(e) - brightness(u) < 150)
                continue;
            ++textPixels;
            const auto expected = [&](int ec, int uc) { return uc + (ec - uc) * tk::TControl::DisabledOpacity; };
            const bool ok = std::abs(qRed(d) - expected(qRed(e), qRed(u))) <= 2.5 &&
                            std::abs(qGreen(d) - expected(qGreen(e), qGreen(u))) <= 2.5 &&
                            std::abs(qBlue(d) - expected(qBlue(e), qBlue(u))) <= 2.5;
            if (!ok && wrong++ == 0)
                example = "at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    EXPECT_GT(textPixels, 30) << "the enabled text hardly shows";
    EXPECT_EQ(wrong, 0) << wrong << " of " << textPixels << " text pixels are not at 0.6, the first " << example;
    // The brightest text is full white enabled and clearly dimmer disabled.
    int brightestEnabled = 0, brightestDisabled = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            brightestEnabled = std::max(brightestEnabled, brightness(enabled.pixel(x, y)));
            brightestDisabled = std::max(brightestDisabled, brightness(disabled.pixel(x, y)));
        }
    }
    EXPECT_GE(brightestEnabled, 3 * 250);
    EXPECT_LT(brightestDisabled, brightestEnabled - 100);
}

INSTANTIATE_TEST_SUITE_P(Window, DisabledLook, ::testing::ValuesIn(kBoxes),
                         [](const ::testing::TestParamInfo<DisabledRow>& info) { return std::string(info.param.name); });
