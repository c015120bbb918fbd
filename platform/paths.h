#pragma once

#include <QString>

namespace platform {

// Replaces the extension of the file-name part of a path (from its last dot), or appends one when
// the name has none. An empty extension removes it.
QString changeFileExt(const QString& path, const QString& extension);

}  // namespace platform
