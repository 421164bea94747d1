#pragma once

#include "toolkit/core/Component.h"

namespace tk {

class TClientDataSet;
class TDataSource;

// The binding scope over a data source: what grid links name as their source of records.
class TBindScopeDB : public TComponent {
public:
    explicit TBindScopeDB(TComponent* owner = nullptr);

    [[nodiscard]] QString className() const override { return QStringLiteral("TBindScopeDB"); }
    static void registerClass();

    // The data source; resolved from its name on first use when the definition gave a name.
    [[nodiscard]] TDataSource* dataSource() const;
    void setDataSource(TDataSource* source);
    [[nodiscard]] QString dataSourceName() const { return m_dataSourceName; }
    void setDataSourceName(const QString& name);
    // The table behind the data source, or nullptr.
    [[nodiscard]] TClientDataSet* dataSet() const;

protected:
    void loaded() override;

private:
    mutable TDataSource* m_dataSource = nullptr;
    QString m_dataSourceName;
};

} // namespace tk
