// The window's layout: its parts, each making its controls with their places, anchors, tab order and
// design texts, in stacking order (a later control lies in front of an earlier one); how the parts are
// wired to each other; the texts and accessible names of every control in the language shown.

#include <QComboBox>
#include <QLabel>

#include "localisation/texts.h"
#include "platform/event_scope.h"
#include "widgets/accessibility.h"
#include "window/layout_builder.h"
#include "window/main_window.h"

using namespace layout;

void MainWindow::createParts()
{
    widgets::installAccessibility(staticMetaObject.className());
    setObjectName(QStringLiteral("TolvariMainForm"));
    // Sizes are layout units; a 12-unit default font fits the captions into their designed boxes.
    QFont designFont = font();
    designFont.setPixelSize(12);
    setFont(designFont);
    resize(640, 700);
    setMinimumSize(640, 700);  // smaller, the controls anchored to the bottom would run over the catalogue
    Builder b(this);

    // Made in this order, each part lies in front of those before it: the personal data's panel opens
    // over the catalogue. The functions that wire the parts are set once all of them exist; none is
    // called before.
    meals_ = new MealListPane(*this, b, dialogs_, files_.folder + QStringLiteral("/journal"));
    catalogue_ = new CataloguePane(*this, b, dialogs_, files_);
    aboutButton_ = b.add<QPushButton>(this, "AboutButton", {528, 8, 97, 17}, AnchorTop | AnchorRight, 28);
    personal_ = new PersonalDataPanel(*this, b);
    languages_ = new LanguageSwitch(*this, b);
    b.applyTabOrder();

    const auto setFocus = [this](QWidget* control) { focusOn(control); };
    meals_->setFocus = setFocus;
    catalogue_->setFocus = setFocus;
    personal_->setFocus = setFocus;

    meals_->chosenFood = [this] { return catalogue_->chosenFood(); };
    meals_->need = [this] { return personal_->need(); };
    meals_->weight = [this] { return personal_->weight(); };
    meals_->toSearch = [this](bool empty) { catalogue_->toSearch(empty); };
    meals_->makeRecipe = [this](const std::vector<meals::Row>& rows) { catalogue_->newRecipe(rows); };

    catalogue_->need = [this] { return personal_->need(); };
    catalogue_->fitHeaders = [this](widgets::StringGrid* grid) { fitHeaders(grid); };
    catalogue_->onFoodShown = [this] {
        meals_->resetWeight();
        meals_->focusWeight();
    };
    catalogue_->onSearchLeft = [this] { meals_->resetWeight(); };
    catalogue_->usualFoods = [this] { return meals_->usualFoods(); };
    catalogue_->onUsualWeight = [this](int grams) { meals_->setUsualWeight(grams); };

    meals_->dataActions = {[this] { restoreBackup(); }, [this] { exportAllData(); },
                           [this] { importAllData(); }};

    meals_->onWeighed = [this](double kg) { personal_->takeWeighIn(kg); };
    meals_->needInUse = [this] {
        return HistoryWindow::Need{personal_->need(), personal_->formulaNeed(),
                                   personal_->measuredNeed() > 0};
    };
    meals_->useMeasuredNeed = [this](double need) { personal_->useMeasuredNeed(need); };
    meals_->useFormula = [this] { personal_->useFormula(); };
    meals_->nutrients = [this](const QStringList& names) { return catalogue_->nutrientsOf(names); };
    personal_->onNeedChanged = [this] {
        catalogue_->needChanged();
        meals_->needChanged();
    };
    personal_->onClosed = [this] { catalogue_->focusSearch(); };
    languages_->onChange = [this] { languageChosen(); };
    connect(aboutButton_, &QPushButton::clicked, this,
            [this] { platform::events::invoke([this] { showAbout(); }); });

    // Each input is its label's buddy, so that screen readers hear the label with it: Qt relates the two,
    // and on Linux names a combo box by its entry, trusting that relation for the rest.
    for (const auto& [control, label] : localisation::labelledInputs)
        findChild<QLabel*>(QLatin1String(label))->setBuddy(findChild<QWidget*>(QLatin1String(control)));
    // The design texts are the English ones; a language outside the three keeps them.
    setControlTexts(localisation::english);
    setAccessibleNames(localisation::english);
}

void MainWindow::setControlTexts(localisation::Language language)
{
    for (const auto& [name, text] : localisation::controlTexts)
        widgets::setControlText(findChild<QObject*>(QLatin1String(name)), text.in(language));
    catalogue_->showRefusalHint(localisation::nameCharacterRefused.in(language));
}

void MainWindow::setAccessibleNames(localisation::Language language)
{
    // Called after the labels have their texts in the language.
    for (const auto& [control, label] : localisation::labelledInputs)
        findChild<QWidget*>(QLatin1String(control))
            ->setAccessibleName(findChild<QLabel*>(QLatin1String(label))->text());
    for (const auto& [name, text] : localisation::accessibleNames) {
        auto* control = findChild<QWidget*>(QLatin1String(name));
        control->setAccessibleName(text.in(language));
        // A combo box with no label is named by its entry on Linux: its words go with it as its description.
        if (qobject_cast<QComboBox*>(control))
            control->setAccessibleDescription(text.in(language));
    }
    meals_->describeColour(language);
}
