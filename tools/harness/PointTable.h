#pragma once

#include "toolkit/data/ClientDataSet.h"
#include "toolkit/data/FloatField.h"
#include "toolkit/data/StringField.h"

#include <initializer_list>

// A point table set up as the window's stored definition sets it up: the number fields lat,
// lon and ele and the 30-byte text field time, in that order. It stays closed until
// createDataSet(). Shared by the table's tests, its benchmark and the import fuzzer.
struct PointTable {
    tk::TClientDataSet table;
    tk::TFloatField* lat = new tk::TFloatField(&table);
    tk::TFloatField* lon = new tk::TFloatField(&table);
    tk::TFloatField* ele = new tk::TFloatField(&table);
    tk::TStringField* time = new tk::TStringField(&table);

    PointTable()
    {
        lat->setFieldName(QStringLiteral("lat"));
        lon->setFieldName(QStringLiteral("lon"));
        ele->setFieldName(QStringLiteral("ele"));
        time->setFieldName(QStringLiteral("time"));
        time->setSize(30);
        for (tk::TField* f : std::initializer_list<tk::TField*>{lat, lon, ele, time})
            table.addLoadedChild(f);
    }
};
