#include "host/desktop/Look.h"

#include <QPalette>
#include <QWidget>

namespace wt::look {

void paintYellow(QWidget* window)
{
    QPalette p = window->palette();
    p.setColor(QPalette::Window, kYellow);
    p.setColor(QPalette::WindowText, kInk);
    window->setPalette(p);
    window->setAutoFillBackground(true);
}

QFont noticeFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(9.75);
    return f;
}

}  // namespace wt::look
