#pragma once

#include "toolkit/core/Component.h"

namespace tk {

class TClientDataSet;

// Connects bound controls to a table. A definition names the table by its component name; the
// name is resolved among the owner's components once everything is loaded.
class TDataSource : public TComponent {
public:
    explicit TDataSource(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TDataSource"); }
    static void registerClass();

    // The table; resolved from its name on first use when the definition gave a name.
    [[nodiscard]] TClientDataSet* dataSet() const;
    void setDataSet(TClientDataSet* dataSet);
    [[nodiscard]] QString dataSetName() const { return m_dataSetName; }
    void setDataSetName(const QString& name);

protected:
    void loaded() override;

private:
    mutable TClientDataSet* m_dataSet = nullptr;
    QString m_dataSetName;
};

} // namespace tk
