#pragma once

#include <QString>

// The ids by which the client looks up the rows of an imported store (a
// device, a group, a decoder node, an event plan, a TV wall, a plan view, an
// alarm) must lie where it reads them as stored records: from 1 (the pages
// take 0 or less for "none" or "not stored yet") to 2^31-1, and a plan view's
// number low enough for the page number of its splits. Made on the built
// store, as the client will read it.
class ImportedKeys
{
public:
    // Empty when the built store file of typeBit passes, else what fails.
    static QString problem(int typeBit, const QString &file);
};
