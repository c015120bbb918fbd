/*
 * Compares the last dot with the last slash, so "a.b/name" gains an extension and its folder keeps
 * its dot.
 */
#include "platform/paths.h"

namespace platform {

QString changeFileExt(const QString& path, const QString& extension)
{
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot >= nameStart)
        return path.left(dot) + extension;
    return path + extension;
}

}  // namespace platform
