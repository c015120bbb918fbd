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
#include "window/settings_keys.h"

TTolvariMainForm* TolvariMainForm = nullptr;

namespace {

constexpr settings::IntKey columnWidthKey{"product_name_list_column_width", 250};
constexpr settings::IntKey languageKey{"language", 1};

}  // namespace

TTolvariMainForm::TTolvariMainForm(const platform::DataFolder& files, widgets::Dialogs& dialogs,
                                   QWidget* parent)
    : QWidget(parent), dialogs_(dialogs), files_(files)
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

    QFont font = this->font();
    font.setPixelSize(14);  // sizes are layout units, not points
    font.setBold(true);
    CurrentProductText->setFont(font);
    CurrentProductText->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);

    ProductListModified = false;
    EditingProduct = false;
    widgets::setShown(AddNewProductPanel, false);

    {
        const platform::IniFile settings(SettingsFileName());
        ProductNameColumnWidth = settings::read(settings, columnWidthKey);
        Language = localisation::Language(settings::read(settings, languageKey));
        if (!personal_->load(settings, Language))  // at the first run they open, ready for the keyboard
            SetFocus(SearchEdit);

        languages_->show(Language);
    }

    CurrentProductText->setText(QString());
    AddNewProductNameEdit->setText(QString());
    AddNewProductkcalEdit->setText(QString());
    AddNewProductGramsEdit->setText(QStringLiteral("100"));

    const QString number = QStringLiteral("0123456789.");
    for (TEdit* e : {AddNewProductkcalEdit, AddNewProductGramsEdit, ProteinEdit, FatEdit, CarbohydrateEdit})
        e->setFilterChar(number);

    ProductStringGrid->setRowCount(1);
    for (int c = 0; c < catalogue::columnCount; ++c)
        ProductStringGrid->addColumn();
    ShowDetailsOfProducts(0);

    ChangeLanguage();
    meals_->restoreJournal();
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
    ProductNameColumnWidth = ProductStringGrid->columnWidth(0);
    settings::writeIfChanged(settings, columnWidthKey, ProductNameColumnWidth);
    settings::writeIfChanged(settings, languageKey, Language.number());
    personal_->save(settings);
    SaveProductListTable();
    LowerCaseProductNames.clear();
}
