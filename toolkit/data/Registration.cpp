#include "toolkit/data/Registration.h"

#include "toolkit/grid/Registration.h"
#include "toolkit/core/ClassBuilder.h"
#include "toolkit/core/ObjectNode.h"
#include "toolkit/data/BindDBGridLink.h"
#include "toolkit/data/BindScopeDB.h"
#include "toolkit/data/BindingsList.h"
#include "toolkit/data/ClientDataSet.h"
#include "toolkit/data/DataSource.h"
#include "toolkit/data/FloatField.h"
#include "toolkit/data/StringField.h"

#include <mutex>

namespace tk {

namespace {

// The items of a grid link's Columns = < item ... end > list.
std::vector<GridLinkColumn> toLinkColumns(const ObjectValue& v)
{
    if (v.kind != ObjectValue::Kind::Collection)
        value::fail(v, QStringLiteral("a collection of columns is expected"));
    std::vector<GridLinkColumn> columns;
    for (const std::vector<ObjectProperty>& item : v.collection) {
        GridLinkColumn column;
        for (const ObjectProperty& p : item) {
            if (p.name.compare(u"MemberName", Qt::CaseInsensitive) == 0)
                column.memberName = value::toString(p.value);
            else if (p.name.compare(u"Header", Qt::CaseInsensitive) == 0)
                column.header = value::toString(p.value);
            else if (p.name.compare(u"Width", Qt::CaseInsensitive) == 0)
                column.width = value::toFloat(p.value);
            else if (p.name.compare(u"Visible", Qt::CaseInsensitive) == 0)
                column.visible = value::toBool(p.value);
            else
                value::fail(p.value, QStringLiteral("unknown property '%1' of a grid link column").arg(p.name));
        }
        columns.push_back(std::move(column));
    }
    return columns;
}

} // namespace

void TField::registerClass()
{
    ClassBuilder<TField>("TField", u"TComponent")
        .stringProp("FieldName", &TField::fieldName, &TField::setFieldName)
        .stringProp("DisplayLabel", &TField::displayLabel, &TField::setDisplayLabel)
        .boolProp("Visible", &TField::isVisible, &TField::setVisible)
        .boolProp("Required", &TField::isRequired, &TField::setRequired)
        .boolProp("ReadOnly", &TField::isReadOnly, &TField::setReadOnly)
        .ignored("DisplayWidth");
}

void TFloatField::registerClass()
{
    ClassBuilder<TFloatField>("TFloatField", u"TField").intProp("Precision", &TFloatField::precision, &TFloatField::setPrecision);
}

void TStringField::registerClass()
{
    ClassBuilder<TStringField>("TStringField", u"TField").intProp("Size", &TStringField::size, &TStringField::setSize);
}

void TClientDataSet::registerClass()
{
    ClassBuilder<TClientDataSet>("TClientDataSet", u"TComponent")
        .custom("Active", [](TClientDataSet&, const ObjectValue& v, const LoadContext&) {
            if (value::toBool(v))
                value::fail(v, QStringLiteral("a table without a data packet cannot be stored open"));
        })
        .ignored("Aggregates")
        .ignored("Params")
        .ignored("FieldDefs")
        .ignored("IndexDefs")
        .ignored("StoreDefs");
}

void TDataSource::registerClass()
{
    ClassBuilder<TDataSource>("TDataSource", u"TComponent")
        .custom("DataSet", [](TDataSource& s, const ObjectValue& v, const LoadContext&) { s.setDataSetName(value::toIdentifier(v)); });
}

void TBindScopeDB::registerClass()
{
    ClassBuilder<TBindScopeDB>("TBindScopeDB", u"TComponent")
        .custom("DataSource", [](TBindScopeDB& s, const ObjectValue& v, const LoadContext&) { s.setDataSourceName(value::toIdentifier(v)); });
}

void TBindingsList::registerClass()
{
    ClassBuilder<TBindingsList>("TBindingsList", u"TComponent")
        .boolProp("UseAppManager", &TBindingsList::useAppManager, &TBindingsList::setUseAppManager)
        .ignored("Methods")
        .ignored("OutputConverters");
}

void TBindDBGridLink::registerClass()
{
    ClassBuilder<TBindDBGridLink>("TBindDBGridLink", u"TComponent")
        .stringProp("Category", &TBindDBGridLink::category, &TBindDBGridLink::setCategory)
        .custom("DataSource", [](TBindDBGridLink& l, const ObjectValue& v, const LoadContext&) { l.setDataSourceName(value::toIdentifier(v)); })
        .custom("GridControl", [](TBindDBGridLink& l, const ObjectValue& v, const LoadContext&) { l.setGridControlName(value::toIdentifier(v)); })
        .custom("Columns", [](TBindDBGridLink& l, const ObjectValue& v, const LoadContext&) { l.setColumns(toLinkColumns(v)); })
        .boolProp("AutoActivate", &TBindDBGridLink::autoActivate, &TBindDBGridLink::setAutoActivate)
        .intProp("BufferCount", &TBindDBGridLink::bufferCount, &TBindDBGridLink::setBufferCount);
}

void registerDataClasses()
{
    static std::once_flag once;
    std::call_once(once, [] {
        registerGridClasses();
        TField::registerClass();
        TFloatField::registerClass();
        TStringField::registerClass();
        TClientDataSet::registerClass();
        TDataSource::registerClass();
        TBindScopeDB::registerClass();
        TBindingsList::registerClass();
        TBindDBGridLink::registerClass();
    });
}

} // namespace tk
