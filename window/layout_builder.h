#pragma once

#include <QGroupBox>
#include <QRect>
#include <QSize>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include "widgets/anchors.h"

// Every part of the main window lays out its controls through one builder: each control with its kind,
// parent, place, size, anchors, tab order and design text. Controls made later lie in front of earlier ones,
// and the tab order is the window's, across all parts, once every part has made its controls.
namespace layout {

using widgets::AnchorBottom;
using widgets::AnchorLeft;
using widgets::AnchorRight;
using widgets::AnchorTop;

inline constexpr int LB = AnchorLeft | AnchorBottom;
inline constexpr int LT = AnchorLeft | AnchorTop;

class Builder {
public:
    explicit Builder(QWidget* window) : window_(window) {}

    template <class T>
    T* add(QWidget* parent, const char* name, QRect geometry, int anchors, int tab = -1,
           const QString& text = QString())
    {
        auto* control = new T(parent);
        control->setObjectName(QString::fromLatin1(name));
        widgets::placeAnchored(control, geometry, anchors, designSize(parent));
        if constexpr (std::is_base_of_v<QGroupBox, T>)
            control->setTitle(text);
        else if constexpr (requires { control->setText(text); })
            control->setText(text);
        if (tab >= 0)
            tabs_[parent].push_back({tab, control});
        else
            control->setFocusPolicy(Qt::NoFocus);
        sizes_[control] = geometry.size();
        return control;
    }

    // The tab order within each parent, a container's children following the container.
    void applyTabOrder()
    {
        std::vector<QWidget*> chain;
        collect(window_, chain);
        for (std::size_t i = 1; i < chain.size(); ++i)
            QWidget::setTabOrder(chain[i - 1], chain[i]);
    }

private:
    QSize designSize(QWidget* parent) const
    {
        const auto it = sizes_.find(parent);
        return it != sizes_.end() ? it->second : parent->size();
    }

    void collect(QWidget* parent, std::vector<QWidget*>& chain)
    {
        auto& list = tabs_[parent];
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [tab, control] : list) {
            if (control->focusPolicy() & Qt::TabFocus)
                chain.push_back(control);
            collect(control, chain);
        }
    }

    QWidget* window_;
    std::map<QWidget*, std::vector<std::pair<int, QWidget*>>> tabs_;
    std::map<QWidget*, QSize> sizes_;
};

// A text that shows what the user did (food names, sentences) rather than a caption: never fitted.
inline void markAsContent(QWidget* control)
{
    control->setProperty("tolvariContent", true);
}
inline bool isContent(const QWidget* control)
{
    return control->property("tolvariContent").toBool();
}

// A grid whose last column may take the width the others leave, to show its header whole.
inline void letLastColumnTakeFreeWidth(QWidget* grid)
{
    grid->setProperty("tolvariLastColumnTakesFreeWidth", true);
}
inline bool lastColumnTakesFreeWidth(const QWidget* grid)
{
    return grid->property("tolvariLastColumnTakesFreeWidth").toBool();
}

}  // namespace layout
