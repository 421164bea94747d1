#pragma once

#include "toolkit/visual/Control.h"

namespace tk {

// A control that draws nothing itself: it takes a copy of a style tree by the style lookup rule,
// places it as its first child, filling it, and binds the named parts of the copy.
class TStyledControl : public TControl {
public:
    explicit TStyledControl(TComponent* owner = nullptr);
    ~TStyledControl() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TStyledControl"); }
    static void registerClass();

    [[nodiscard]] QString styleLookup() const { return m_styleLookup; }
    void setStyleLookup(const QString& name);

    // Takes the look now if the control has none yet (done before the first paint).
    void needStyle();
    // Drops the present look and takes it again by the lookup rule.
    void applyStyleLookup();
    // The root of the control's copy of its style; nullptr when it has none.
    [[nodiscard]] TControl* styleResource() const { return m_resource; }
    // The first object of the copy with that style name (without regard to case).
    [[nodiscard]] TTreeObject* findStylePart(QStringView name) const;
    template <class T>
    [[nodiscard]] T* stylePart(QStringView name) const { return dynamic_cast<T*>(findStylePart(name)); }

protected:
    // Binds the parts of a new copy; the copy is already in place and sized.
    virtual void applyStyle() {}
    // Forgets the parts of the copy about to be destroyed.
    virtual void freeStyle() {}
    void loaded() override;
    void prepareForPaint() override { needStyle(); }

private:
    void dropStyle();

    QString m_styleLookup;
    TControl* m_resource = nullptr;
    bool m_styleTried = false;
};

} // namespace tk
