#include "window/tolvari_main_unit.h"

#include <QCloseEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <cmath>

#include "catalogue/catalogue.h"
#include "localisation/texts.h"
#include "meals/meals.h"
#include "platform/event_scope.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/paths.h"

TTolvariMainForm* TolvariMainForm = nullptr;

namespace {

const QString settingsSection = QStringLiteral("Calories");

// The settings keys with the defaults that apply when a key is missing or unreadable.
struct IntKey {
    const char* key;
    int defaultValue;
};
struct FloatKey {
    const char* key;
    double defaultValue;
};
constexpr IntKey firstRunKey{"first_run_of_program", 1};
constexpr IntKey columnWidthKey{"product_name_list_column_width", 250};
constexpr IntKey languageKey{"language", 1};
constexpr FloatKey ageKey{"age_in_years", 40};
constexpr IntKey genderKey{"gender", 1};
constexpr FloatKey heightKey{"height_in_cm", 170};
constexpr FloatKey weightKey{"weight_in_kg", 70};
constexpr IntKey activityKey{"activity_type", 1};
constexpr FloatKey needKey{"calories_per_day_to_maintain_your_weight", 2000};

int read(const platform::IniFile& ini, IntKey k)
{
    return ini.readInteger(settingsSection, QLatin1String(k.key), k.defaultValue);
}
double read(const platform::IniFile& ini, FloatKey k)
{
    return ini.readFloat(settingsSection, QLatin1String(k.key), k.defaultValue);
}
// A run that changes nothing leaves the file untouched.
void writeIfChanged(platform::IniFile& ini, IntKey k, int value)
{
    if (read(ini, k) != value)
        ini.writeInteger(settingsSection, QLatin1String(k.key), value);
}
void writeIfChanged(platform::IniFile& ini, FloatKey k, double value)
{
    if (!(read(ini, k) == value))
        ini.writeFloat(settingsSection, QLatin1String(k.key), value);
}

}  // namespace

TTolvariMainForm::TTolvariMainForm(const platform::DataFolder& files, widgets::Dialogs& dialogs,
                                   QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      files_(files),
      dayJournal_(files.folder + QStringLiteral("/journal"))
{
    TolvariMainForm = this;
    platform::events::setReporter([this](const QString& message) { dialogs_.showError(message); });
    CreateControls();
    BindEvents();
    setWindowTitle(QStringLiteral("Tolvari"));
    try {
        Construct();
    } catch (...) {
        DetachHandlers();  // the base class now tears the controls down without this window's handlers
        throw;
    }
}

void TTolvariMainForm::Construct()
{
    // Errors of the handlers that these steps raise end the start-up.
    const platform::events::Scope startUp;

    ProductListFileName.clear();
    LowerCaseProductNames.clear();

    QFont font = OutputText->font();
    font.setPixelSize(20);  // sizes are layout units, not points
    font.setBold(true);
    OutputText->setFont(font);
    font.setPixelSize(14);
    CurrentProductText->setFont(font);
    CurrentProductText->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    YouNeedCaloriesPerDayText->setFont(font);

    ProductListModified = false;
    EditingProduct = false;
    widgets::setShown(AddNewProductPanel, false);
    SelectedProductstListStringGrid->setRowCount(0);
    TotalCalories = 0;
    TotalCaloriesPercentLabel->setText(QStringLiteral("0 %"));
    TotalCaloriesEdit->setText(QStringLiteral("0"));
    ResetEntryEdits();

    {
        const platform::IniFile settings(SettingsFileName());
        FirstRunOfProgram = read(settings, firstRunKey);
        ProductNameColumnWidth = read(settings, columnWidthKey);
        Language = localisation::Language(read(settings, languageKey));
        Age = read(settings, ageKey);
        Gender = read(settings, genderKey);
        Height = read(settings, heightKey);
        Weight = read(settings, weightKey);
        ActivityType = read(settings, activityKey);
        CaloriesPerDayToMaintainWeight = read(settings, needKey);

        if (FirstRunOfProgram == 1) {
            widgets::setShown(CalculateBMRPanel, true);
            SetFocus(AgeEdit);
        } else {
            widgets::setShown(CalculateBMRPanel, false);
            SetFocus(SearchEdit);
        }
        AgeEdit->setText(platform::floatToText(Age));
        HeightEdit->setText(platform::floatToText(Height));
        WeightEdit->setText(platform::floatToText(Weight));
        ActivityComboBox->setItemIndex(ActivityType);
        if (Gender == 1)
            MaleRadioButton->setChecked(true);
        else
            FemaleRadioButton->setChecked(true);
        TotalCaloriesPercentLabel->setText(QStringLiteral("0 %"));
        TotalCaloriesColorBox->setColor(meals::green);
        TotalCaloriesEdit->setText(QStringLiteral("0"));

        // Showing the stored language is no switch: nothing may be saved or loaded twice.
        const auto languageChange = std::move(LanguageComboBox->onChange);
        LanguageComboBox->onChange = nullptr;
        LanguageComboBox->clearItems();
        for (const char16_t* name : localisation::languageNames)
            LanguageComboBox->addItemText(QString::fromUtf16(name));
        LanguageComboBox->setItemIndex(Language.listIndex());
        LanguageComboBox->onChange = languageChange;
    }

    CurrentProductText->setText(QString());
    TotalCaloriesEdit->setText(QStringLiteral("0"));
    AddNewProductNameEdit->setText(QString());
    AddNewProductkcalEdit->setText(QString());
    AddNewProductGramsEdit->setText(QStringLiteral("100"));

    const QString digits = QStringLiteral("0123456789");
    const QString number = QStringLiteral("0123456789.");
    for (TEdit* e : {ProductKgEdit, ProductGEdit})
        e->setFilterChar(digits);
    for (TEdit* e : {QuantityEdit, AddNewProductkcalEdit, AddNewProductGramsEdit, ProteinEdit, FatEdit,
                     CarbohydrateEdit, AgeEdit, HeightEdit, WeightEdit})
        e->setFilterChar(number);

    CalculateCaloriesOfMaintainYourWeight();

    ProductStringGrid->setRowCount(1);
    for (int c = 0; c < catalogue::columnCount; ++c)
        ProductStringGrid->addColumn();
    ShowDetailsOfProducts(0);

    SelectedProductstListStringGrid->setRowCount(0);
    const int mealWidths[] = {250, 100, 100, 0, 100};
    for (int width : mealWidths)
        SelectedProductstListStringGrid->setColumnWidth(SelectedProductstListStringGrid->addColumn(), width);
    SelectedProductstListStringGrid->setColumnVisible(3, false);

    ChangeLanguage();
    RestoreJournal();
}

TTolvariMainForm::~TTolvariMainForm()
{
    DetachHandlers();
}

void TTolvariMainForm::DetachHandlers()
{
    // Tearing the controls down moves the focus and the selections; no handler may run on a window
    // that is already half gone.
    for (TEdit* e : findChildren<TEdit*>()) {
        e->onChangeTracking = nullptr;
        e->onKeyDown = nullptr;
        e->onExit = nullptr;
    }
    for (TStringGrid* g : findChildren<TStringGrid*>()) {
        g->onSelectCell = nullptr;
        g->onSelChanged = nullptr;
        g->onEditingDone = nullptr;
        g->onDrawColumnCell = nullptr;
    }
    for (TComboBox* c : findChildren<TComboBox*>())
        c->onChange = nullptr;
    for (TRadioButton* r : findChildren<TRadioButton*>())
        r->onChange = nullptr;
    KgKcalSwitch->onSwitch = nullptr;
    platform::events::setReporter(nullptr);
    if (TolvariMainForm == this)
        TolvariMainForm = nullptr;
}

QString TTolvariMainForm::SettingsFileName() const
{
    return files_.fileBase + QStringLiteral(".ini");
}

QString TTolvariMainForm::CatalogueFileName(localisation::Language language) const
{
    return files_.fileBase + catalogue::fileSuffix(language);
}

void TTolvariMainForm::SetFocus(QWidget* control)
{
    // Qt gives no focus inside a window that is not shown yet; the first show hands it over.
    if (isVisible())
        widgets::setFocusTo(control);
    else
        focusOnShow_ = control;
}

void TTolvariMainForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!shownBefore_) {
        shownBefore_ = true;
        if (QScreen* screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
    if (QWidget* control = std::exchange(focusOnShow_, nullptr))
        platform::events::invoke([control] { widgets::setFocusTo(control); });
}

void TTolvariMainForm::closeEvent(QCloseEvent* event)
{
    // A second close asked for while the first one waits for the user is the same close.
    if (closing_) {
        event->ignore();
        return;
    }
    const QScopedValueRollback<bool> closing(closing_, true);
    bool closed = false;
    try {
        // As a handler runs, but the error is shown here, before the question that depends on it.
        const platform::events::Scope scope;
        ProductStringGrid->commitEditing();  // what was typed into a cell is kept, as leaving it would
        FormClose(this);
        closed = true;
    } catch (...) {
        dialogs_.showError(platform::events::messageOf(std::current_exception()));
    }
    // A close that could not write the user's data keeps the window, so nothing is lost, unless the user,
    // told what failed, chooses to leave without saving: a folder that cannot be written must not trap them.
    if (!closed) {
        const localisation::Language language = Language.isKnown() ? Language : localisation::english;
        closed =
            dialogs_.confirm(localisation::closeWithoutSaving.in(language), widgets::Dialogs::Preset::No);
    }
    if (closed)
        event->accept();
    else
        event->ignore();
}

void TTolvariMainForm::FormClose(QObject*)
{
    platform::IniFile settings(SettingsFileName());
    writeIfChanged(settings, firstRunKey, FirstRunOfProgram);
    ProductNameColumnWidth = ProductStringGrid->columnWidth(0);
    writeIfChanged(settings, columnWidthKey, ProductNameColumnWidth);
    writeIfChanged(settings, languageKey, Language.number());
    writeIfChanged(settings, ageKey, Age);
    writeIfChanged(settings, genderKey, Gender);
    writeIfChanged(settings, heightKey, Height);
    writeIfChanged(settings, weightKey, Weight);
    writeIfChanged(settings, activityKey, ActivityType);
    writeIfChanged(settings, needKey, CaloriesPerDayToMaintainWeight);
    SaveProductListTable();
    LowerCaseProductNames.clear();
}
