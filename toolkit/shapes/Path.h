#pragma once

#include "toolkit/graphics/PathData.h"
#include "toolkit/shapes/Shape.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tk {

// How a path shape places its points: stretched over its rectangle, each axis on its own
// (pwStretch); as they are (pwOriginal); or scaled evenly to fit, centred (pwFit).
enum class TPathWrapMode { Stretch, Original, Fit };

// A shape drawing path data, such as a track. The drawn geometry is the fitted path, which is
// worked out from the data only when the data is set, once after loading and when the shape's
// size changes: every paint strokes the kept fitted path, and changing the stroke's thickness
// or colour does not refit it. The stroke has square ends and mitred corners and may reach past
// the shape's rectangle, as nothing is clipped.
class TPath : public TShape {
public:
    explicit TPath(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TPath"); }
    static void registerClass();

    [[nodiscard]] const PathData& data() const { return m_data; }
    // Replaces the points, refits once and repaints once.
    void setData(PathData data);
    // Replaces the points by those read from path text (8-bit text), refits and repaints once.
    // A long text is read and its points stretched in pieces, with betweenPieces called between
    // them (PathData::fromText, fitPathToSize); the shape keeps its old points until then.
    void setDataText(std::string_view text8bit, const std::function<void()>& betweenPieces = {});
    // The same with the points the text reads as already at hand, when the caller built them
    // as it wrote the text: `textData` must then be what PathData::fromText(text8bit) gives,
    // and the text is not read again. Without them the text is read as above.
    void setDataText(std::string_view text8bit, std::optional<PathData> textData, const std::function<void()>& betweenPieces);
    // The points written back as path text.
    [[nodiscard]] std::string dataText() const { return m_data.toText(); }
    // The geometry that is drawn, in local coordinates.
    [[nodiscard]] const PathData& fittedPath() const { return m_fitted; }

    [[nodiscard]] TPathWrapMode wrapMode() const { return m_wrapMode; }
    void setWrapMode(TPathWrapMode mode);

    // How many times the fitted path was worked out since the shape was made; lets tests and
    // benchmarks check that painting and restyling never refit.
    [[nodiscard]] int fitCount() const { return m_fitCount; }

protected:
    void paint(QPainter& painter) override;
    [[nodiscard]] float paintOverflow() const override;
    void resized() override;
    void loaded() override;

private:
    // What the stretch leaves free for the stroke: its thickness when it is drawn.
    [[nodiscard]] float strokeInset() const;
    void refit();

    PathData m_data;
    PathData m_fitted;
    TPathWrapMode m_wrapMode = TPathWrapMode::Stretch;
    int m_fitCount = 0;
};

} // namespace tk
