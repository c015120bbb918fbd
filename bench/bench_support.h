#pragma once

#include <QTemporaryDir>

#include "widgets/dialogs.h"

// Dialogs that answer nothing and show nothing: benchmarks must never wait for a person.
class SilentDialogs : public widgets::Dialogs {
public:
    void showMessage(const QString&) override {}
    bool confirm(const QString&, Preset) override { return false; }
    void showError(const QString&) override {}
    std::optional<QString> openFileName(const QString&) override { return std::nullopt; }
    std::optional<QString> saveFileName(const QString&) override { return std::nullopt; }
};
