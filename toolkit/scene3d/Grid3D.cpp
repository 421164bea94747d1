#include "toolkit/scene3d/Grid3D.h"

#include "toolkit/core/ClassBuilder.h"
#include "toolkit/scene3d/LineRasterizer.h"
#include "toolkit/scene3d/SceneFrame.h"
#include "toolkit/scene3d/math/NearPlaneClip.h"

#include <QLineF>
#include <QVarLengthArray>

#include <algorithm>

namespace tk {

TGrid3D::TGrid3D(TComponent* owner)
    : TControl3D(owner)
{
}

TGrid3D::~TGrid3D() = default;

void TGrid3D::setMarks(float marks)
{
    if (marks == m_marks)
        return;
    m_marks = marks;
    m_linesOpacity = -1.0f;
    requestFrame();
}

void TGrid3D::setFrequency(float frequency)
{
    if (frequency == m_frequency)
        return;
    m_frequency = frequency;
    m_linesOpacity = -1.0f;
    requestFrame();
}

void TGrid3D::setLineColor(AlphaColor color)
{
    if (color == m_lineColor)
        return;
    m_lineColor = color;
    m_linesOpacity = -1.0f;
    requestFrame();
}

void TGrid3D::sizeChanged()
{
    m_linesOpacity = -1.0f;
}

std::vector<GridLine> TGrid3D::lines() const
{
    return gridLines(width(), height(), m_frequency, m_marks, m_lineColor, opacity());
}

const std::vector<GridLine>& TGrid3D::linesAt(float opacity)
{
    if (opacity != m_linesOpacity) {
        m_lines = gridLines(width(), height(), m_frequency, m_marks, m_lineColor, opacity);
        m_linesOpacity = opacity;
    }
    return m_lines;
}

void TGrid3D::render(const SceneFrame& frame, const Matrix3D& toScene, float opacity)
{
    // Lines of one colour are drawn together: the grid has hundreds of lines and usually one or
    // two colours.
    struct Batch {
        AlphaColor color;
        QVector<QLineF> lines;
    };
    QVarLengthArray<Batch, 4> batches;
    for (const GridLine& line : linesAt(opacity)) {
        if (alpha(line.color) == 0)
            continue;
        // Cut at the near plane in the scene, before projection: the part of a line that passes
        // behind the camera would otherwise come out on the wrong side of the view.
        const auto clipped = clipSegmentToNearPlane(toScene.mapPoint(line.from), toScene.mapPoint(line.to), frame.camera);
        if (!clipped)
            continue;
        const auto a = frame.camera.projectToView(clipped->first, frame.viewWidth, frame.viewHeight);
        const auto b = frame.camera.projectToView(clipped->second, frame.viewWidth, frame.viewHeight);
        if (!a || !b)
            continue;
        auto it = std::find_if(batches.begin(), batches.end(), [&](const Batch& x) { return x.color == line.color; });
        if (it == batches.end()) {
            batches.append(Batch{line.color, {}});
            it = batches.end() - 1;
        }
        // Projected in the view's logical pixels, drawn in the frame's device pixels.
        const qreal r = frame.pixelRatio;
        it->lines.append(QLineF(a->x * r, a->y * r, b->x * r, b->y * r));
    }
    // One logical pixel wide at any pixel ratio.
    for (const Batch& batch : batches)
        drawAntialiasedLines(frame.image, std::span<const QLineF>(batch.lines.constData(), std::size_t(batch.lines.size())),
                             batch.color, frame.pixelRatio);
}

void TGrid3D::registerClass()
{
    ClassBuilder<TGrid3D>("TGrid3D", u"TControl3D")
        .floatProp("Marks", &TGrid3D::marks, &TGrid3D::setMarks)
        .floatProp("Frequency", &TGrid3D::frequency, &TGrid3D::setFrequency)
        .colorProp("LineColor", &TGrid3D::lineColor, &TGrid3D::setLineColor);
}

} // namespace tk
