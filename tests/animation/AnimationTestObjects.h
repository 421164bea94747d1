#pragma once

// Small objects for the animation and trigger tests: an object with float and colour
// properties that records every write, and controls to raise triggers on.

#include "toolkit/animation/AnimationClock.h"
#include "toolkit/app/Registration.h"
#include "toolkit/visual/Control.h"
#include "toolkit/controls/StyledControl.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/core/TreeObject.h"
#include "toolkit/core/Loader.h"
#include "toolkit/core/ObjectText.h"
#include "toolkit/rtl/Exception.h"

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

namespace tk::test {

// One write to a property of a probe, in the order the writes happened.
struct Write {
    QString property;
    float value = 0.0f;
    AlphaColor color = 0;
};

// A plain object of the tree whose properties animations can drive; every write is recorded.
class TAnimProbe : public TTreeObject {
public:
    using TTreeObject::TTreeObject;
    [[nodiscard]] QString className() const override { return QStringLiteral("TAnimProbe"); }

    [[nodiscard]] float value(const QString& property) const { return m_values.value(property.toLower()); }
    void setValue(const QString& property, float v)
    {
        m_values.insert(property.toLower(), v);
        m_writes.push_back({property, v, 0});
        if (isLoading())
            ++m_writesWhileLoading;
    }
    [[nodiscard]] AlphaColor color() const { return m_color; }
    void setColor(AlphaColor c)
    {
        m_color = c;
        m_writes.push_back({QStringLiteral("Fill.Color"), 0.0f, c});
    }

    [[nodiscard]] const std::vector<Write>& writes() const { return m_writes; }
    // The values written to one property, in order.
    [[nodiscard]] std::vector<float> writesOf(const QString& property) const
    {
        std::vector<float> out;
        for (const Write& w : m_writes) {
            if (w.property.compare(property, Qt::CaseInsensitive) == 0)
                out.push_back(w.value);
        }
        return out;
    }
    [[nodiscard]] std::vector<AlphaColor> colorWrites() const
    {
        std::vector<AlphaColor> out;
        for (const Write& w : m_writes) {
            if (w.property == QLatin1String("Fill.Color"))
                out.push_back(w.color);
        }
        return out;
    }
    [[nodiscard]] int writesWhileLoading() const { return m_writesWhileLoading; }
    void clearWrites() { m_writes.clear(); }

    static void registerClass()
    {
        ClassBuilder<TAnimProbe> b("TAnimProbe", u"TTreeObject");
        for (const char* name : {"RotationAngle.X", "RotationAngle.Z", "Position.Z", "Opacity", "Scale.X", "Margins.Left",
                                 "Margins.Top", "Margins.Right", "Margins.Bottom"}) {
            const QString property = QLatin1String(name);
            b.floatPath(
                property, [property](const TAnimProbe& p) { return p.value(property); },
                [property](TAnimProbe& p, float v) { p.setValue(property, v); });
        }
        b.colorPath("Fill.Color", [](const TAnimProbe& p) { return p.color(); }, [](TAnimProbe& p, AlphaColor c) { p.setColor(c); });
        // A property whose writes fail, for the clock's error path.
        b.floatPath(
            "Explode", [](const TAnimProbe&) { return 0.0f; },
            [](TAnimProbe&, float) { throw Exception(QStringLiteral("the property refused the value")); });
    }

private:
    QHash<QString, float> m_values;
    AlphaColor m_color = 0;
    std::vector<Write> m_writes;
    int m_writesWhileLoading = 0;
};

// A control without a look of its own, with a colour an animation below it can drive.
class TTriggerProbe : public TControl {
public:
    using TControl::TControl;
    [[nodiscard]] QString className() const override { return QStringLiteral("TTriggerProbe"); }

    [[nodiscard]] AlphaColor fillColor() const { return m_fill; }
    void setFillColor(AlphaColor c) { m_fill = c; }

    static void registerClass()
    {
        ClassBuilder<TTriggerProbe>("TTriggerProbe", u"TControl")
            .colorPath("Fill.Color", [](const TTriggerProbe& p) { return p.fillColor(); },
                       [](TTriggerProbe& p, AlphaColor c) { p.setFillColor(c); });
    }

private:
    AlphaColor m_fill = 0;
};

// A control with a look of its own: the trigger rules of an outer control stop at it.
class TStyledTriggerProbe : public TStyledControl {
public:
    using TStyledControl::TStyledControl;
    [[nodiscard]] QString className() const override { return QStringLiteral("TStyledTriggerProbe"); }

    static void registerClass() { ClassBuilder<TStyledTriggerProbe>("TStyledTriggerProbe", u"TStyledControl"); }
};

inline void registerAnimationTestClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        registerToolkitClasses();
        TAnimProbe::registerClass();
        TTriggerProbe::registerClass();
        TStyledTriggerProbe::registerClass();
    });
}

// Time that only moves when a test moves it; every move is one tick of the animation clock.
class ManualTime {
public:
    ManualTime()
    {
        AnimationClock::setTimeSource([this] { return m_now; });
    }
    ~ManualTime() { AnimationClock::setTimeSource(nullptr); }
    ManualTime(const ManualTime&) = delete;
    ManualTime& operator=(const ManualTime&) = delete;

    [[nodiscard]] double now() const { return m_now; }
    // Moves time on by `seconds` and ticks once.
    void advance(double seconds)
    {
        m_now += seconds;
        AnimationClock::instance().tick();
    }
    // Moves time to an absolute point and ticks once.
    void tickAt(double seconds)
    {
        m_now = seconds;
        AnimationClock::instance().tick();
    }

private:
    double m_now = 0.0;
};

// Builds a free-standing tree from object text; `holder` owns its root.
inline TComponent* buildTree(TComponent& holder, const QString& text)
{
    LoadContext context;
    context.owner = &holder;
    return Loader::createTree(readObjectText(text), context);
}

} // namespace tk::test
