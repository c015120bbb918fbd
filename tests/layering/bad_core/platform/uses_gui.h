// A core header that reaches past Qt Core in each way there is: the include check must refuse every one.
#pragma once

#include <QPainter>
#include <QString>
#include <QtWidgets/QWidget>
#include "../widgets/controls.h"
