#pragma once

#include "toolkit/core/Component.h"

#include <vector>

namespace tk {

// An object of the visual tree: it has a parent and ordered children (later children are drawn
// above earlier ones). The parent does not own its children; owners do.
class TTreeObject : public TComponent {
public:
    explicit TTreeObject(TComponent* owner = nullptr);
    ~TTreeObject() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TTreeObject"); }

    [[nodiscard]] TTreeObject* parent() const { return m_parent; }
    // Moves this object to the end of the new parent's children (or out of the tree).
    void setParent(TTreeObject* parent);
    [[nodiscard]] const std::vector<TTreeObject*>& children() const { return m_children; }
    [[nodiscard]] int childCount() const { return static_cast<int>(m_children.size()); }
    [[nodiscard]] int indexOfChild(const TTreeObject* child) const;
    // Places a child at an index of the children (0 is drawn first).
    void insertChild(int index, TTreeObject* child);
    void removeChild(TTreeObject* child);

    // The name a style part is bound by (also the name a style is looked up by).
    [[nodiscard]] const QString& styleName() const { return m_styleName; }
    void setStyleName(const QString& name) { m_styleName = name; }
    [[nodiscard]] QString styleNameText() const { return m_styleName; }
    void setStyleNameText(const QString& name) { m_styleName = name; }

    // False for objects that are part of a style copy: they belong to the control's look only.
    [[nodiscard]] bool isStored() const { return m_stored; }
    void setStored(bool stored) { m_stored = stored; }

    // The first object below this one, depth first, whose style name matches (without case).
    [[nodiscard]] TTreeObject* findStyleResource(QStringView styleName) const;
    // The topmost ancestor (this object when it has no parent).
    [[nodiscard]] TTreeObject* root();

    void addLoadedChild(TComponent* child) override;

protected:
    virtual void childAdded(TTreeObject* child) {}
    virtual void childRemoved(TTreeObject* child) {}
    virtual void parentChanged() {}

private:
    TTreeObject* m_parent = nullptr;
    std::vector<TTreeObject*> m_children;
    QString m_styleName;
    bool m_stored = true;
};

} // namespace tk
