#pragma once

#include <QString>

// The gate pages' name fields take no full-width punctuation: typed or
// pasted, these marks are taken out at once.
namespace GateNameFilter {

QString strip(const QString &text);

} // namespace GateNameFilter
