#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

#include "catalogue/catalogue_store.h"
#include "localisation/language.h"

namespace catalogue {

// The rows of a catalogue file's text (UTF-8), sorted and split.
struct Table {
    CatalogueStore::Builder rows;
    std::vector<std::uint32_t> lineOfRow;  // which line of the text each row is
};
Table parseText(QByteArray text, localisation::Language language);

}  // namespace catalogue
