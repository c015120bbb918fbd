#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

#include "backup/data_archive.h"

// The archive as bytes, without a file: what writeArchive saves, and what the fuzz target reads back.
namespace backup {

// Why the entries would make an archive that does not read back, as the end of a sentence ("the name ... is
// too long for a data file"); empty when they would not.
QString entriesFault(const std::vector<ArchiveEntry>& entries);

// The archive's bytes in order, in pieces, for entries without a fault.
void encodeArchive(const std::vector<ArchiveEntry>& entries, const QDateTime& modified,
                   const std::function<void(QByteArrayView piece)>& write);

}  // namespace backup
