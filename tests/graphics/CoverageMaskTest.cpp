// The mask tells where nothing more can show: a stroke's piece is left out only when every pixel
// within its reach is already full, however the mask keeps track of full pixels. (It looks by
// tiles of pixels, so within a tile of a pixel not full it answers no.)
#include "toolkit/graphics/CoverageMask.h"

#include <gtest/gtest.h>

#include <vector>

namespace tk::test {
namespace {

void fillBox(CoverageMask& mask, QRectF box)
{
    const std::vector<QPointF> corners{box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    mask.addPolygon(corners.data(), static_cast<int>(corners.size()));
}

// A mask of 600 x 500 pixels full in two boxes of 400 x 150, from 100 to 500 across and from
// 100 to 250 and 251 to 400 down: row 250 between them stays empty.
void fillTwoBoxes(CoverageMask& mask)
{
    fillBox(mask, QRectF(100, 100, 400, 150));
    fillBox(mask, QRectF(100, 251, 400, 149));
}

struct Around {
    const char* name;
    std::vector<QPointF> points;
    double reach;
    bool full;
};

TEST(CoverageMask, is_full_around_points_only_where_every_pixel_within_reach_is_full)
{
    const std::vector<Around> rows{
        {"a point inside", {{300, 170}}, 5, true},
        {"a point whose reach touches the empty row", {{300, 240}}, 10.5, false},
        {"a point whose reach ends ten rows short of the empty row", {{300, 230}}, 9.5, true},
        {"a long segment along the first box", {{110, 110}, {490, 240}}, 5, true},
        {"a long segment crossing the empty row", {{120, 110}, {480, 390}}, 2, false},
        {"a segment leaving the boxes", {{300, 300}, {550, 300}}, 1, false},
        {"a run of segments inside", {{150, 150}, {160, 160}, {170, 150}, {180, 160}}, 3, true},
        {"a run ending near the boxes' right side", {{150, 300}, {300, 310}, {495, 300}}, 6, false},
        {"a point off the mask", {{-50, 170}}, 1, false},
    };
    for (const bool countedFirst : {false, true}) {
        CoverageMask mask(QRect(0, 0, 600, 500));
        fillTwoBoxes(mask);
        if (countedFirst) {
            // A first look counts the full tiles; later looks go by that count first.
            (void)mask.isFullAround(rows[0].points.data(), 1, 1.0);
        }
        for (const Around& row : rows) {
            EXPECT_EQ(mask.isFullAround(row.points.data(), static_cast<int>(row.points.size()), row.reach), row.full)
                << row.name << (countedFirst ? " (full tiles counted)" : "");
        }
    }
}

// A long slanting band full of pixels in an empty mask: the box around a segment along it holds
// empty pixels, but every pixel near the segment is full, which even the quick look must see.
TEST(CoverageMask, is_full_along_a_slanting_band_whose_box_is_mostly_empty)
{
    CoverageMask mask(QRect(0, 0, 600, 500));
    const std::vector<QPointF> band{{60, 60}, {220, 60}, {540, 420}, {380, 420}};
    mask.addPolygon(band.data(), static_cast<int>(band.size()));
    const std::vector<Around> rows{
        {"along the middle", {{150, 80}, {450, 400}}, 5, true},
        {"along the middle, reaching past the band", {{150, 80}, {450, 400}}, 60, false},
        {"along the middle and on out of it", {{150, 80}, {580, 480}}, 5, false},
        {"beside the band", {{100, 200}, {300, 400}}, 5, false},
    };
    for (const auto look : {CoverageMask::Look::Quick, CoverageMask::Look::Close}) {
        for (const Around& row : rows) {
            EXPECT_EQ(mask.isFullAround(row.points.data(), static_cast<int>(row.points.size()), row.reach, look),
                      row.full)
                << row.name << (look == CoverageMask::Look::Quick ? " (quick look)" : "");
        }
    }
}

TEST(CoverageMask, fills_what_was_left_empty_even_after_looks_at_full_pixels)
{
    CoverageMask mask(QRect(0, 0, 600, 500));
    fillTwoBoxes(mask);
    const QPointF across[] = {{300, 200}, {300, 300}};
    ASSERT_FALSE(mask.isFullAround(across, 2, 1.0));
    EXPECT_EQ(mask.coverage8(300, 250), 0);
    fillBox(mask, QRectF(100, 250, 400, 1));
    EXPECT_EQ(mask.coverage8(300, 250), 255);
    EXPECT_TRUE(mask.isFullAround(across, 2, 1.0));
}

// A stroke worked out in parts on several threads adds each part's mask to one at the end: the
// pixels must come out as if every polygon had gone into that one mask, sums past full cut off
// at full and partly covered pixels adding up.
TEST(CoverageMask, absorbing_another_mask_gives_what_adding_its_polygons_gives)
{
    const QRect area(0, 0, 64, 32);
    // A column of pixels 0.4 covered, three times over (1.2: full), a box over part of it, and
    // a slanted band across both, in pixels partly covered.
    const std::vector<QRectF> boxes{QRectF(10, 2, 0.4, 20), QRectF(10, 2, 0.4, 20), QRectF(10, 2, 0.4, 20),
                                    QRectF(8.5, 10, 20.25, 6.5)};
    const std::vector<QPointF> band{{2, 30}, {60, 1}, {61.5, 2.5}, {3.5, 31.5}};
    CoverageMask whole(area);
    for (const QRectF& box : boxes)
        fillBox(whole, box);
    whole.addPolygon(band.data(), static_cast<int>(band.size()));

    CoverageMask first(area);
    CoverageMask second(area);
    fillBox(first, boxes[0]);
    fillBox(second, boxes[1]);
    fillBox(first, boxes[2]);
    fillBox(second, boxes[3]);
    second.addPolygon(band.data(), static_cast<int>(band.size()));
    first.absorb(second);

    EXPECT_EQ(first.touched(), whole.touched());
    int differing = 0;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x)
            differing += first.coverage8(x, y) != whole.coverage8(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(first.coverage8(10, 5), 255) << "three times 0.4 is full";
    EXPECT_TRUE(second.touched().isEmpty()) << "the absorbed mask is left as new";
    EXPECT_EQ(second.coverage8(20, 13), 0);
}

} // namespace
} // namespace tk::test
