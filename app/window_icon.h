#pragma once

#include <QObject>
#include <QString>

// Gives the application its window icon when the program first has nothing to do after a window's first
// paint: decoding the icon, and looking for image plugins to do so, takes a few milliseconds of the start,
// and nothing shows it before a window is there.
class IconAfterFirstPaint : public QObject {
public:
    explicit IconAfterFirstPaint(QString file);
    ~IconAfterFirstPaint() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString file_;
    bool watching_ = true;
};
