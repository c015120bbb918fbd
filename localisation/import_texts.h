#pragma once

#include "localisation/texts.h"

// The words of importing foods into the catalogue. Column and file names stay as the databases spell
// them, in every language: they are what the user finds in the file.
namespace localisation {

inline constexpr Text importDialogTitle{u"Import foods from a file", u"Импорт продуктов из файла",
                                        u"Produktų importavimas iš failo"};
// The kind of file is read from its content, so every file may be chosen.
inline constexpr Text importFilter{
    u"Food databases and catalogues (*.csv *.tsv *.txt)|*.csv *.tsv *.txt|All files (*)|*",
    u"Базы продуктов и каталоги (*.csv *.tsv *.txt)|*.csv *.tsv *.txt|Все файлы (*)|*",
    u"Produktų duomenų bazės ir katalogai (*.csv *.tsv *.txt)|*.csv *.tsv *.txt|Visi failai (*)|*"};
inline constexpr Text importProgress{u"Importing foods…", u"Импорт продуктов…", u"Importuojami produktai…"};
inline constexpr Text importCancelled{u"The import was cancelled; the catalogue is unchanged.",
                                      u"Импорт отменён, каталог не изменился.",
                                      u"Importavimas atšauktas, katalogas nepakeistas."};

// The summary: the foods added, then, when rows were skipped, how many (%1) and why, each reason with
// its count (%1) and only when it has one, joined by "; " inside the brackets. The counts stand after a
// colon, so no word has to agree with a number.
inline constexpr Text importAdded{u"Foods added: %1.", u"Добавлено продуктов: %1.", u"Pridėta produktų: %1."};
inline constexpr Text importSkipped{u"Rows skipped: %1", u"Пропущено строк: %1", u"Praleista eilučių: %1"};
inline constexpr Text importSkippedNoName{u"without a name: %1", u"без названия: %1", u"be pavadinimo: %1"};
inline constexpr Text importSkippedNoEnergy{u"without a usable energy value: %1",
                                            u"без пригодной энергетической ценности: %1",
                                            u"be tinkamos energinės vertės: %1"};
inline constexpr Text importSkippedDuplicate{u"already in the catalogue or repeated: %1",
                                             u"уже есть в каталоге или повторяются: %1",
                                             u"jau yra kataloge arba kartojasi: %1"};
inline constexpr Text importSkippedMalformed{u"damaged: %1", u"повреждённых: %1", u"sugadintų: %1"};

// A file that is none of the kinds the import reads (%1 the file).
inline constexpr Text importUnknownFile{
    u"Foods cannot be imported from %1. The file should be one of these:\n"
    u"• an Open Food Facts export: tab-separated, with the columns product_name, energy-kcal_100g or "
    u"energy_100g, proteins_100g, fat_100g, carbohydrates_100g;\n"
    u"• food.csv of a USDA FoodData Central download: the columns fdc_id and description, with "
    u"food_nutrient.csv and nutrient.csv in the same folder;\n"
    u"• a Tolvari catalogue: lines of name;kcal;protein;fat;carbohydrate;",
    u"Из файла %1 нельзя импортировать продукты. Подойдёт один из таких файлов:\n"
    u"• выгрузка Open Food Facts: поля разделены табуляцией, есть столбцы product_name, energy-kcal_100g "
    u"или energy_100g, proteins_100g, fat_100g, carbohydrates_100g;\n"
    u"• food.csv из загрузки USDA FoodData Central: столбцы fdc_id и description, а в той же папке "
    u"лежат food_nutrient.csv и nutrient.csv;\n"
    u"• каталог Tolvari: строки вида название;ккал;белки;жиры;углеводы;",
    u"Iš failo %1 produktų importuoti negalima. Tinka vienas iš šių failų:\n"
    u"• Open Food Facts eksportas: laukai atskirti tabuliacija, yra stulpeliai product_name, "
    u"energy-kcal_100g arba energy_100g, proteins_100g, fat_100g, carbohydrates_100g;\n"
    u"• food.csv iš USDA FoodData Central atsisiuntimo: stulpeliai fdc_id ir description, o tame pačiame "
    u"aplanke yra food_nutrient.csv ir nutrient.csv;\n"
    u"• Tolvari katalogas: eilutės pavidalo pavadinimas;kcal;baltymai;riebalai;angliavandeniai;"};
// A file of a known kind that lacks what the import needs: %1 the file, %2 the columns or nutrients
// expected, as the file names them.
inline constexpr Text importFileLacks{u"%1 lacks what the import needs: %2",
                                      u"В файле %1 нет того, что нужно для импорта: %2",
                                      u"Faile %1 trūksta to, ko reikia importui: %2"};
// A FoodData Central food.csv without its companion file (%2) beside it (%1).
inline constexpr Text importCompanionMissing{
    u"%2 is missing beside %1: a USDA FoodData Central download keeps food.csv, food_nutrient.csv and "
    u"nutrient.csv in one folder.",
    u"Рядом с %1 нет файла %2: в загрузке USDA FoodData Central файлы food.csv, food_nutrient.csv и "
    u"nutrient.csv лежат в одной папке.",
    u"Šalia %1 nėra failo %2: USDA FoodData Central atsisiuntime failai food.csv, food_nutrient.csv ir "
    u"nutrient.csv yra viename aplanke."};
// %1 the file, %2 the reason given by the system.
inline constexpr Text importReadFailed{u"The file %1 cannot be read: %2", u"Не удалось прочитать файл %1: %2",
                                       u"Nepavyko perskaityti failo %1: %2"};
// The reason when the chosen name is a folder, a pipe or a device, whose reading could wait for ever.
inline constexpr Text importNotAFile{u"it is not a file but a folder, a pipe or a device",
                                     u"это не файл, а папка, канал или устройство",
                                     u"tai ne failas, o aplankas, kanalas ar įrenginys"};

}  // namespace localisation
