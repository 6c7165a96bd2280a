#pragma once
// A value in a place of fixed width. The label keeps the whole text (a
// screen reader reads all of it); what does not fit its place is drawn cut
// with an ellipsis, so a long name never widens the window, and its tooltip
// then shows the whole value below its own text, broken into lines.
#include <QLabel>

namespace wt {

class ElidedLabel : public QLabel {
public:
    ElidedLabel(int width, QWidget* parent);
    void setPlaceWidth(int width);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    int width_;
};

}  // namespace wt
