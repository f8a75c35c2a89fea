#pragma once

#include <QString>

// Files that can hold secrets (config.ini, the stores, dumps ...) are readable
// by their owner only. Creates path empty when it does not exist, and sets its
// permissions to owner read/write. Returns false when that fails.
bool ensureOwnerOnlyFile(const QString &path);
