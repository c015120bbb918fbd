/*
 * Keeps trimmed copies of a header's column names, which outlive the reader's buffer, and finds a
 * column by exact name.
 */
#include "import/csv_table.h"

#include <algorithm>

#include "import/import_numbers.h"

namespace imports::detail {

Header::Header(const std::vector<QByteArrayView>& fields)
{
    for (QByteArrayView field : fields)
        names_.push_back(trimmed(field).toByteArray());
}

int Header::operator[](QByteArrayView name) const
{
    // Of equal names the first wins; -1 tells requiredColumns() that the column is missing.
    const auto found = std::find(names_.begin(), names_.end(), name);
    return found == names_.end() ? -1 : int(found - names_.begin());
}

}  // namespace imports::detail
