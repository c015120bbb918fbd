#pragma once

#include <QObject>
#include <QTranslator>
#include <functional>
#include <memory>
#include <optional>

#include "localisation/language.h"
#include "widgets/controls.h"

namespace layout {
class Builder;
}

// The list of the interface languages in the window's corner, and Qt's own texts (its buttons and
// dialogs) in the language shown. The window does the switch itself: saving and loading the catalogues
// and showing every text again.
class LanguageSwitch : public QObject {
    Q_OBJECT
public:
    LanguageSwitch(QWidget& window, layout::Builder& layout);

    // Shows the language without a switch: nothing may be saved or loaded twice.
    void show(localisation::Language language);
    // Qt's own texts in the language; English ones for the others.
    void translateQt(localisation::Language language);

    // The user chose another entry of the list; chosen() says which language it is.
    std::function<void()> onChange;
    std::optional<localisation::Language> chosen() const;

private:
    widgets::ComboBox* list_;
    std::unique_ptr<QTranslator> qtTexts_;
    std::unique_ptr<QTranslator> qtButtons_;
};
