// Writes an export shaped as Open Food Facts publishes its database, for the import benchmark:
//   make_off_export ROWS OUT
// UTF-8, TAB-separated, a header of some 150 columns, most of them empty or short in most rows, the energy
// in kcal and kJ (some rows kJ only, some none), some rows nameless, some repeated, some with a quoted
// field; names put together from the phrases of the USDA food names (../shared/data beside the repository,
// or the English default catalogue without it), Russian and Lithuanian ones from those default catalogues.
// Prints the number of foods an import into an empty English catalogue adds: the distinct names, brand
// included, of the rows that have a name and an energy, compared as the import compares them.
// The same arguments give the same bytes.

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "import/food_import.h"

namespace {

// Heads start a name ("Butter", "Chicken breast"), tails follow it ("whipped", "with salt").
struct Fragments {
    // A phrase is stored once for every time it occurs, so a phrase common in the source is also
    // drawn more often. Both lists must hold something before main draws from them, because a draw
    // takes a random number modulo the list's size.
    std::vector<std::string> heads, tails;
};

// One blank between words, none at the ends, no ";" (the catalogue's separator, which the import would
// turn into a blank and so change the name the count compares).
std::string clean(const std::string& text)
{
    // Works byte by byte: a separator becomes a blank only when something other than a blank
    // stands before it, so " Butter;;salted " gives "Butter salted". Bytes of non-ASCII UTF-8
    // letters match none of the separators and pass unchanged. Text of separators alone gives an
    // empty string, which the callers skip.
    std::string out;
    for (const char c : text) {
        if (c == ';' || c == '\t' || c == '\r' || c == '\n' || c == ' ') {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    // A run of separators leaves at most one blank, and only the run at the end of the text is
    // still to be taken off here.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// Empty parts between separators are kept, so a field's index stays its column number, but an
// empty part at the very end is lost: "a,,b," gives "a", "" and "b". Empty text gives no parts at
// all.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(part);
    return parts;
}

// Finds the column headed "name" in the first line and cuts each name at its commas, the first
// phrase becoming a head and the later ones tails. A file that cannot be read, or one without that
// column, gives empty fragments rather than an error; main takes that as the sign to fall back on
// the default catalogue.
Fragments fromUsdaNames(const std::string& path)
{
    Fragments f;
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line))
        return f;
    const std::vector<std::string> header = split(line, '\t');
    // With no such heading, find returns end(), so the index equals the number of headings, which
    // is what the next test looks for.
    const auto column = std::find(header.begin(), header.end(), "name") - header.begin();
    if (column == std::ptrdiff_t(header.size()))
        return f;
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = split(line, '\t');
        // A row can come out shorter than the header, as split drops an empty last field; such a
        // row has no name to read.
        if (std::ptrdiff_t(fields.size()) <= column)
            continue;
        const std::vector<std::string> phrases = split(fields[std::size_t(column)], ',');
        for (std::size_t p = 0; p < phrases.size(); ++p) {
            // p counts the phrases before cleaning, so when the first one is blank nothing from
            // that row becomes a head, and its later phrases are still tails.
            const std::string phrase = clean(phrases[p]);
            if (!phrase.empty())
                (p == 0 ? f.heads : f.tails).push_back(phrase);
        }
    }
    return f;
}

// The names of a default catalogue (UTF-8 with a mark, "name;..." lines).
std::vector<std::string> catalogueNames(const std::string& path)
{
    // Returns whole names, commas included, in the file's order and with duplicates kept. A
    // missing file gives an empty list, which main checks for.
    std::vector<std::string> names;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // The mark is three bytes at the start of the file; left in place it would become part of
        // the first name. rfind with position 0 tests only the start of the line.
        if (line.rfind("\xEF\xBB\xBF", 0) == 0)
            line.erase(0, 3);
        // Without a ";" find returns npos and the whole line is taken as the name. The file is
        // read in binary, so an empty line of a CR LF file arrives as a lone CR, which clean
        // reduces to nothing.
        const std::string name = clean(line.substr(0, line.find(';')));
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

// A default catalogue's names as fragments: the first comma-separated phrase is a head.
Fragments fromCatalogue(const std::string& path)
{
    // Gives the same shape of result as fromUsdaNames, so main can put either in the other's
    // place.
    Fragments f;
    for (const std::string& name : catalogueNames(path)) {
        const std::vector<std::string> phrases = split(name, ',');
        for (std::size_t p = 0; p < phrases.size(); ++p) {
            const std::string phrase = clean(phrases[p]);
            if (!phrase.empty())
                (p == 0 ? f.heads : f.tails).push_back(phrase);
        }
    }
    return f;
}

// What each column holds; most are of the kinds at the end, filled now and then.
enum class Role {
    // Each role is one case of the switch in main. That switch has no default, so a role added
    // here without a case leaves its columns empty in every row.
    Code,
    Url,
    Creator,
    Time,
    DateTime,
    ProductName,
    GenericName,
    Quantity,
    Brands,
    BrandsTags,
    Categories,
    CategoriesTags,
    Countries,
    CountriesTags,
    Lang,
    Ingredients,
    States,
    ImageUrl,
    // EnergyKj and Energy get the same kilojoule text; EnergyKcal is left out of more rows than
    // they are, which makes the rows with kJ only.
    EnergyKj,
    EnergyKcal,
    Energy,
    Fat,
    Proteins,
    Carbohydrates,
    // From here on the roles draw a value of their own for each column and share nothing with the
    // rest of the row.
    Nutrient,
    Text,
    Tags,
    Number
};

// The table of these drives both the header and every row, so their order is the order of the
// fields and the two cannot drift apart. Adding, removing or moving a column also shifts the
// random draws that follow it, and so changes the contents of later fields and rows.
struct Column {
    const char* name;
    Role role;
};

// clang-format off
const Column columns[] = {
    {"code", Role::Code}, {"url", Role::Url}, {"creator", Role::Creator}, {"created_t", Role::Time},
    {"created_datetime", Role::DateTime}, {"last_modified_t", Role::Time},
    {"last_modified_datetime", Role::DateTime}, {"last_modified_by", Role::Creator},
    {"last_updated_t", Role::Time}, {"last_updated_datetime", Role::DateTime},
    {"product_name", Role::ProductName}, {"abbreviated_product_name", Role::Text},
    {"generic_name", Role::GenericName}, {"quantity", Role::Quantity}, {"packaging", Role::Text},
    {"packaging_tags", Role::Tags}, {"packaging_en", Role::Text}, {"packaging_text", Role::Text},
    {"brands", Role::Brands}, {"brands_tags", Role::BrandsTags}, {"brands_en", Role::Text},
    {"categories", Role::Categories}, {"categories_tags", Role::CategoriesTags},
    {"categories_en", Role::Categories}, {"origins", Role::Text}, {"origins_tags", Role::Tags},
    {"origins_en", Role::Text}, {"manufacturing_places", Role::Text},
    {"manufacturing_places_tags", Role::Tags}, {"labels", Role::Text}, {"labels_tags", Role::Tags},
    {"labels_en", Role::Text}, {"emb_codes", Role::Text}, {"emb_codes_tags", Role::Tags},
    {"first_packaging_code_geo", Role::Text}, {"cities", Role::Text}, {"cities_tags", Role::Tags},
    {"purchase_places", Role::Text}, {"stores", Role::Text}, {"countries", Role::Countries},
    {"countries_tags", Role::CountriesTags}, {"countries_en", Role::Countries},
    {"ingredients_text", Role::Ingredients}, {"ingredients_tags", Role::Tags},
    {"ingredients_analysis_tags", Role::Tags}, {"allergens", Role::Text}, {"allergens_en", Role::Text},
    {"traces", Role::Text}, {"traces_tags", Role::Tags}, {"traces_en", Role::Text},
    {"serving_size", Role::Text}, {"serving_quantity", Role::Number}, {"no_nutrition_data", Role::Text},
    {"additives_n", Role::Number}, {"additives", Role::Text}, {"additives_tags", Role::Tags},
    {"additives_en", Role::Text}, {"nutriscore_score", Role::Number}, {"nutriscore_grade", Role::Text},
    {"nova_group", Role::Number}, {"pnns_groups_1", Role::Text}, {"pnns_groups_2", Role::Text},
    {"food_groups", Role::Text}, {"food_groups_tags", Role::Tags}, {"food_groups_en", Role::Text},
    {"states", Role::States}, {"states_tags", Role::States}, {"states_en", Role::States},
    {"brand_owner", Role::Text}, {"environmental_score_score", Role::Number},
    {"environmental_score_grade", Role::Text}, {"nutrient_levels_tags", Role::Tags},
    {"product_quantity", Role::Number}, {"owner", Role::Text}, {"data_quality_errors_tags", Role::Tags},
    {"unique_scans_n", Role::Number}, {"popularity_tags", Role::Tags}, {"completeness", Role::Number},
    {"last_image_t", Role::Time}, {"last_image_datetime", Role::DateTime}, {"main_category", Role::Tags},
    {"main_category_en", Role::Text}, {"image_url", Role::ImageUrl}, {"image_small_url", Role::ImageUrl},
    {"image_ingredients_url", Role::ImageUrl}, {"image_ingredients_small_url", Role::ImageUrl},
    {"image_nutrition_url", Role::ImageUrl}, {"image_nutrition_small_url", Role::ImageUrl},
    {"lang", Role::Lang},
    {"energy-kj_100g", Role::EnergyKj}, {"energy-kcal_100g", Role::EnergyKcal}, {"energy_100g", Role::Energy},
    {"energy-from-fat_100g", Role::Nutrient}, {"fat_100g", Role::Fat}, {"saturated-fat_100g", Role::Nutrient},
    {"butyric-acid_100g", Role::Nutrient}, {"caproic-acid_100g", Role::Nutrient},
    {"caprylic-acid_100g", Role::Nutrient}, {"capric-acid_100g", Role::Nutrient},
    {"lauric-acid_100g", Role::Nutrient}, {"myristic-acid_100g", Role::Nutrient},
    {"palmitic-acid_100g", Role::Nutrient}, {"stearic-acid_100g", Role::Nutrient},
    {"monounsaturated-fat_100g", Role::Nutrient}, {"polyunsaturated-fat_100g", Role::Nutrient},
    {"omega-3-fat_100g", Role::Nutrient}, {"omega-6-fat_100g", Role::Nutrient},
    {"omega-9-fat_100g", Role::Nutrient}, {"trans-fat_100g", Role::Nutrient},
    {"cholesterol_100g", Role::Nutrient}, {"carbohydrates_100g", Role::Carbohydrates},
    {"sugars_100g", Role::Nutrient}, {"added-sugars_100g", Role::Nutrient}, {"sucrose_100g", Role::Nutrient},
    {"glucose_100g", Role::Nutrient}, {"fructose_100g", Role::Nutrient}, {"lactose_100g", Role::Nutrient},
    {"maltose_100g", Role::Nutrient}, {"starch_100g", Role::Nutrient}, {"polyols_100g", Role::Nutrient},
    {"fiber_100g", Role::Nutrient}, {"soluble-fiber_100g", Role::Nutrient},
    {"insoluble-fiber_100g", Role::Nutrient}, {"proteins_100g", Role::Proteins},
    {"casein_100g", Role::Nutrient}, {"serum-proteins_100g", Role::Nutrient},
    {"nucleotides_100g", Role::Nutrient}, {"salt_100g", Role::Nutrient}, {"added-salt_100g", Role::Nutrient},
    {"sodium_100g", Role::Nutrient}, {"alcohol_100g", Role::Nutrient}, {"vitamin-a_100g", Role::Nutrient},
    {"beta-carotene_100g", Role::Nutrient}, {"vitamin-d_100g", Role::Nutrient},
    {"vitamin-e_100g", Role::Nutrient}, {"vitamin-k_100g", Role::Nutrient}, {"vitamin-c_100g", Role::Nutrient},
    {"vitamin-b1_100g", Role::Nutrient}, {"vitamin-b2_100g", Role::Nutrient},
    {"vitamin-pp_100g", Role::Nutrient}, {"vitamin-b6_100g", Role::Nutrient},
    {"vitamin-b9_100g", Role::Nutrient}, {"folates_100g", Role::Nutrient},
    {"vitamin-b12_100g", Role::Nutrient}, {"biotin_100g", Role::Nutrient},
    {"pantothenic-acid_100g", Role::Nutrient}, {"potassium_100g", Role::Nutrient},
    {"chloride_100g", Role::Nutrient}, {"calcium_100g", Role::Nutrient}, {"phosphorus_100g", Role::Nutrient},
    {"iron_100g", Role::Nutrient}, {"magnesium_100g", Role::Nutrient}, {"zinc_100g", Role::Nutrient},
    {"copper_100g", Role::Nutrient}, {"manganese_100g", Role::Nutrient}, {"fluoride_100g", Role::Nutrient},
    {"selenium_100g", Role::Nutrient}, {"iodine_100g", Role::Nutrient}, {"caffeine_100g", Role::Nutrient},
    {"fruits-vegetables-nuts_100g", Role::Nutrient}, {"cocoa_100g", Role::Nutrient},
    {"carbon-footprint_100g", Role::Nutrient}, {"nutrition-score-fr_100g", Role::Nutrient},
    {"glycemic-index_100g", Role::Nutrient}, {"water-hardness_100g", Role::Nutrient},
};
// clang-format on

const char* const creators[] = {
    "openfoodfacts-contributors",  "kiliweb",    "foodvisor",    "usda-ndb-import",
    "org-database-usda",           "prepperapp", "smoothie-app", "inf",
    "yuka.sY2b0xO6T85zoF3NwEKvlmF"};
// One entry is drawn per row and shared by the category columns; each of those adds a second entry
// of its own, which may be the same one again.
const char* const categories[] = {"Dairies",
                                  "Cheeses",
                                  "Snacks",
                                  "Sweet snacks",
                                  "Biscuits",
                                  "Beverages",
                                  "Plant-based foods",
                                  "Cereals and potatoes",
                                  "Meats",
                                  "Frozen foods",
                                  "Breakfasts",
                                  "Spreads",
                                  "Condiments",
                                  "Sauces",
                                  "Fruit juices",
                                  "Prepared meals",
                                  "Breads",
                                  "Confectioneries",
                                  "Groceries",
                                  "Seafood"};
const char* const packagings[] = {"Plastic", "Box", "Cardboard", "Glass", "Bottle", "Can", "Bag", "Tray"};
const char* const words[] = {"organic",        "vegetarian", "no palm oil", "gluten free", "green dot",
                             "made in france", "nutriscore", "kosher",      "halal",       "fair trade"};
// Some units carry their own blank and some do not, so quantities come out both as "250 g" and as
// "250g".
const char* const units[] = {" g", " kg", " ml", " l", " oz", "g", " cl"};
const char* const brandStarts[] = {"Nord",  "Sun",    "Green", "Gold",  "Alpen", "Casa",  "Baltic",
                                   "Vita",  "Maison", "Old",   "Happy", "Blue",  "Rural", "Royal",
                                   "Fresh", "Mila",   "Sever", "Dobr",  "Lux",   "Terra"};
// An end is joined to a start with nothing between them, so the ends that are separate words bring
// their own blank: "Nord" gives "Nord Foods" or "Nordfield". The empty end leaves the start alone.
// Twenty starts and fourteen ends make 280 brands, so brands recur often in a long export.
const char* const brandEnds[] = {"",     " Foods", " Farms",   "field", "land",   " & Co", " Bio",
                                 "mark", "ella",   " Kitchen", "ovo",   " Dairy", "hof",   " Select"};
// Other languages' rows: some names of their own, with tails of their own.
const char* const frenchHeads[] = {
    "Fromage",          "Crème fraîche", "Pâté de campagne", "Gâteau",    "Confiture",
    "Jambon",           "Yaourt",        "Pain de mie",      "Céréales",  "Chocolat noir",
    "Lait demi-écrémé", "Saucisson",     "Biscuits",         "Rillettes", "Quiche"};
const char* const frenchTails[] = {"nature",       "bio",       "allégé", "aux fruits",
                                   "à l'ancienne", "au beurre", "extra",  "sans sucres ajoutés",
                                   "de Savoie",    "pur beurre"};
const char* const germanHeads[] = {"Käse",  "Brötchen", "Joghurt",      "Müsli",  "Schokolade",  "Wurst",
                                   "Sahne", "Quark",    "Vollkornbrot", "Nudeln", "Gemüsebrühe", "Apfelsaft"};
const char* const germanTails[] = {"natur",      "bio",       "fettarm",     "mit Früchten",
                                   "extra zart", "klassisch", "ohne Zucker", "würzig"};
// The three arrays below are read with one index, lang in main, and the switch that builds the
// name relies on the same order: 0 English, 1 French, 2 German, 3 Russian, 4 Lithuanian. A
// language added or moved must be changed in all of these places.
const std::array<const char*, 5> langs{"en", "fr", "de", "ru", "lt"};
const std::array<const char*, 5> countryOf{"United States", "France", "Germany", "Russia", "Lithuania"};
const std::array<const char*, 5> countryTag{"en:united-states", "en:france", "en:germany", "en:russia",
                                            "en:lithuania"};

// One draw for each call, with the length taken from the array's type, so it works on real arrays
// only and not on pointers or vectors. The result refers to the element in the list itself.
template <class T, std::size_t N>
const T& pick(const T (&list)[N], std::mt19937& random)
{
    return list[random() % N];
}

// Turns blanks into hyphens and lowers ASCII capitals, so "Sweet snacks" becomes "sweet-snacks".
// Other characters stay, commas among them, which lets a whole list of brands be turned into a
// list of tags in one call.
std::string lowerTag(const std::string& text)
{
    std::string tag;
    for (const char c : text)
        tag += c == ' ' ? '-' : (c >= 'A' && c <= 'Z' ? char(c + 32) : c);
    return tag;
}

// Raises an ASCII small letter at the start and after each blank or hyphen, and lowers nothing. In
// "Lait demi-écrémé" only the d changes: the bytes of é lie outside a to z.
std::string titleCase(std::string text)
{
    bool start = true;
    for (char& c : text) {
        if (start && c >= 'a' && c <= 'z')
            c = char(c - 32);
        // Set after the letter is handled, so it speaks of the next character.
        start = c == ' ' || c == '-';
    }
    return text;
}

// The roll is expected to be 0 to 19: 0 to 2 lower the name, 3 and 4 give title case, 5 gives
// capitals and the other fourteen leave it as it is, which is 15, 10, 5 and 70 per cent. The
// caller draws the roll, so a name costs one draw whatever happens to it.
std::string changeCase(std::string name, unsigned roll)
{
    // People type names as they please; only ASCII letters change, as other scripts' names come as typed.
    const auto each = [&name](auto f) {
        // Changes the bytes in place; the functions passed in return any byte outside their ASCII
        // range unchanged, so UTF-8 sequences stay whole.
        for (char& c : name)
            c = f(c);
    };
    if (roll < 3)
        each([](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
    else if (roll < 5)
        name = titleCase(name);
    else if (roll < 6)
        each([](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
    return name;
}

// Grams per 100 g as the exports write them: whole, or with one to three decimals.
std::string grams(std::mt19937& random, unsigned most)
{
    // Runs from 0 to most - 1, so most must not be zero; with a decimal part added the result
    // still stays below most.
    const unsigned whole = random() % most;
    switch (random() % 4) {
        case 0:
            return std::to_string(whole);
        case 1:
            return std::to_string(whole) + "." + std::to_string(random() % 10);
        case 2:
            return std::to_string(whole) + "." + std::to_string(10 + random() % 90);
        default:
            // Adding 100 and cutting off the first digit keeps a leading zero: a draw of 5 gives
            // 105 and then "05", so a whole of 57 is written as "5.05". Dividing by ten makes
            // these the small amounts.
            return std::to_string(whole / 10) + "." + std::to_string(100 + random() % 900).substr(1);
    }
}

}  // namespace

// Gathers name fragments, writes the header, then builds the rows one at a time, while a set
// collects the key of each food that an import should add. Exit code 2 means missing arguments and
// 1 a failure to read the sources or to write; the count is printed only after the file has been
// closed without error.
int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_off_export ROWS OUT\n");
        return 2;
    }
    const long rows = std::atol(argv[1]);
    const std::string source = TOLVARI_SOURCE_DIR;
    // TOLVARI_SOURCE_DIR is a string set by the build, so the sources are found whatever the
    // working directory is.
    Fragments english = fromUsdaNames(source + "/../shared/data/usda-sr28-foods.tsv");
    if (english.heads.empty() || english.tails.empty())
        english = fromCatalogue(source + "/data/Tolvari_en.txt");
    const std::vector<std::string> russian = catalogueNames(source + "/data/Tolvari_ru.txt");
    const std::vector<std::string> lithuanian = catalogueNames(source + "/data/Tolvari_lt.txt");
    // Each of these sizes is a divisor in a later draw, so an empty list would mean a division by
    // zero. The test comes before the output is opened, so a run without sources does not truncate
    // an existing file.
    if (english.heads.empty() || english.tails.empty() || russian.empty() || lithuanian.empty()) {
        std::fprintf(stderr, "make_off_export: no names to take fragments from\n");
        return 1;
    }
    // Binary mode keeps each line end a single LF on every platform.
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out) {
        std::fprintf(stderr, "make_off_export: cannot write %s\n", argv[2]);
        return 1;
    }

    std::string text;
    // The tab goes before every name but the first, which is recognised by the text still being
    // empty.
    for (const Column& column : columns)
        text.append(text.empty() ? "" : "\t").append(column.name);
    text += '\n';

    // The seed is fixed, and the C++ standard fixes the sequence of mt19937. Draws are reduced
    // with % because the results of the standard distributions may differ between libraries. Every
    // draw moves the sequence on, so one added or removed anywhere changes all that is written
    // after it.
    std::mt19937 random(20260111);
    const auto percent = [&random](unsigned p) { return random() % 100 < p; };
    // Only its size is used in the end: a key inserted again changes nothing, so foods with the
    // same key count once.
    std::unordered_set<std::string> names;  // as the import compares them
    // Used as a ring: row i goes into slot i modulo 4096, over the row written 4096 rows before.
    // This bounds the memory, however long the export is.
    std::vector<std::string> recent(4096);  // rows an export may repeat
    std::string row;
    for (long i = 0; i < rows; ++i) {
        // A repeated row adds nothing to names, since the row it copies was already considered
        // when it was first built.
        if (i > 100 && percent(2)) {  // a product exported twice
            // Until the ring is full only the slots below i hold rows, so the choice is limited to
            // them: at i = 150 it is one of slots 0 to 149. Later any of the 4096 may be chosen.
            const std::string again = recent[random() % std::min<std::size_t>(recent.size(), std::size_t(i))];
            text += again;
            // The repeat takes its own slot too. Were it skipped, that slot would still be empty
            // in the first 4096 rows, and a later repeat could pick it and write no row at all.
            recent[std::size_t(i) % recent.size()] = again;
        } else {
            const unsigned l = random() % 100;
            // Shares of 80, 8, 6, 4 and 2 per cent: a draw of 79 is English, 85 French, 93 German,
            // 97 Russian and 98 Lithuanian.
            const std::size_t lang = l < 80 ? 0 : l < 88 ? 1 : l < 94 ? 2 : l < 98 ? 3 : 4;
            std::string name;
            switch (lang) {
                case 0: {
                    name = english.heads[random() % english.heads.size()];
                    // One English name in ten is a head alone; the others get one to three tails,
                    // as in "Butter, whipped, with salt".
                    const unsigned tails = random() % 10 == 0 ? 0 : 1 + random() % 3;
                    for (unsigned t = 0; t < tails; ++t)
                        name += ", " + english.tails[random() % english.tails.size()];
                    break;
                }
                case 1:
                    name = std::string(pick(frenchHeads, random)) + " " + pick(frenchTails, random);
                    break;
                case 2:
                    name = std::string(pick(germanHeads, random)) + " " + pick(germanTails, random);
                    break;
                case 3:
                    // Russian and Lithuanian rows take a whole catalogue name instead of
                    // fragments, so their variety is limited to the names in those files.
                    name = russian[random() % russian.size()];
                    break;
                default:
                    name = lithuanian[random() % lithuanian.size()];
                    break;
            }
            // Done before the quotes are added and before the name is used anywhere, so the
            // address, the name field and the count see the same spelling.
            name = changeCase(name, random() % 20);
            if (percent(3))
                name.clear();  // scanned, never named
            else if (percent(1))
                name += " 12\"";  // a stray quote: plain inside a field
            // A nameless row is never quoted, or it would gain a name and be counted. Here name
            // takes the value a reader should get back, such as "Butter" extra with its quotes;
            // the escaping is done only when the field is written.
            const bool quoted = !name.empty() && percent(1);
            if (quoted)
                name = "\"" + name + "\" extra";
            std::string brands;
            // Fewer than half the rows have a brand; a fifth of those list one or two more after
            // commas.
            if (percent(45)) {
                brands = std::string(pick(brandStarts, random)) + pick(brandEnds, random);
                for (unsigned more = percent(20) ? 1 + random() % 2 : 0; more > 0; --more)
                    brands += std::string(",") + pick(brandStarts, random) + pick(brandEnds, random);
            }
            const unsigned kcal = random() % 901;
            // Drawn once for the row, so that the energy columns agree with each other and with
            // the count below. The limit 93 stands both in the kJ columns and in the count;
            // changed in one place only, the printed number would no longer fit the file.
            const unsigned energy = random() % 100;  // < 85 both, < 93 kJ only, else none
            // The ".0" makes some whole energies arrive written as decimals.
            const std::string kcalText = std::to_string(kcal) + (percent(30) ? ".0" : "");
            // Converted at 4.184 kJ to the kcal and rounded by adding a half before cutting: 100
            // kcal gives 418.9 and so "418".
            const std::string kjText = std::to_string(unsigned(kcal * 4.184 + 0.5));
            const std::size_t category = random() % std::size(categories);
            // Multiplication and remainder come before the addition, so row 1 gets 10000007919.
            // The remainder stays below 89,999,999,999, which keeps every code at eleven digits.
            const std::uint64_t code = 10'000'000'000ULL + std::uint64_t(i) * 7919 % 89'999'999'999ULL;
            // The largest sum, with the seconds added in the Time columns, is 1,700,000,998, which
            // still fits a long of 32 bits.
            const long created = 1'300'000'000L + long(random() % 400'000'000);

            row.clear();
            for (const Column& column : columns) {
                // The tab is written whether or not the field gets a value, so every row has as
                // many separators as the header and empty fields keep their place.
                if (&column != &columns[0])
                    row += '\t';
                switch (column.role) {
                    case Role::Code:
                        row += std::to_string(code);
                        break;
                    case Role::Url:
                        row += "http://world-" + std::string(langs[lang]) + ".openfoodfacts.org/product/" +
                               std::to_string(code) + "/" + lowerTag(name.substr(0, 30));
                        break;
                    case Role::Creator:
                        row += pick(creators, random);
                        break;
                    case Role::Time:
                        row += std::to_string(created + long(random() % 1000));
                        break;
                    case Role::DateTime:
                        // Single random digits follow fixed tens, so each part has two digits
                        // without padding and the date is a real one, for example
                        // 2021-07-13T15:24:08Z: days 10 to 19, hours 10 to 19, minutes 20 to 29.
                        row += "2021-0" + std::to_string(1 + random() % 9) + "-1" +
                               std::to_string(random() % 10) + "T1" + std::to_string(random() % 10) + ":2" +
                               std::to_string(random() % 10) + ":0" + std::to_string(random() % 10) + "Z";
                        break;
                    case Role::ProductName:
                        // The field is put in quotes and each quote inside it doubled, so the name
                        // "Butter" extra is written as """Butter"" extra". A name with only a
                        // stray quote takes the other branch and is written as it stands.
                        if (quoted) {  // as a spreadsheet writes a field with quotes in it
                            row += '"';
                            for (const char c : name)
                                row.append(c == '"' ? 2 : 1, c);
                            row += '"';
                        } else {
                            row += name;
                        }
                        break;
                    case Role::GenericName:
                        // A reader that splits at every tab would see one column too many in such
                        // a row, and all fields after this one would move.
                        if (percent(1))
                            row += "\"Snack\twith a tab\"";  // a separator inside quotes
                        else if (percent(15))
                            row += english.tails[random() % english.tails.size()];
                        break;
                    case Role::Quantity:
                        if (percent(60))
                            row += std::to_string(50 * (1 + random() % 20)) + pick(units, random);
                        break;
                    case Role::Brands:
                        row += brands;
                        break;
                    case Role::BrandsTags:
                        row += lowerTag(brands);
                        break;
                    case Role::Categories:
                        // Each category column rolls for itself, so a row may have the text
                        // without the tags or the other way round.
                        if (percent(55))
                            row += std::string(categories[category]) + "," + pick(categories, random);
                        break;
                    case Role::CategoriesTags:
                        if (percent(55))
                            row += "en:" + lowerTag(categories[category]) +
                                   ",en:" + lowerTag(pick(categories, random));
                        break;
                    case Role::Countries:
                        row += countryOf[lang];
                        break;
                    case Role::CountriesTags:
                        row += countryTag[lang];
                        break;
                    case Role::Lang:
                        row += langs[lang];
                        break;
                    case Role::Ingredients:
                        if (percent(40)) {
                            // Two to nine English heads, whatever the row's language; n counts
                            // down, so the last one gets no comma.
                            for (unsigned n = 2 + random() % 8; n > 0; --n)
                                row += english.heads[random() % english.heads.size()] + (n > 1 ? ", " : "");
                        }
                        break;
                    case Role::States:
                        row += "en:to-be-completed,en:nutrition-facts-completed,en:ingredients-";
                        row += percent(40) ? "completed" : "to-be-completed";
                        row += ",en:expiration-date-to-be-completed,en:photos-uploaded";
                        break;
                    case Role::ImageUrl:
                        if (percent(30))
                            row += "https://images.openfoodfacts.org/images/products/" +
                                   std::to_string(code) + "/front_" + langs[lang] + "." +
                                   std::to_string(3 + random() % 20) + ".400.jpg";
                        break;
                    case Role::EnergyKj:
                    case Role::Energy:
                        if (energy < 93)
                            row += kjText;
                        break;
                    case Role::EnergyKcal:
                        if (energy < 85)
                            row += kcalText;
                        break;
                    case Role::Fat:
                    case Role::Carbohydrates:
                        // The missing one in twenty leaves the field empty, which is different
                        // from a written 0.
                        if (percent(95))
                            row += grams(random, 100);
                        break;
                    case Role::Proteins:
                        if (percent(95))
                            row += grams(random, 40);
                        break;
                    case Role::Nutrient:
                        if (percent(12))
                            row += grams(random, 20);
                        break;
                    case Role::Text:
                        if (percent(8))
                            row += percent(50) ? pick(packagings, random) : pick(words, random);
                        break;
                    case Role::Tags:
                        if (percent(12))
                            row += "en:" + lowerTag(pick(words, random));
                        break;
                    case Role::Number:
                        if (percent(25))
                            row += std::to_string(random() % 100);
                        break;
                }
            }
            row += '\n';
            text += row;
            // Kept with its line end, so a repeat can be appended as it is.
            recent[std::size_t(i) % recent.size()] = row;

            // The same two conditions that decided what was written above: a name, and an energy
            // in kJ at least. An energy of 0 counts as an energy.
            if (!name.empty() && energy < 93) {
                std::string food = name;
                // Only the first brand joins the name: "Butter" with "Nordfield,Sun Bio" becomes
                // "Butter (Nordfield)". With a single brand find returns npos and substr takes all
                // of it.
                const std::string brand = brands.substr(0, brands.find(','));
                if (!brand.empty())
                    food += " (" + brand + ")";
                // The key comes from the import's own function, so the count follows any change in
                // how the import compares names. The view points into food, and toStdString makes
                // a copy that the set can keep.
                names.insert(
                    imports::importKey(QByteArrayView(food.data(), qsizetype(food.size()))).toStdString());
            }
        }
        // Rows are gathered into blocks of a little over 4 MiB (2 to the 22nd bytes) to save
        // calls, and the last row sends out what remains. The test stands outside the branch
        // above, so it also holds when the last row is a repeat. The header leaves with the first
        // block.
        if (text.size() > (std::size_t(1) << 22) || i + 1 == rows) {
            if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) {
                std::fprintf(stderr, "make_off_export: cannot write %s\n", argv[2]);
                return 1;
            }
            text.clear();
        }
    }
    // Data may still be in the stream's buffer after fwrite has succeeded, so a full disk can show
    // itself only here; without this test a cut-off file would pass as complete.
    if (std::fclose(out) != 0) {
        std::fprintf(stderr, "make_off_export: cannot write %s\n", argv[2]);
        return 1;
    }
    // The number goes to standard output and the errors to standard error, so a script can read it
    // as the expected result.
    std::printf("%zu\n", names.size());
    return 0;
}
