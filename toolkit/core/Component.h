#pragma once

#include <QString>

#include <vector>

namespace tk {

class ClassInfo;

// Base of every object a definition can create. A component has a name and an owner; the owner
// destroys the components it owns, in the reverse order of their creation.
class TComponent {
public:
    explicit TComponent(TComponent* owner = nullptr);
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    [[nodiscard]] const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    [[nodiscard]] TComponent* owner() const { return m_owner; }
    [[nodiscard]] const std::vector<TComponent*>& components() const { return m_components; }
    // The owned component with this name, compared without regard to case; nullptr if none.
    [[nodiscard]] TComponent* findComponent(QStringView name) const;

    // The registered class name, e.g. "TButton".
    [[nodiscard]] virtual QString className() const { return QStringLiteral("TComponent"); }
    // This object's class in the registry; nullptr for classes never registered.
    [[nodiscard]] const ClassInfo* classInfo() const;
    // True when this object's class is the named one or derives from it (registry names).
    [[nodiscard]] bool inheritsFrom(QStringView className) const;

    // True while a definition is being applied to this object.
    [[nodiscard]] bool isLoading() const { return m_loading; }
    void beginLoading() { m_loading = true; }
    // Ends loading and lets the object act on its complete settings.
    void endLoading();

    // A nested object of a definition is placed inside this one (a child control, a field of a
    // table, a link of a bindings list). Throws when this object cannot hold such a child.
    virtual void addLoadedChild(TComponent* child);

protected:
    // Called once after every setting of the definition has been applied.
    virtual void loaded() {}
    // Destroys the owned components now; derived destructors call it while they are still whole.
    void destroyComponents();

private:
    QString m_name;
    TComponent* m_owner = nullptr;
    std::vector<TComponent*> m_components;
    bool m_loading = false;
};

} // namespace tk
