#pragma once

#include <QLocale>
#include <QString>

#include "localisation/language.h"

// Every word the user reads, side by side in the three languages.
namespace localisation {

// The locale of a language's dates and numbers; en_US for an unknown one.
QLocale localeOf(Language language);

struct Text {
    const char16_t* en;
    const char16_t* ru;
    const char16_t* lt;

    // The text in the language; a null string for an unknown language, so that no text is set then.
    QString in(Language language) const;
};

// A text with a count (%1), in the form the count takes: "one" for 1 in English, and in Russian and
// Lithuanian for the counts ending in 1 but 11, which is the rule of the genitive both take after a verb
// of lacking ("не хватает 21 дня", "trūksta 21 dienos"); "many" for every other count.
struct CountedText {
    Text one;
    Text many;
    QString in(Language language, int count) const;
};

// The sentence of an empty meal list, also the first text set on a switch.
inline constexpr Text emptyListSentence{u"Please select and add products", u"Выберите и добавьте продукты",
                                        u"Pasirink ir pridėk produktus"};

// The meal list's menu item that opens the History window.
inline constexpr Text historyMenuItem{u"History…", u"История…", u"Istorija…"};
// The catalogue's menu item that pours foods from another database into it.
inline constexpr Text importMenuItem{u"Import foods…", u"Импортировать продукты…", u"Importuoti produktus…"};

// Texts of the controls that change with the language, in the order they are set, by object name.
struct ControlText {
    const char* control;
    Text text;
};
inline constexpr ControlText controlTexts[] = {
    {"OutputText", emptyListSentence},
    {"AddProductButton", {u"Add product", u"Добавить продукт", u"Pridėti produktą"}},
    {"MaintainYourWeightLabel",
     {u"to maintain your weight", u"поддержишь свой вес", u"išlaikysi savo svorį"}},
    {"Lose05kgPerWeekLabel",
     {u"to lose 0.5 kg per week", u"потеряешь 0.5 кг в неделю", u"prarasi 0.5 kg per savaitę"}},
    {"Lose1kgPerWeekLabel",
     {u"to lose 1 kg per week", u"потеряешь 1 кг в неделю", u"prarasi 1 kg per savaitę"}},
    {"TotalCaloriesLabel", {u"Total kiloCalories", u"Всего килокалорий", u"Iš viso kiloKalorijų"}},
    {"DeleteProductButton", {u"Delete product", u"Удалить продукт", u"Ištrinti produktą"}},
    {"ProductGLabel", {u"grams", u"грамм", u"gramai"}},
    {"ProductKgLabel", {u"kg", u"кг", u"kg"}},
    {"ClearButton", {u"Clear all", u"Очистить все", u"Išvalyt viską"}},
    {"FullDetailsLabel", {u"Full details", u"Детально", u"Detaliai"}},
    {"HowMuchPerDayLabel", {u"You can eat per day", u"В день можете съесть", u"Gali suvalgyt per dieną"}},
    {"kcalLabel", {u"kcal", u"ккал", u"kcal"}},
    {"GramsLabel", {u"grams", u"грамм", u"gramai"}},
    {"AddNewProductNameLabel", {u"Product name", u"Имя продукта", u"Produkto pavadinimas"}},
    {"AddNewProductButton", {u"Add new product", u"Добавить новый продукт", u"Pridėti naują produktą"}},
    {"ProteinLabel", {u"Protein, g", u"Белки, г", u"Baltymai, g"}},
    {"FatLabel", {u"Fat, g", u"Жиры, г", u"Riebalai, g"}},
    {"CarbohydrateLabel", {u"Carbohydrate, g", u"Углеводы, г", u"Angliavandeniai, g"}},
    {"CancelAddProductButton", {u"Cancel", u"Отменить", u"Atšaukti"}},
    {"CaloriesPerDayLabel", {u"Calories per day to", u"Калорий в день", u"Kalorijos per dieną"}},
    {"AboutButton", {u"About", u"О программе", u"Apie programą"}},
    {"MenuItemEditProduct", {u"Edit product", u"Редактировать продукт", u"Redaguoti produktą"}},
    {"MenuItemDeleteSelectedProduct",
     {u"Delete selected product", u"Удалить выбранный продукт", u"Ištrinti pasirinktą produktą"}},
    {"MenuItemAddNewProduct", {u"Add new product", u"Добавить новый продукт", u"Pridėti naują produktą"}},
    {"CalculateCaloriesButton",
     {u"Enter your personal data", u"Введите ваши личные данные", u"Įveskite savo duomenis"}},
    {"SearchLabel", {u"Quick search", u"Быстрый поиск", u"Greita paieška"}},
    {"QuantityLabel", {u"Quantity", u"Кол-во", u"Kiekis"}},
    {"FindNextButton", {u"Find next", u"Найти следующий", u"Surasti sekantį"}},
    {"FindPreviousButton", {u"Find previous", u"Найти предыдущий", u"Surasti ankstesnį"}},
    {"AgeLabel", {u"Age (years)", u"Возраст (годы)", u"Amžius (metais)"}},
    {"HeightLabel", {u"Height (cm)", u"Рост (см)", u"Ūgis (cm)"}},
    {"WeightLabel", {u"Weight (kg)", u"Вес (кг)", u"Svoris (kg)"}},
    {"ActivityLabel", {u"Activity", u"Образ жизни", u"Gyvenimo būdas"}},
    {"GenderGroupBox", {u"Gender", u"Пол", u"Lytis"}},
    {"MaleRadioButton", {u"Male", u"Мужчина", u"Vyras"}},
    {"FemaleRadioButton", {u"Female", u"Женский", u"Moteris"}},
    {"CalculateBMRButton", {u"Calculate", u"Посчитать", u"Apskaičiuoti"}},
    {"CloseBMRButton", {u"Close", u"Закрыть", u"Uždaryti"}},
    {"YouNeedCaloriesPerDayText",
     {u"Please enter your personal data", u"Пожалуйста, введите ваши личные данные",
      u"Prašom įvesti savo asmeninius duomenis"}},
    {"MenuItemLoadSelectedProductsList",
     {u"Add product list which was saved earlier", u"Добавить ранее сохраненный список выбранных продуктов",
      u"Pridėti anksčiau išsaugotą produktų sąrašą"}},
    {"MenuItemSaveSelectedProductsList",
     {u"Save current list of selected products", u"Сохранить текущий список выбранных продуктов",
      u"Išsaugoti dabartinį pasirinktų produktų sąrašą"}},
    {"MenuItemHistory", historyMenuItem},
    {"MenuItemSaveAsRecipe", {u"Save as recipe…", u"Сохранить как рецепт…", u"Išsaugoti kaip receptą…"}},
    {"MenuItemEditRecipe", {u"Edit recipe…", u"Изменить рецепт…", u"Redaguoti receptą…"}},
    {"MenuItemRepeatYesterday",
     {u"Repeat yesterday", u"Повторить вчерашний список", u"Pakartoti vakarykštį sąrašą"}},
    {"MenuItemUndo", {u"Undo", u"Отменить", u"Anuliuoti"}},
    {"MenuItemUndoCatalogue", {u"Undo", u"Отменить", u"Anuliuoti"}},
    {"MenuItemRedo", {u"Redo", u"Повторить", u"Perdaryti"}},
    {"MenuItemImportFoods", importMenuItem},
};

inline constexpr Text windowCaption{u"Tolvari", u"Tolvari", u"Tolvari"};

// The activity list by index; the dash is an en dash, and two Russian entries carry a blank at an end.
inline constexpr Text activityEntries[] = {
    {u"Basal Metabolic Rate (BMR)", u"Базовая скорость метаболизма (БСМ)",
     u"Bazinės Metabolinės Sąnaudos (BMS)"},
    {u"Sedentary – little or no exercise", u"Сидячий – малоподвижный или без физических упражнений",
     u"Sėslus – mažai arba jokių fizinių užsiėmimų"},
    {u"Lightly Active – exercise/sports 1-3 times/week",
     u"Малоактивный – физические упражнения 1-3 раза в неделю",
     u"Mažai aktyvus – sportuoju 1-3 kartus per savaitę"},
    {u"Moderatetely Active – exercise/sports 3-5 times/week",
     u" Среднеактивный – физические упражнения 3-5 раза в неделю",
     u"Vidutiniškai aktyvus – sportuoju 3-5 kartus per savaitę"},
    {u"Very Active – hard exercise/sports 6-7 times/week",
     u"Очень активный – физические упражнения 6-7 раз в неделю ",
     u"Labai aktyvus – sunkiai sportuoju 6-7 kartus per savaitę"},
    {u"Extra Active – very hard exercise/sports or physical job",
     u"Экстраактивный – очень тяжелые упражнения (спорт) или физическая работа",
     u"Extra aktyvus – labai sunkiai sportuoju arba fiziškai darbu"},
};

// Column headers: the catalogue (Latin "kcal/100 g" in Russian too), then the meal list.
inline constexpr Text catalogueHeaders[] = {
    {u"Product", u"Продукт", u"Produktas"},
    {u"kcal/100 g", u"kcal/100 g", u"kcal/100 g"},
    {u"Protein, g", u"Белки, г", u"Baltymai, g"},
    {u"Fat, g", u"Жиры, г", u"Riebalai, g"},
    {u"Carbohydrate, g", u"Углеводы, г", u"Angliavandeniai, g"},
    {u"You can eat per day", u"В день можете съесть", u"Gali suvalgyt per dieną"},
};
inline constexpr Text mealHeaders[] = {
    {u"Product", u"Продукт", u"Produktas"},
    {u"Weigth", u"Вес", u"Svoris"},
    {u"kcal/100 g", u"ккал/100 г", u"kcal/100 g"},
    {u"Weigth", u"Вес", u"Svoris"},
    {u"Final kcal", u"Всего килокалорий", u"Galutinės kcal"},
};

// The about box: name and version, what the program does, where its numbers come from. %1 is the version.
inline constexpr Text aboutText{
    u"Tolvari %1\nCounts the food energy of your day against your personal daily need.\n"
    u"The daily need follows the Mifflin - St Jeor equation; the food values come from USDA's National "
    u"Nutrient Database (SR28).",
    u"Tolvari %1\nСчитает энергию съеденного за день и сравнивает её с вашей суточной потребностью.\n"
    u"Потребность рассчитана по уравнению Mifflin - St Jeor; пищевая ценность продуктов взята из National "
    u"Nutrient Database (SR28) USDA.",
    u"Tolvari %1\nSkaičiuoja per dieną suvalgyto maisto energiją ir lygina ją su jūsų paros poreikiu.\n"
    u"Poreikis apskaičiuojamas pagal Mifflin - St Jeor lygtį; maisto vertės paimtos iš USDA National "
    u"Nutrient Database (SR28)."};
// The lines the about box adds: the licence, and where this copy keeps its files (%1, a folder).
inline constexpr Text aboutLicence{u"Licence: MIT", u"Лицензия: MIT", u"Licencija: MIT"};
inline constexpr Text aboutFiles{u"Your settings and catalogues: %1", u"Ваши настройки и каталоги: %1",
                                 u"Jūsų nustatymai ir katalogai: %1"};

// After an error box about a write at close: the user may leave without saving; Enter stays.
inline constexpr Text closeWithoutSaving{
    u"Your changes could not be saved. Close Tolvari without saving them?",
    u"Не удалось сохранить изменения. Закрыть Tolvari без сохранения?",
    u"Nepavyko išsaugoti pakeitimų. Uždaryti Tolvari jų neišsaugojus?"};

// At start, before the settings are read (so in the language of the system): the folder for the settings
// and catalogues (%1) cannot be made or written, or a default catalogue (%1) cannot be copied into it.
// A second start on the same data folder, when the program that holds it does not take its files.
inline constexpr Text otherProgramDoesNotAnswer{
    u"Tolvari is already running with the files of this folder, but it does not answer:\n%1\n"
    u"Close it, or wait until it answers, and try again. If no Tolvari is running with them (one may run "
    u"on another computer, or have stopped there), delete the file %2 and try again.",
    u"Программа Tolvari уже работает с файлами этой папки, но не отвечает:\n%1\n"
    u"Закройте её или дождитесь, пока она ответит, и попробуйте снова. Если с ними не работает ни одна "
    u"программа Tolvari (она может работать на другом компьютере или была там прервана), удалите файл %2 "
    u"и попробуйте снова.",
    u"Programa Tolvari jau veikia su šio aplanko failais, bet neatsako:\n%1\n"
    u"Uždarykite ją arba palaukite, kol ji atsakys, ir bandykite dar kartą. Jei su jais neveikia jokia "
    u"Tolvari programa (ji gali veikti kitame kompiuteryje arba ten būti nutraukta), ištrinkite failą %2 "
    u"ir bandykite dar kartą."};

inline constexpr Text dataFolderNotMade{
    u"Your settings and catalogues cannot be kept in this folder:\n%1\n"
    u"Tolvari starts, but cannot save your changes.",
    u"Ваши настройки и каталоги нельзя сохранить в этой папке:\n%1\n"
    u"Tolvari запустится, но не сможет сохранить ваши изменения.",
    u"Jūsų nustatymų ir katalogų negalima išsaugoti šiame aplanke:\n%1\n"
    u"Tolvari pasileis, bet negalės išsaugoti jūsų pakeitimų."};
inline constexpr Text catalogueNotCopied{u"The default catalogue could not be copied:\n%1",
                                         u"Не удалось скопировать каталог по умолчанию:\n%1",
                                         u"Nepavyko nukopijuoti numatytojo katalogo:\n%1"};

// What a screen reader says for an input: the words of its label, in the language shown...
struct LabelledBy {
    const char* control;
    const char* label;
};
inline constexpr LabelledBy labelledInputs[] = {
    {"SearchEdit", "SearchLabel"},
    {"ProductKgEdit", "ProductKgLabel"},
    {"ProductGEdit", "ProductGLabel"},
    {"QuantityEdit", "QuantityLabel"},
    {"TotalCaloriesEdit", "TotalCaloriesLabel"},
    {"AddNewProductNameEdit", "AddNewProductNameLabel"},
    {"AddNewProductkcalEdit", "kcalLabel"},
    {"AddNewProductGramsEdit", "GramsLabel"},
    {"ProteinEdit", "ProteinLabel"},
    {"FatEdit", "FatLabel"},
    {"CarbohydrateEdit", "CarbohydrateLabel"},
    {"AgeEdit", "AgeLabel"},
    {"HeightEdit", "HeightLabel"},
    {"WeightEdit", "WeightLabel"},
    {"ActivityComboBox", "ActivityLabel"},
    {"KgKcalSwitch", "FullDetailsLabel"},
};

// ...or, for inputs without a label of their own, these words.
inline constexpr ControlText accessibleNames[] = {
    {"Lose1kgPerWeekEdit",
     {u"Calories per day to lose 1 kg per week", u"Калорий в день: потеряешь 1 кг в неделю",
      u"Kalorijos per dieną: prarasi 1 kg per savaitę"}},
    {"Lose05kgPerWeekEdit",
     {u"Calories per day to lose 0.5 kg per week", u"Калорий в день: потеряешь 0.5 кг в неделю",
      u"Kalorijos per dieną: prarasi 0.5 kg per savaitę"}},
    {"MaintainYourWeightEdit",
     {u"Calories per day to maintain your weight", u"Калорий в день: поддержишь свой вес",
      u"Kalorijos per dieną: išlaikysi savo svorį"}},
    {"LanguageComboBox", {u"Language", u"Язык", u"Kalba"}},
    {"ProductStringGrid", {u"Food catalogue", u"Каталог продуктов", u"Produktų katalogas"}},
    {"SelectedProductsListStringGrid",
     {u"Foods eaten today", u"Съеденные сегодня продукты", u"Šiandien suvalgyti produktai"}},
    {"TotalCaloriesProgressBar",
     {u"Share of the daily need", u"Доля суточной потребности", u"Paros poreikio dalis"}},
    {"TotalCaloriesColorBox", {u"Day total signal", u"Сигнал итога дня", u"Dienos sumos signalas"}},
    {"AddNewProductPanel", {u"New food", u"Новый продукт", u"Naujas produktas"}},
    {"CalculateBMRPanel", {u"Personal data", u"Личные данные", u"Asmeniniai duomenys"}},
};

// The colour box's state in words, for those who cannot see its colour.
inline constexpr Text colourGreen{u"Green: on target", u"Зелёный: в норме", u"Žalia: pagal tikslą"};
inline constexpr Text colourYellow{u"Yellow: somewhat below the target", u"Жёлтый: немного ниже нормы",
                                   u"Geltona: šiek tiek mažiau nei tikslas"};
inline constexpr Text colourRed{u"Red: too little or too much", u"Красный: слишком мало или слишком много",
                                u"Raudona: per mažai arba per daug"};

// Per-day amount of a catalogue food.
inline constexpr Text unlimited{u"unlimited", u"неограниченно", u"neribotai"};
inline constexpr Text perDayKilograms{u" kg ", u" кг ", u" kg "};
inline constexpr Text perDayGrams{u" g", u" г", u" g"};

// The result sentence of the personal data: prefix, need, suffix.
inline constexpr Text needPrefix{u"You need ", u"Тебе нужно ", u"Tau reikia "};
inline constexpr Text needSuffix{
    u" kilocalories per day to maintain your weight\n(calculated by Mifflin - St Jeor equation)",
    u" килокалорий в день для подержания нынешнего веса\n(посчитано по формуле Mifflin - St Jeor)",
    u" kilokalorijų per dieną, kad išlaikytum esamą svorį\n(apskaičiuota pagal Mifflin - St Jeor formulę)"};

// The daily targets: after the 100 % energy, and between an energy and its percentage.
inline constexpr Text targetUnitFull{u" kcalc (100 %)", u" ккал (100 %)", u" kcalc (100 %)"};
inline constexpr Text targetUnitBeforePercent{u" kcalc (", u" ккал (", u" kcalc ("};

// The weight of a meal entry.
inline constexpr Text weightKilograms{u" kg ", u" кг ", u" kg "};
inline constexpr Text weightGrams{u" g", u" г", u" g"};

// The weekly change of a day eaten like the meal list.
inline constexpr Text weekLosePrefix{u"You will lose ", u"Потеряешь ", u"Tu prarasi "};
inline constexpr Text weekGainPrefix{u"You will gain ", u"Прибавишь ", u"Tu priaugsi "};
inline constexpr Text weekKilogramsOnly{u" kg per week", u" кг в неделю", u" kg per savaitę"};
inline constexpr Text weekKilogramsBeforeGrams{u" kg ", u" кг ", u" kg "};
inline constexpr Text weekGrams{u" g per week", u" г в неделю", u" g per savaitę"};

// Messages of the meal entry.
inline constexpr Text noFoodSelected{u"Please select the product from the list",
                                     u"Выберите и добавьте продукты из списка",
                                     u"Pasirink ir pridėk produktus iš sąrašo"};
inline constexpr Text zeroWeight{u"The weigth of the product must be bigger than 0 grams",
                                 u"Масса продукта должна быть больше 0 грамм",
                                 u"Produkto masė turi būt didesnė nei 0 gramų"};
inline constexpr Text weightTooLarge{
    u"The weight of the product is too large: it must not exceed 2,147,483 kg 647 g",
    u"Масса продукта слишком большая: она не должна превышать 2 147 483 кг 647 г",
    u"Produkto masė per didelė: ji negali viršyti 2 147 483 kg 647 g"};

// The foods eaten often, offered under the quick search by the Down arrow: a food (%1) and its usual
// weight (%2); what the list is called; a food chosen there that the catalogue no longer has (%1).
inline constexpr Text usualFood{u"%1 — usually %2", u"%1 — обычно %2", u"%1 — paprastai %2"};
inline constexpr Text usualFoodsList{u"Foods you eat often", u"Продукты, которые вы часто едите",
                                     u"Dažnai valgomi produktai"};
inline constexpr Text usualFoodGone{u"“%1” is no longer in the catalogue.", u"«%1» больше нет в каталоге.",
                                    u"„%1“ kataloge nebėra."};

// Recipes: the dialog (an ingredient is %1 its name, %2 its weight; the raw total %1 a weight; the
// ingredients the catalogue no longer has %1), its refusals (%1 a name), the question after a recipe's food
// is deleted, a recipe whose file is gone, and the tooltip of a recipe's food (%1 its ingredients).
inline constexpr Text recipeTitle{u"Recipe", u"Рецепт", u"Receptas"};
inline constexpr Text recipeName{u"Name", u"Название", u"Pavadinimas"};
inline constexpr Text recipeIngredients{u"Ingredients", u"Ингредиенты", u"Ingredientai"};
inline constexpr Text recipeIngredient{u"%1 — %2", u"%1 — %2", u"%1 — %2"};
inline constexpr Text recipeRawTotal{u"Raw, all together: %1", u"Всего в сыром виде: %1",
                                     u"Iš viso žalių produktų: %1"};
inline constexpr Text recipeCooked{u"Cooked weight, g", u"Вес готового блюда, г",
                                   u"Pagaminto patiekalo svoris, g"};
inline constexpr Text recipeMissing{
    u"No longer in the catalogue, so only their energy is counted: %1",
    u"Этих продуктов уже нет в каталоге, поэтому учтена только их энергия: %1",
    u"Šių produktų kataloge nebėra, todėl įskaičiuota tik jų energija: %1"};
inline constexpr Text recipeSave{u"Save", u"Сохранить", u"Išsaugoti"};
inline constexpr Text recipeCancel{u"Cancel", u"Отмена", u"Atšaukti"};
inline constexpr Text recipeNameEmpty{u"Please give the recipe a name.", u"Дайте рецепту название.",
                                      u"Suteikite receptui pavadinimą."};
inline constexpr Text recipeNameTaken{u"The catalogue already has a food named “%1”.",
                                      u"В каталоге уже есть продукт «%1».",
                                      u"Kataloge jau yra produktas „%1“."};
inline constexpr Text recipeDeleteToo{u"Delete the recipe “%1” too?", u"Удалить и рецепт «%1»?",
                                      u"Ištrinti ir receptą „%1“?"};
inline constexpr Text recipeGone{u"The recipe of “%1” cannot be found.", u"Рецепт продукта «%1» не найден.",
                                 u"Produkto „%1“ recepto nerasta."};
inline constexpr Text recipeTooltip{u"Recipe: %1", u"Рецепт: %1", u"Receptas: %1"};

// The journal of days: it cannot be written (%1 its folder, %2 the reason), shown once a session; a day's
// file that is not a meal list (%1) was moved aside (%2) and today's list starts empty.
inline constexpr Text journalNotWritten{
    u"The journal of your days cannot be kept in\n%1\n%2\nTolvari goes on, but today's list is not kept.",
    u"Журнал ваших дней нельзя вести в папке\n%1\n%2\nTolvari продолжит работу, но сегодняшний список не "
    u"сохранится.",
    u"Jūsų dienų žurnalo negalima vesti aplanke\n%1\n%2\nTolvari veiks toliau, bet šiandienos sąrašas nebus "
    u"išsaugotas."};
// Clear all, when today's journal file could not be emptied (%1 the file, %2 the reason).
inline constexpr Text journalNotCleared{
    u"The list is cleared, but today's journal file could not be emptied:\n%1\n%2\n"
    u"Tolvari writes it again at the next change of the list, and when it closes.",
    u"Список очищен, но файл журнала за сегодня очистить не удалось:\n%1\n%2\n"
    u"Tolvari запишет его снова при следующем изменении списка и при закрытии.",
    u"Sąrašas išvalytas, bet šiandienos žurnalo failo išvalyti nepavyko:\n%1\n%2\n"
    u"Tolvari vėl jį įrašys, kai sąrašas pasikeis, ir užsidarydama."};
inline constexpr Text journalDayDamaged{
    u"The journal file of today is damaged:\n%1\nIt was kept as\n%2\nand today's list starts empty.",
    u"Файл журнала за сегодня повреждён:\n%1\nОн сохранён как\n%2\nи список на сегодня начинается заново.",
    u"Šiandienos žurnalo failas sugadintas:\n%1\nJis išsaugotas kaip\n%2\no šiandienos sąrašas pradedamas iš "
    u"naujo."};

// The history of days.
inline constexpr Text historyTitle{u"Tolvari – history", u"Tolvari – история", u"Tolvari – istorija"};
inline constexpr Text historyRanges[] = {
    {u"Last 7 days", u"Последние 7 дней", u"Paskutinės 7 dienos"},
    {u"Last 30 days", u"Последние 30 дней", u"Paskutinės 30 dienų"},
    {u"Last 90 days", u"Последние 90 дней", u"Paskutinės 90 dienų"},
    {u"Last 365 days", u"Последние 365 дней", u"Paskutinės 365 dienos"},
};
inline constexpr int historyRangeDays[] = {7, 30, 90, 365};
inline constexpr Text historyHeaders[] = {
    {u"Date", u"Дата", u"Data"},
    {u"Total kcal", u"Всего ккал", u"Iš viso kcal"},
    {u"% of need", u"% потребности", u"% poreikio"},
    {u"Per week", u"За неделю", u"Per savaitę"},
};
inline constexpr Text historyDayHeaders[] = {
    {u"Product", u"Продукт", u"Produktas"},
    {u"Weight", u"Вес", u"Svoris"},
    {u"kcal", u"ккал", u"kcal"},
};
// %1 kcal a day, %2 the percentage text, %3 the weekly sentence.
inline constexpr Text historyAverages{u"Average: %1 kcal a day, %2 of the need. %3",
                                      u"В среднем: %1 ккал в день, %2 потребности. %3",
                                      u"Vidutiniškai: %1 kcal per dieną, %2 poreikio. %3"};
// %1 kcal a day, when no day of the range had a need to measure it against.
inline constexpr Text historyAveragesNoNeed{
    u"Average: %1 kcal a day. None of these days has a need to measure it against.",
    u"В среднем: %1 ккал в день. Ни для одного из этих дней потребность не известна.",
    u"Vidutiniškai: %1 kcal per dieną. Nė vienai iš šių dienų poreikis nežinomas."};
// Asked before an export replaces a file of the name it was given with ".csv" put on.
inline constexpr Text historyExportReplace{u"The file %1 already exists. Replace it?",
                                           u"Файл %1 уже существует. Заменить его?",
                                           u"Failas %1 jau yra. Ar jį pakeisti?"};
inline constexpr Text historyNoDays{u"No days with entries in this range",
                                    u"В этом периоде нет дней с записями",
                                    u"Šiuo laikotarpiu nėra dienų su įrašais"};
inline constexpr Text historyLegendTotal{u"Day total", u"Итог дня", u"Dienos suma"};
inline constexpr Text historyLegendNeed{u"Need", u"Потребность", u"Poreikis"};
inline constexpr Text historyLegendLose05{u"−0.5 kg a week", u"−0,5 кг в неделю", u"−0,5 kg per savaitę"};
inline constexpr Text historyLegendLose1{u"−1 kg a week", u"−1 кг в неделю", u"−1 kg per savaitę"};
inline constexpr Text historyLegendWeight{u"Weight, kg", u"Вес, кг", u"Svoris, kg"};
inline constexpr Text historyLegendWeighIns{u"Weigh-ins", u"Взвешивания", u"Svėrimai"};
inline constexpr Text historyLegendTrend{u"Trend", u"Тренд", u"Tendencija"};
// What a screen reader calls the two tables: the days of the range, and the foods of the day shown.
inline constexpr Text historyDaysName{u"Days", u"Дни", u"Dienos"};
inline constexpr Text historyDayRowsName{u"Foods of the day", u"Продукты дня", u"Dienos produktai"};
// The table's columns of the weight: what was weighed on the day, and the smoothed trend.
inline constexpr Text historyWeighInHeader{u"Weigh-in, kg", u"Взвешивание, кг", u"Svėrimas, kg"};
inline constexpr Text historyTrendHeader{u"Trend, kg", u"Тренд, кг", u"Tendencija, kg"};

// Weighing in, from the History window (Ctrl+W there), and correcting or removing a day's weigh-in from
// its table's menu.
inline constexpr Text weighInAction{u"Weigh in…", u"Записать вес…", u"Įrašyti svorį…"};
inline constexpr Text weighInTitle{u"Weigh-in", u"Взвешивание", u"Svėrimas"};
inline constexpr Text weighInToday{u"Your weight today:", u"Ваш вес сегодня:", u"Jūsų svoris šiandien:"};
// %1 the day's date.
inline constexpr Text weighInOn{u"Your weight on %1:", u"Ваш вес на %1:", u"Jūsų svoris (%1):"};
inline constexpr Text weighInKg{u"kg", u"кг", u"kg"};
inline constexpr Text weighInG{u"g", u"г", u"g"};
inline constexpr Text weighInRefused{u"Type your weight in kilograms and grams.",
                                     u"Введите вес в килограммах и граммах.",
                                     u"Įveskite svorį kilogramais ir gramais."};
inline constexpr Text correctWeighIn{u"Correct the weigh-in…", u"Исправить вес…", u"Pataisyti svorį…"};
inline constexpr Text removeWeighIn{u"Remove the weigh-in", u"Удалить взвешивание", u"Pašalinti svėrimą"};
// %1 the day's date, %2 the weight.
inline constexpr Text confirmRemoveWeighIn{u"Remove the weigh-in of %1 (%2 kg)?",
                                           u"Удалить взвешивание за %1 (%2 кг)?",
                                           u"Pašalinti %1 svėrimą (%2 kg)?"};

// The need the user's own days measure, under the chart. %1 the need, %2–%3 its range, %4 the days it
// comes from (daysCounted), %5 the formula's need; all in kcal a day.
inline constexpr Text measuredNeed{
    u"Your own days measure a need of about %1 kcal a day (%2–%3, from %4); the formula says %5.",
    u"По вашим записям потребность — около %1 ккал в день (%2–%3, по данным %4); по формуле — %5.",
    u"Pagal jūsų įrašus poreikis – maždaug %1 kcal per dieną (%2–%3, iš %4); pagal formulę – %5."};
inline constexpr CountedText measuredFromDays{{u"%1 day", u"%1 дня", u"%1 dienos"},
                                              {u"%1 days", u"%1 дней", u"%1 dienų"}};
// Why it cannot be measured yet: %1 what is missing, the parts below joined by historyAnd.
inline constexpr Text measuredNeedMissing{u"To measure your need from your own days, Tolvari still needs %1.",
                                          u"Чтобы измерить потребность по вашим записям, не хватает %1.",
                                          u"Poreikiui išmatuoti pagal jūsų įrašus dar trūksta %1."};
inline constexpr CountedText missingEntryDays{
    {u"%1 more day with entries", u"ещё %1 дня с записями", u"%1 dienos su įrašais"},
    {u"%1 more days with entries", u"ещё %1 дней с записями", u"%1 dienų su įrašais"}};
inline constexpr Text missingWeighIns{u"2 weigh-ins at least 10 days apart",
                                      u"двух взвешиваний с промежутком не меньше 10 дней",
                                      u"dviejų svėrimų, tarp kurių būtų bent 10 dienų"};
// %1 the first day a weigh-in would do.
inline constexpr Text missingWeighInFrom{u"a weigh-in on %1 or later", u"взвешивания не раньше %1",
                                         u"svėrimo ne anksčiau kaip %1"};
inline constexpr Text historyAnd{u" and ", u" и ", u" ir "};
inline constexpr Text measuredRangeTooShort{
    u"Your need is measured over the last 28 days: choose a range of 30 days or more.",
    u"Потребность измеряется за последние 28 дней: выберите период от 30 дней.",
    u"Poreikis matuojamas per paskutines 28 dienas: pasirinkite bent 30 dienų laikotarpį."};
// %1 the measured need in use, kcal a day.
inline constexpr Text measuredNeedInUse{u"The need in use is the measured one, %1 kcal a day.",
                                        u"Сейчас используется измеренная потребность: %1 ккал в день.",
                                        u"Dabar naudojamas išmatuotas poreikis: %1 kcal per dieną."};
inline constexpr Text useMeasuredNeed{u"Use this need", u"Использовать эту потребность",
                                      u"Naudoti šį poreikį"};
inline constexpr Text useFormulaNeed{u"Use the formula", u"Считать по формуле", u"Skaičiuoti pagal formulę"};
// The personal data's sentence while the measured need is in use; %1 the need.
inline constexpr Text measuredNeedSentence{
    u"You need %1 kilocalories per day to maintain your weight\n(measured from your own days)",
    u"Тебе нужно %1 килокалорий в день для поддержания нынешнего веса\n(измерено по твоим записям)",
    u"Tau reikia %1 kilokalorijų per dieną, kad išlaikytum esamą svorį\n(išmatuota pagal tavo įrašus)"};

// The macronutrients of the day shown: the day table's columns and the sentence under it. %1–%3 grams of
// protein, fat and carbohydrate, %4–%6 their shares of the energy of the three.
inline constexpr Text dayProteinHeader{u"Protein, g", u"Белки, г", u"Baltymai, g"};
inline constexpr Text dayFatHeader{u"Fat, g", u"Жиры, г", u"Riebalai, g"};
inline constexpr Text dayCarbohydrateHeader{u"Carbs, g", u"Углеводы, г", u"Angliavandeniai, g"};
inline constexpr Text dayNutrients{
    u"Protein %1 g, fat %2 g, carbohydrate %3 g: %4\u00A0%, %5\u00A0% and %6\u00A0% of their energy.",
    u"Белки %1 г, жиры %2 г, углеводы %3 г: %4\u00A0%, %5\u00A0% и %6\u00A0% калорийности.",
    u"Baltymų %1 g, riebalų %2 g, angliavandenių %3 g: %4\u00A0%, %5\u00A0% ir %6\u00A0% energinės vertės."};
// %1 the foods not found in the catalogue of the language shown (gone from it, or eaten in another
// language), counted in no gram above.
inline constexpr Text dayNutrientsMissing{u" Not found in the catalogue, so not counted: %1.",
                                          u" Не найдены в каталоге и не учтены: %1.",
                                          u" Kataloge nerasti, todėl neįskaičiuoti: %1."};
inline constexpr Text dayNutrientsNone{u"None of these foods is found in the catalogue.",
                                       u"Ни одного из этих продуктов нет в каталоге.",
                                       u"Nė vieno iš šių produktų kataloge nėra."};
inline constexpr Text historyChartName{u"Chart of the day totals", u"График итогов дня",
                                       u"Dienos sumų grafikas"};
inline constexpr Text historyExport{u"Export…", u"Экспорт…", u"Eksportuoti…"};
inline constexpr Text historyAddDay{u"Add to the meal list", u"Добавить в список продуктов",
                                    u"Pridėti į produktų sąrašą"};
inline constexpr char16_t historyExportFilter[] = u"CSV files (*.csv)|*.csv";

// The History window's menu of the user's data: backups, and all of it in one file to move house.
inline constexpr Text dataMenu{u"Your data", u"Ваши данные", u"Jūsų duomenys"};
inline constexpr Text restoreBackupAction{u"Restore a backup…", u"Восстановить резервную копию…",
                                          u"Atkurti atsarginę kopiją…"};
inline constexpr Text exportAllAction{u"Export all data…", u"Экспортировать все данные…",
                                      u"Eksportuoti visus duomenis…"};
inline constexpr Text importAllAction{u"Import all data…", u"Импортировать все данные…",
                                      u"Importuoti visus duomenis…"};
inline constexpr Text noBackups{
    u"There are no backups yet: Tolvari makes one at its first start of each day.",
    u"Резервных копий пока нет: Tolvari делает копию при первом запуске каждого дня.",
    u"Atsarginių kopijų dar nėra: Tolvari ją padaro kiekvieną dieną, kai paleidžiama pirmą kartą."};
inline constexpr Text chooseBackup{u"Choose the backup to restore:",
                                   u"Выберите резервную копию для восстановления:",
                                   u"Pasirinkite, kurią atsarginę kopiją atkurti:"};
// A backup made just before a restore or an import replaced the data: %1 its date, %2 its time.
inline constexpr Text backupBeforeReplace{u"%1, %2 (before a restore or an import)",
                                          u"%1, %2 (перед восстановлением или импортом)",
                                          u"%1, %2 (prieš atkūrimą arba importą)"};
inline constexpr Text confirmRestore{
    u"Restore the backup of %1?\nIt replaces your settings, catalogues and journal. What they hold now is "
    u"kept as a backup first, and Tolvari then opens again with the restored data.",
    u"Восстановить резервную копию от %1?\nОна заменит ваши настройки, каталоги и журнал. То, что в них "
    u"сейчас, сначала сохраняется в резервной копии, а затем Tolvari откроется снова с восстановленными "
    u"данными.",
    u"Atkurti atsarginę kopiją (%1)?\nJi pakeis jūsų nustatymus, katalogus ir žurnalą. Tai, kas juose yra "
    u"dabar, pirma išsaugoma atsarginėje kopijoje, o tada Tolvari atsidarys iš naujo su atkurtais "
    u"duomenimis."};
inline constexpr Text dataFileFilter{u"Tolvari data (*.tolvari)|*.tolvari",
                                     u"Данные Tolvari (*.tolvari)|*.tolvari",
                                     u"Tolvari duomenys (*.tolvari)|*.tolvari"};
inline constexpr Text exportAllDone{u"All your data was saved to\n%1",
                                    u"Все ваши данные сохранены в файл\n%1",
                                    u"Visi jūsų duomenys išsaugoti faile\n%1"};
inline constexpr Text confirmImportAll{
    u"Replace your settings, catalogues and journal with those in\n%1?\nWhat they hold now is kept as a "
    u"backup first, and Tolvari then opens again with the imported data.",
    u"Заменить ваши настройки, каталоги и журнал данными из файла\n%1?\nТо, что в них сейчас, сначала "
    u"сохраняется в резервной копии, а затем Tolvari откроется снова с импортированными данными.",
    u"Pakeisti jūsų nustatymus, katalogus ir žurnalą duomenimis iš failo\n%1?\nTai, kas juose yra dabar, "
    u"pirma išsaugoma atsarginėje kopijoje, o tada Tolvari atsidarys iš naujo su importuotais duomenimis."};
inline constexpr Text importAllRefused{u"%1 cannot be imported: %2\nNothing was changed.",
                                       u"Файл %1 нельзя импортировать: %2\nНичего не изменено.",
                                       u"Failo %1 importuoti negalima: %2\nNieko nepakeista."};
inline constexpr Text dailyBackupFailed{u"Today's backup of your data could not be made:\n%1",
                                        u"Не удалось сделать сегодняшнюю резервную копию ваших данных:\n%1",
                                        u"Nepavyko padaryti šiandienos jūsų duomenų atsarginės kopijos:\n%1"};
inline constexpr Text historyAxisKcal{u"kcal", u"ккал", u"kcal"};
inline constexpr Text historyAxisKg{u"kg", u"кг", u"kg"};
// %1 the summary file, %2 its lines that are no day's summary.
inline constexpr Text historySummaryDamaged{u"These lines of %1 are damaged and were skipped:\n%2",
                                            u"Эти строки файла %1 повреждены и пропущены:\n%2",
                                            u"Šios failo %1 eilutės sugadintos ir praleistos:\n%2"};
// %1 the summary file, %2 where the damaged one was kept, %3 its lines that were no day's.
inline constexpr Text historySummaryMadeAgain{
    u"The summary of your days, %1, was damaged and has been made again from the day files. "
    u"The damaged file was kept as %2. These of its lines were not a day's summary:\n%3",
    u"Сводка ваших дней, %1, была повреждена и составлена заново по файлам дней. "
    u"Повреждённый файл сохранён как %2. Эти его строки не были сводкой дня:\n%3",
    u"Jūsų dienų suvestinė %1 buvo sugadinta ir sudaryta iš naujo pagal dienų failus. "
    u"Sugadintas failas išsaugotas kaip %2. Šios jo eilutės nebuvo dienos suvestinė:\n%3"};
// %1 a day's journal file, %2 where it was kept.
inline constexpr Text historyDayDamaged{u"The journal file %1 is damaged. It was kept as %2.",
                                        u"Файл журнала %1 повреждён. Он сохранён как %2.",
                                        u"Žurnalo failas %1 sugadintas. Jis išsaugotas kaip %2."};
// Loading the journal file of the list's own day would count its foods twice.
inline constexpr Text listsOwnDay{
    u"This file is the journal of the meal list's own day: its foods are already in the list.",
    u"Этот файл — журнал дня, к которому относится список: все его продукты уже в списке.",
    u"Šis failas – sąrašo dienos žurnalas: visi jo produktai jau yra sąraše."};

// Shown where a name is typed when a ";" or a line break is refused: either would split the food's line.
inline constexpr Text nameCharacterRefused{u"A name cannot contain \";\" or a line break",
                                           u"В названии не может быть \";\" или переноса строки",
                                           u"Pavadinime negali būti \";\" ar eilutės lūžio"};

// A new food whose energy is given for 0 g cannot be scaled to 100 g.
inline constexpr Text zeroGramsOfNewFood{u"The grams must be more than 0: the kcal are scaled to 100 g",
                                         u"Граммов должно быть больше 0: ккал пересчитываются на 100 г",
                                         u"Gramų turi būti daugiau nei 0: kcal perskaičiuojamos 100 g"};

// The command line: the help, and an option that is not understood (%1). Shown in the system's language.
inline constexpr Text commandLineHelp{
    u"Usage: tolvari [FILE.cal ...]\n"
    u"Counts the food energy of your day against your personal daily need.\n\n"
    u"  FILE.cal       a saved meal list, added to the day's list at start\n"
    u"  -h, --help     show this help and exit\n"
    u"  -v, --version  show the version and exit\n",
    u"Использование: tolvari [ФАЙЛ.cal ...]\n"
    u"Считает энергию съеденного за день и сравнивает её с вашей суточной потребностью.\n\n"
    u"  ФАЙЛ.cal       сохранённый список продуктов; при запуске добавляется к списку дня\n"
    u"  -h, --help     показать эту справку и выйти\n"
    u"  -v, --version  показать версию и выйти\n",
    u"Naudojimas: tolvari [FAILAS.cal ...]\n"
    u"Skaičiuoja per dieną suvalgyto maisto energiją ir lygina ją su jūsų paros poreikiu.\n\n"
    u"  FAILAS.cal     išsaugotas produktų sąrašas; paleidžiant pridedamas prie dienos sąrašo\n"
    u"  -h, --help     parodyti šią pagalbą ir išeiti\n"
    u"  -v, --version  parodyti versiją ir išeiti\n"};
inline constexpr Text commandLineRefused{u"tolvari: unknown option %1\nTry 'tolvari --help'.\n",
                                         u"tolvari: неизвестный параметр %1\nСм. «tolvari --help».\n",
                                         u"tolvari: nežinomas parametras %1\nŽr. „tolvari --help“.\n"};

// Qt's standard buttons in Lithuanian, which Debian's translations of Qt lack (its Russian has them).
struct SourceAndTranslation {
    const char* source;
    const char16_t* translation;
};
inline constexpr SourceAndTranslation qtButtonsLithuanian[] = {
    {"OK", u"Gerai"},         {"Cancel", u"Atšaukti"}, {"&Yes", u"&Taip"},      {"&No", u"&Ne"},
    {"Open", u"Atverti"},     {"Save", u"Įrašyti"},    {"Close", u"Užverti"},   {"Apply", u"Taikyti"},
    {"Help", u"Žinynas"},     {"Discard", u"Atmesti"}, {"Abort", u"Nutraukti"}, {"Retry", u"Kartoti"},
    {"Ignore", u"Nepaisyti"}, {"Reset", u"Atstatyti"},
};

// Messages that exist in English only and are shown so in every language.
inline constexpr char16_t unableToFindFile[] = u"Error: Unable to find file\n";
inline constexpr char16_t selectForDeletion[] = u"Please select the product for deletion";
inline constexpr char16_t mealListFilter[] = u"Product list files (*.cal)|*.cal";
inline constexpr char16_t reallyDelete[] = u"Do you realy want to delete\n%1\n?";

// The language list, the same in every language.
inline constexpr const char16_t* languageNames[] = {u"English", u"Русский", u"Lietuvių"};

}  // namespace localisation
