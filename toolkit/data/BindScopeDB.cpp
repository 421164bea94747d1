/*
 * Passes the table of a data source on to whoever asks the scope for it. The source is set by
 * pointer or by name; a name is resolved through the owner and the result kept, and loaded() turns
 * a name that cannot be resolved into an error.
 */
#include "toolkit/data/BindScopeDB.h"

#include "toolkit/data/DataSource.h"
#include "toolkit/rtl/Exception.h"
#include "toolkit/core/ClassBuilder.h"

namespace tk {

TBindScopeDB::TBindScopeDB(TComponent* owner)
    : TComponent(owner)
{
}

TDataSource* TBindScopeDB::dataSource() const
{
    if (!m_dataSource && !m_dataSourceName.isEmpty() && owner())
        m_dataSource = dynamic_cast<TDataSource*>(owner()->findComponent(m_dataSourceName));
    return m_dataSource;
}

void TBindScopeDB::setDataSource(TDataSource* source)
{
    m_dataSource = source;
    m_dataSourceName = source ? source->name() : QString();
}

void TBindScopeDB::setDataSourceName(const QString& name)
{
    m_dataSourceName = name;
    // Drops the kept pointer, so the next dataSource() call looks up the new name.
    m_dataSource = nullptr;
}

TClientDataSet* TBindScopeDB::dataSet() const
{
    TDataSource* source = dataSource();
    return source ? source->dataSet() : nullptr;
}

void TBindScopeDB::loaded()
{
    if (!m_dataSourceName.isEmpty() && !dataSource())
        throw EReadError(QStringLiteral("%1: the data source '%2' is not a component of the window").arg(name(), m_dataSourceName));
}

void TBindScopeDB::registerClass()
{
    ClassBuilder<TBindScopeDB>("TBindScopeDB", u"TComponent")
        .custom("DataSource", [](TBindScopeDB& s, const ObjectValue& v, const LoadContext&) { s.setDataSourceName(value::toIdentifier(v)); });
}

} // namespace tk
