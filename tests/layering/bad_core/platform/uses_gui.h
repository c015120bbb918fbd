// A core header that reaches for the GUI: the include check must refuse both includes.
#pragma once

#include <QPainter>
#include <QString>
#include <QtWidgets/QWidget>
