/*
 * Finds a table by component name among the owner's components and remembers the pointer. The name
 * may be set before the table exists, because the search waits for dataSet(); loaded() forces it
 * and reports a name that leads to no table.
 */
#include "toolkit/data/DataSource.h"

#include "toolkit/data/ClientDataSet.h"
#include "toolkit/rtl/Exception.h"
#include "toolkit/core/ClassBuilder.h"

namespace tk {

TDataSource::TDataSource(TComponent* owner)
    : TComponent(owner)
{
}

TClientDataSet* TDataSource::dataSet() const
{
    // A failed search is not remembered, so a later call tries again.
    if (!m_dataSet && !m_dataSetName.isEmpty() && owner())
        m_dataSet = dynamic_cast<TClientDataSet*>(owner()->findComponent(m_dataSetName));
    return m_dataSet;
}

void TDataSource::setDataSet(TClientDataSet* dataSet)
{
    m_dataSet = dataSet;
    m_dataSetName = dataSet ? dataSet->name() : QString();
}

void TDataSource::setDataSetName(const QString& name)
{
    m_dataSetName = name;
    // Dropping the remembered table makes the next dataSet() call search for the new name.
    m_dataSet = nullptr;
}

void TDataSource::loaded()
{
    if (!m_dataSetName.isEmpty() && !dataSet())
        throw EReadError(QStringLiteral("%1: the data set '%2' is not a table of the window").arg(name(), m_dataSetName));
}

void TDataSource::registerClass()
{
    ClassBuilder<TDataSource>("TDataSource", u"TComponent")
        .custom("DataSet", [](TDataSource& s, const ObjectValue& v, const LoadContext&) { s.setDataSetName(value::toIdentifier(v)); });
}

} // namespace tk
