#pragma once

#include <QtGlobal>

// Frees an array of records that a store's select made. The stores always
// allocate arrays, even of one record, so the count is not needed to free it.
template <class T>
void releaseRecordBuffer(T *array, int count)
{
    Q_UNUSED(count);
    delete[] array;
}
