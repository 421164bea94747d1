/*
 * Registers the data classes with the toolkit, once per process: std::call_once makes concurrent
 * callers wait for the first run to finish, and later calls return at once. The grid classes go in
 * first, and TField goes before TStringField, whose registration names it as base.
 */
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
