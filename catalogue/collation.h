#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

#include "localisation/language.h"
#include "platform/text_file.h"

namespace catalogue {

// The order of the lines of a UTF-8 text, ascending by the case-insensitive collation of the language
// (English, Russian or Lithuanian; anything else sorts as English): by the name (all before the first
// ";") first, so that a name comes before every longer name it begins, then by the rest of the line.
// Lines that compare equal keep their order. Lines already in order are recognised in one pass; others
// are sorted by a short prefix of their keys, whole lines settling ties, on every core worth it.
std::vector<std::uint32_t> collationOrder(const QByteArray& text,
                                          const std::vector<platform::LineSpan>& lines,
                                          localisation::Language language);

}  // namespace catalogue
