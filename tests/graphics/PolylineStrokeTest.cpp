// A stroke's pieces that could only add to pixels already full are left out: the pixels must
// come out as if every piece had been drawn, in one mask or in bands of rows, each band's mask
// leaving out what cannot reach its rows.
#include "toolkit/graphics/CoverageMask.h"
#include "toolkit/graphics/PolylineStroke.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

namespace tk::test {
namespace {

// Hands every piece to a mask (device coordinates). With looks, it first asks the mask whether
// the piece could add anything, and counts the pieces left out.
class ToMask final : public StrokePieceSink {
public:
    ToMask(CoverageMask& mask, bool looks)
        : m_mask(mask)
        , m_looks(looks)
    {
    }

    void addPolygon(const QPointF* points, int count, float weight) override
    {
        ++m_added;
        m_mask.addPolygon(points, count, weight);
    }

    bool coveredAround(const QPointF* points, int count, double reach, bool quick) override
    {
        if (!m_looks)
            return false;
        // The mask puts points on a grid of 1/64 pixel.
        const bool covered = m_mask.isFullAround(points, count, reach + 1.0 / 64.0,
                                                 quick ? CoverageMask::Look::Quick : CoverageMask::Look::Close);
        m_leftOut += covered ? 1 : 0;
        return covered;
    }

    [[nodiscard]] int added() const { return m_added; }
    [[nodiscard]] int leftOut() const { return m_leftOut; }

private:
    CoverageMask& m_mask;
    bool m_looks;
    int m_added = 0;
    int m_leftOut = 0;
};

const QRect kArea(0, 0, 160, 120);

// Random points over most of the area, with a stretch going back and forth between two of them:
// the stroke soon covers the area, so that most later pieces fall on full pixels.
std::vector<QPointF> denseTrack()
{
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> x(12.0, 148.0);
    std::uniform_real_distribution<double> y(12.0, 108.0);
    std::vector<QPointF> points;
    for (int i = 0; i < 6000; ++i)
        points.emplace_back(x(random), y(random));
    for (int i = 0; i < 200; ++i)
        points.push_back(i % 2 == 0 ? QPointF(30.5, 40.25) : QPointF(120.0, 90.75));
    return points;
}

int differingPixels(const CoverageMask& a, const CoverageMask& b)
{
    int differing = 0;
    for (int y = kArea.top(); y <= kArea.bottom(); ++y) {
        for (int x = kArea.left(); x <= kArea.right(); ++x)
            differing += a.coverage8(x, y) != b.coverage8(x, y) ? 1 : 0;
    }
    return differing;
}

// The dense track's stroke, and what it shows with every piece drawn.
class DenseStroke : public ::testing::Test {
protected:
    DenseStroke() { stroke.stroke(0, stroke.segments(), drawsEvery); }

    std::vector<QPointF> points = denseTrack();
    const PolylineStroke stroke{points, 3.0, 5.0, 24.0};
    CoverageMask every{kArea};
    ToMask drawsEvery{every, false};
};

TEST_F(DenseStroke, leaves_out_pieces_over_full_pixels_and_shows_what_drawing_every_piece_shows)
{
    CoverageMask looking(kArea);
    ToMask looksFirst(looking, true);
    stroke.stroke(0, stroke.segments(), looksFirst);

    EXPECT_EQ(differingPixels(looking, every), 0);
    EXPECT_EQ(looking.touched(), every.touched());
    EXPECT_GT(looksFirst.leftOut(), drawsEvery.added() / 3) << "many pieces fall on full pixels";
}

TEST_F(DenseStroke, in_bands_of_rows_shows_what_one_mask_shows)
{
    // Bands that do not fall on whole tiles of rows, one of them a single row.
    const std::vector<int> bandTops{0, 13, 14, 50, 91, 120};
    CoverageMask sum(kArea);
    std::vector<std::optional<CoverageMask>> bands(bandTops.size() - 1);
    int leftOut = 0;
    for (std::size_t b = 0; b + 1 < bandTops.size(); ++b) {
        CoverageMask& mask = b == 0 ? sum : bands[b].emplace(kArea);
        mask.keepToRows(bandTops[b], bandTops[b + 1]);
        ToMask looksFirst(mask, true);
        stroke.stroke(0, stroke.segments(), looksFirst);
        leftOut += looksFirst.leftOut();
    }
    sum.keepToRows(kArea.top(), kArea.bottom() + 1);
    for (std::optional<CoverageMask>& band : bands)
        sum.absorb(*band);

    EXPECT_EQ(differingPixels(sum, every), 0);
    EXPECT_EQ(sum.touched(), every.touched());
    EXPECT_GT(leftOut, drawsEvery.added()) << "each band leaves out most pieces";
}

} // namespace
} // namespace tk::test
