#pragma once

#include "EventDBInfo.h"
#include "MapDBInfo.h"
#include "MapDevDBInfo.h"
#include "PLAYDATA.h"
#include "PRESETPOINTBIND.h"
#include "RecordAttribute.h"
#include "SearchEventInfo.h"
#include "TaskDownInfo.h"
#include "WndSplit.h"

#include <QByteArray>
#include <QMetaType>
#include <QTableWidgetItem>
#include <QTreeWidgetItem>
#include <QVariant>

namespace RecordMetaTypesDetail {

// The record under its own name and under its name followed by "&", both one
// type, so signatures can carry it by value and by reference.
template <class T>
int registerRecord(const char *name)
{
    const int id = qRegisterMetaType<T>(name);
    QMetaType::registerNormalizedTypedef(QByteArray(name) + '&', id);
    return id;
}

} // namespace RecordMetaTypesDetail

// Registers the records that travel through queued or string-based
// connections. Called once by main before any page exists.
inline void registerMetaTypes()
{
    using RecordMetaTypesDetail::registerRecord;
    registerRecord<PRESETPOINTBIND>("PRESETPOINTBIND");
    registerRecord<EventDBInfo>("EventDBInfo");
    registerRecord<QTreeWidgetItem>("QTreeWidgetItem");
    registerRecord<MapDevDBInfo>("MapDevDBInfo");
    registerRecord<MapDBInfo>("MapDBInfo");
    registerRecord<SearchEventInfo>("SearchEventInfo");
    registerRecord<QTableWidgetItem>("QTableWidgetItem");
    registerRecord<PLAYDATA>("PLAYDATA");
    registerRecord<RecordAttribute>("RecordAttribute");
    registerRecord<TaskDownInfo>("TaskDownInfo");
    registerRecord<WndSplit>("WndSplit");
    qRegisterMetaType<QVariant>("QVariant");
}
