#pragma once

#include "toolkit/core/Component.h"

#include <vector>

namespace tk {

class TBindDBGridLink;

// The list of a window's bindings, in definition order. The list only holds them; each link
// acts on its own.
class TBindingsList : public TComponent {
public:
    explicit TBindingsList(TComponent* owner = nullptr);
    ~TBindingsList() override;

    [[nodiscard]] QString className() const override { return QStringLiteral("TBindingsList"); }
    static void registerClass();

    void addLoadedChild(TComponent* child) override;

    [[nodiscard]] const std::vector<TBindDBGridLink*>& links() const { return m_links; }
    void addLink(TBindDBGridLink* link);
    void removeLink(TBindDBGridLink* link);

    // Whether the links are managed by the application-wide manager (accepted; one manager here).
    [[nodiscard]] bool useAppManager() const { return m_useAppManager; }
    void setUseAppManager(bool use) { m_useAppManager = use; }

private:
    std::vector<TBindDBGridLink*> m_links;
    bool m_useAppManager = true;
};

} // namespace tk
